// The roll-over at size: all payers from last year's database (50 payers,
// 10,000 payees, 20,000 account numbers, read from a SQLite file), the same
// at 1,000, 10,000 and 100,000 payees (a payer to every 200) beside its
// floor, the export wizard's import of 8 files of 5,000 lines, and the
// disk walk over 20,000 folders.
#include <benchmark/benchmark.h>

#include "benchmemory.h"
#include "benchpayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "platform/bulkjournal.h"
#include "platform/filereader/client.h"
#include "platform/sqlengine.h"
#include "platform/sqlstatement.h"
#include "platform/transaction.h"
#include "platform/prioryear/source.h"
#include "rollover/exportfiles.h"
#include "rollover/priordb.h"
#include "rollover/search.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

void sqliteExec(sqlite3 *db, const QString &sql) { sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }

// Last year's file: a payer to every 200 payees, each payee with a W-2 and
// a 1099-INT that carry an account number.
QString writePriorYear(const QString &path, int payees = 10000) {
  sqlite3 *db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqliteExec(db, "BEGIN");
  sqliteExec(db, "CREATE TABLE Company (CompanyID INTEGER, OFFICECODE, Comp_ID, E_SSN, Name, Name2, Address1, City, "
                 "State, Zip, SelComp INTEGER)");
  sqliteExec(db, "CREATE TABLE Person (CompanyID INTEGER, PersID INTEGER, Comp_ID, SSN, CHKSSN INTEGER, LName, FName, "
                 "Address1, City, State, Zip)");
  sqliteExec(db, "CREATE TABLE StateID (Comp_ID, CompName, State, StateID)");
  sqliteExec(db, "CREATE TABLE FormAlignment (FormName, UpDown, LeftRight, SecondForm)");
  sqliteExec(db, "CREATE TABLE Recipient (TempID INTEGER, SSN, LastName)");
  for (const rollover::PriorTable &t : rollover::PriorTables()) {
    if (t.source == "Company" || t.source == "Person") continue;
    if (t.source == "StateID" || t.source == "FormAlignment" || t.source == "Recipient") continue;
    sqliteExec(db, "CREATE TABLE \"" + t.source + "\" (COMPFEDID INTEGER, PERSID INTEGER, ID_CLIENT, " +
                       (t.source == "W2" ? "CONTR_NO" : "ACCT_NO") + ")");
  }
  const int payers = std::max(1, payees / 200);
  for (int c = 1; c <= payers; ++c)
    sqliteExec(db, QString("INSERT INTO Company VALUES (%1, '0001', '12-%2', '', 'PAYER %1', '', '1 Main', 'City', "
                           "'IL', '62701', 0)")
                       .arg(c)
                       .arg(3456700 + c, 7, 10, QChar('0')));
  for (int p = 1; p <= payees; ++p) {
    const int c = (p - 1) / 200 + 1;
    sqliteExec(db, QString("INSERT INTO Person VALUES (%1, %2, '', '400-10-%3', -1, 'LAST%2', 'FIRST', '1 St', 'City', "
                           "'IL', '62701')")
                       .arg(c)
                       .arg(p)
                       .arg(p % 9999 + 1, 4, 10, QChar('0')));
    sqliteExec(db, QString("INSERT INTO \"1099INT\" VALUES (%1, %2, '1', 'I%2')").arg(c).arg(p));
    sqliteExec(db, QString("INSERT INTO W2 VALUES (%1, %2, '1', 'W%2')").arg(c).arg(p));
  }
  sqliteExec(db, "COMMIT");
  sqlite3_close(db);
  return path;
}

// The same tables and rows as writePriorYear's in an Access (Jet 4) file,
// as last year's program kept them, written by the tests' Jet writer.
QString writePriorYearJet(const QString &path, int payees) {
  const auto table = [](const char *name, const QList<std::pair<const char *, const char *>> &columns) {
    QJsonArray cols;
    for (const auto &[n, type] : columns) cols.append(QJsonObject{{"name", n}, {"type", type}});
    return QJsonObject{{"name", name}, {"columns", cols}, {"rows", QJsonArray()}};
  };
  QJsonObject company = table("Company", {{"CompanyID", "long"}, {"OFFICECODE", "text"}, {"Comp_ID", "text"},
                                          {"E_SSN", "text"}, {"Name", "text"}, {"Name2", "text"}, {"Address1", "text"},
                                          {"City", "text"}, {"State", "text"}, {"Zip", "text"}, {"SelComp", "boolean"}});
  QJsonObject person = table("Person", {{"CompanyID", "long"}, {"PersID", "long"}, {"Comp_ID", "text"}, {"SSN", "text"},
                                        {"CHKSSN", "boolean"}, {"LName", "text"}, {"FName", "text"}, {"Address1", "text"},
                                        {"City", "text"}, {"State", "text"}, {"Zip", "text"}});
  QJsonObject w2 = table("W2", {{"COMPFEDID", "long"}, {"PERSID", "long"}, {"ID_CLIENT", "text"}, {"CONTR_NO", "text"}});
  QJsonObject interest =
      table("1099INT", {{"COMPFEDID", "long"}, {"PERSID", "long"}, {"ID_CLIENT", "text"}, {"ACCT_NO", "text"}});
  QJsonArray companies, persons, w2s, interests;
  const int payers = std::max(1, payees / 200);
  for (int c = 1; c <= payers; ++c)
    companies.append(QJsonArray{c, "0001", QString("12-%1").arg(3456700 + c, 7, 10, QChar('0')), "",
                                QString("PAYER %1").arg(c), "", "1 Main", "City", "IL", "62701", false});
  for (int p = 1; p <= payees; ++p) {
    const int c = (p - 1) / 200 + 1;
    persons.append(QJsonArray{c, p, "", QString("400-10-%1").arg(p % 9999 + 1, 4, 10, QChar('0')), true,
                              QString("LAST%1").arg(p), "FIRST", "1 St", "City", "IL", "62701"});
    w2s.append(QJsonArray{c, p, "1", QString("W%1").arg(p)});
    interests.append(QJsonArray{c, p, "1", QString("I%1").arg(p)});
  }
  company["rows"] = companies;
  person["rows"] = persons;
  w2["rows"] = w2s;
  interest["rows"] = interests;
  QJsonArray tables{company, person, w2, interest,
                    table("StateID", {{"Comp_ID", "text"}, {"CompName", "text"}, {"State", "text"}, {"StateID", "text"}}),
                    table("FormAlignment", {{"FormName", "text"}, {"UpDown", "text"}, {"LeftRight", "text"},
                                            {"SecondForm", "text"}}),
                    table("Recipient", {{"TempID", "long"}, {"SSN", "text"}, {"LastName", "text"}})};
  for (const rollover::PriorTable &t : rollover::PriorTables()) {
    if (t.source == "Company" || t.source == "Person" || t.source == "W2") continue;
    if (t.source == "StateID" || t.source == "FormAlignment" || t.source == "Recipient" || t.source == "1099INT") continue;
    const QByteArray name = t.source.toUtf8();
    tables.append(table(name.constData(), {{"COMPFEDID", "long"}, {"PERSID", "long"}, {"ID_CLIENT", "text"},
                                           {"ACCT_NO", "text"}}));
  }
  QProcess writer;
  writer.start(QStringLiteral("python3"), {QStringLiteral(VANTREL_JET_WRITER), QStringLiteral("-"), path});
  writer.write(QJsonDocument(QJsonObject{{"tables", tables}}).toJson(QJsonDocument::Compact));
  writer.closeWriteChannel();
  if (!writer.waitForFinished(600000) || writer.exitCode() != 0) return {};
  return path;
}

void BM_AllCompaniesFromSqlite(benchmark::State &state) {
  BenchPayerFolder folder;
  const QString path = writePriorYear(folder.dir.filePath("W2013.mdb"));
  for (auto _ : state) {
    rollover::LinkPreviousData(*prioryear::open(path));
    rollover::ImportRequest all;
    all.path = path;
    if (rollover::ImportPriorYear(all)) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_AllCompaniesFromSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole roll-over of all payers as the window runs it, once a pass:
// last year's tables at `path` read, then the import.
void RollOverAll(benchmark::State &state, const QString &path, int payees) {
  ResetHighWater();
  const double before = HighWaterMb();
  const SchedTimes start = SchedTimes::Now();
  double opening = 0, importing = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    rollover::LinkPreviousData(*prioryear::open(path));
    opening += clock.nsecsElapsed() / 1e9;
    clock.restart();
    rollover::ImportRequest all;
    all.path = path;
    rollover::PriorImport outcome;
    const auto failure = rollover::ImportPriorYear(all, {}, &outcome);
    importing += clock.nsecsElapsed() / 1e9;
    if (const auto &e = failure)
      state.SkipWithError(qPrintable(e->step() + ": " + e->detail()));
    else if (outcome.payees != payees)
      state.SkipWithError(qPrintable(QString("%1 payees, %2 refused").arg(outcome.payees).arg(outcome.refused.size())));
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  // Wall time of the opening (the payer list) and of the import apart.
  state.counters["open_s"] = opening / double(state.iterations());
  state.counters["import_s"] = importing / double(state.iterations());
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
  state.SetItemsProcessed(state.iterations() * payees);
}

// From last year's SQLite file. Argument: the payees.
void BM_RollOverAllPayers(benchmark::State &state) {
  const int payees = int(state.range(0));
  BenchPayerFolder folder;
  RollOverAll(state, writePriorYear(folder.dir.filePath("W2013.mdb"), payees), payees);
}
BENCHMARK(BM_RollOverAllPayers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same from last year's Access file, read through the file reader
// helper as the window reads it.
void BM_RollOverAllPayersFromJet(benchmark::State &state) {
  const int payees = int(state.range(0));
  BenchPayerFolder folder;
  const QString path = writePriorYearJet(folder.dir.filePath("W2013.mdb"), payees);
  if (path.isEmpty()) return state.SkipWithError("the Jet file was not written");
  RollOverAll(state, path, payees);
}
BENCHMARK(BM_RollOverAllPayersFromJet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Its floor: the same rows read from last year's file by plain sqlite3
// calls (every column the roll-over reads, as text) and the same number
// of payers, payees and account numbers inserted into this year's tables
// by one prepared statement each, in one transaction.
void BM_RollOverAllPayersFloor(benchmark::State &state) {
  const work::FactWriter arranging(work::Scope::Arranging);  // the floor writes the roll-over's payers and recipients as it does
  const int payees = int(state.range(0));
  BenchPayerFolder folder;
  const QString path = writePriorYear(folder.dir.filePath("W2013.mdb"), payees);
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  sqliteExec(h, "DELETE FROM COMPANY");
  ResetHighWater();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    sqlite3 *prior = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &prior, SQLITE_OPEN_READONLY, nullptr);
    sqliteExec(h, "BEGIN");
    struct Copy {
      const char *read, *write;
    };
    const Copy copies[] = {
        {"SELECT CompanyID, OFFICECODE, Comp_ID, E_SSN, Name, Name2, Address1, City, State, Zip, SelComp FROM Company",
         "INSERT INTO COMPANY (CompanyID, OFFICECODE, COMP_ID, E_SSN, NAME, NAME2, ADDRESS1, CITY, STATE, ZIP, SELCOMP) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
        {"SELECT PersID, CompanyID, Comp_ID, SSN, CHKSSN, LName, FName, Address1, City, State, Zip FROM Person",
         "INSERT INTO PERSON (PERSID, COMPANYID, COMP_ID, SSN, CHKSSN, LNAME, FNAME, ADDRESS1, CITY, STATE, ZIP) VALUES "
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
        {"SELECT COMPFEDID, PERSID, ID_CLIENT, 'W2', CONTR_NO FROM W2 UNION ALL SELECT COMPFEDID, PERSID, ID_CLIENT, "
         "'1099INT', ACCT_NO FROM \"1099INT\"",
         "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (?, ?, ?, ?, ?)"},
    };
    for (const Copy &c : copies) {
      sqlite3_stmt *read = nullptr, *write = nullptr;
      sqlite3_prepare_v2(prior, c.read, -1, &read, nullptr);
      sqlite3_prepare_v2(h, c.write, -1, &write, nullptr);
      while (sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(read); ++i) {
          const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(read, i));
          if (t) sqlite3_bind_text(write, i + 1, t, sqlite3_column_bytes(read, i), SQLITE_TRANSIENT);
          else sqlite3_bind_null(write, i + 1);
        }
        if (sqlite3_step(write) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(h));
        sqlite3_reset(write);
      }
      sqlite3_finalize(read);
      sqlite3_finalize(write);
    }
    sqliteExec(h, "COMMIT");
    sqlite3_close(prior);
    state.PauseTiming();
    sqliteExec(h, "DELETE FROM COMPANY; DELETE FROM PERSON; DELETE FROM ControlID;");
    state.ResumeTiming();
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.SetItemsProcessed(state.iterations() * payees);
}
BENCHMARK(BM_RollOverAllPayersFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows a table holds, each value packed as the engine holds it (its
// type, then its bytes), to be inserted again by one prepared statement.
struct StoredRows {
  QString table;
  int columns = 0;
  QByteArray packed;
  qsizetype next = 0;  // where the next row to insert begins
  bool failed = false;
};

StoredRows takeRows(sqlite3 *h, const QString &table) {
  StoredRows out;
  out.table = table;
  sqlite3_stmt *read = nullptr;
  sqlite3_prepare_v2(h, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").toUtf8().constData(), -1, &read, nullptr);
  out.columns = sqlite3_column_count(read);
  while (sqlite3_step(read) == SQLITE_ROW) {
    for (int i = 0; i < out.columns; ++i) {
      const char type = char(sqlite3_column_type(read, i));
      out.packed.append(type);
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(read, i);
        out.packed.append(reinterpret_cast<const char *>(&v), sizeof v);
      } else if (type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(read, i);
        out.packed.append(reinterpret_cast<const char *>(&v), sizeof v);
      } else if (type != SQLITE_NULL) {
        const auto n = qint32(sqlite3_column_bytes(read, i));
        out.packed.append(reinterpret_cast<const char *>(&n), sizeof n);
        out.packed.append(static_cast<const char *>(sqlite3_column_blob(read, i)), n);
      }
    }
  }
  sqlite3_finalize(read);
  return out;
}

// Inserts the next stored row of the table, if one is left; false when none is.
bool insertNext(StoredRows &rows, sqlite3_stmt *insert) {
  if (rows.next >= rows.packed.size()) return false;
  const char *p = rows.packed.constData() + rows.next;
  for (int i = 1; i <= rows.columns; ++i) {
    const char type = *p++;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
      if (type == SQLITE_INTEGER) {
        sqlite3_int64 v;
        std::memcpy(&v, p, sizeof v);
        sqlite3_bind_int64(insert, i, v);
      } else {
        double v;
        std::memcpy(&v, p, sizeof v);
        sqlite3_bind_double(insert, i, v);
      }
      p += 8;
    } else if (type == SQLITE_NULL) {
      sqlite3_bind_null(insert, i);
    } else {
      qint32 n;
      std::memcpy(&n, p, sizeof n);
      p += sizeof n;
      if (type == SQLITE_TEXT) sqlite3_bind_text(insert, i, p, n, SQLITE_STATIC);
      else sqlite3_bind_blob(insert, i, p, n, SQLITE_STATIC);
      p += n;
    }
  }
  rows.next = p - rows.packed.constData();
  rows.failed |= sqlite3_step(insert) != SQLITE_DONE;
  sqlite3_reset(insert);
  return true;
}

// The floor of the roll-over from the Access file: the same tables and
// columns read from it through the file reader, in one start of it, and
// the same rows the roll-over leaves in this year's tables (its payers,
// payees with their new numbers and list lines, account numbers and the
// status row, taken from one run of the roll-over before the timing)
// inserted as last year's rows come, a payer for each payer read, a payee
// for each payee, an account number for each one read, by one prepared
// statement a table in one transaction written through the rollback
// journal as the roll-over's is.
void BM_RollOverAllPayersFromJetFloor(benchmark::State &state) {
  const work::FactWriter arranging(work::Scope::Arranging);  // the floor writes the roll-over's payers and recipients as it does
  const int payees = int(state.range(0));
  BenchPayerFolder folder;
  const QString path = writePriorYearJet(folder.dir.filePath("W2013.mdb"), payees);
  if (path.isEmpty()) return state.SkipWithError("the Jet file was not written");
  sql::Database &c = *db().GetDBHandle();
  rollover::LinkPreviousData(*prioryear::open(path));
  rollover::ImportRequest all;
  all.path = path;
  if (rollover::ImportPriorYear(all)) return state.SkipWithError("the roll-over failed");
  rollover::DeleteW2013Data();
  enum { Payers, Payees, Accounts };
  std::vector<StoredRows> stored;
  for (const char *table : {"COMPANY", "PERSON", "ControlID", "PriorVersionLocation"}) {
    stored.push_back(takeRows(sql::Engine::handle(c), table));
    c.exec(QStringLiteral("DELETE FROM ") + table);
  }
  ResetHighWater();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    const auto source = prioryear::open(path);
    const sql::BulkJournalScope journal(c);
    sql::Transaction tx(c);
    std::vector<sqlite3_stmt *> inserts;
    for (StoredRows &t : stored) {
      t.next = 0;
      sqlite3_stmt *insert = nullptr;
      sqlite3_prepare_v2(sql::Engine::handle(c),
                         ("INSERT INTO \"" + t.table + "\" VALUES (?" + QString(", ?").repeated(t.columns - 1) + ")")
                             .toUtf8()
                             .constData(),
                         -1, &insert, nullptr);
      inserts.push_back(insert);
    }
    std::vector<prioryear::Source::TableRead> reads;
    for (const rollover::PriorTable &t : rollover::PriorTables()) {
      const QString table = source->findTable(t.source);
      if (table.isEmpty()) continue;
      const QStringList columns = rollover::PriorColumns(t);
      const int into = t.source == "Company" ? Payers : t.source == "Person" ? Payees
                       : columns.size() == 4 && columns[0] == "COMPFEDID" ? Accounts
                                                                          : -1;
      reads.push_back({table, columns, [&, into](const prioryear::Source::Utf8Row &) {
                         if (into >= 0) insertNext(stored[size_t(into)], inserts[size_t(into)]);
                       }});
    }
    source->eachUtf8(reads);
    for (size_t t = 0; t < stored.size(); ++t)
      while (insertNext(stored[t], inserts[t])) {
      }
    for (sqlite3_stmt *insert : inserts) sqlite3_finalize(insert);
    for (const StoredRows &t : stored)
      if (t.failed) state.SkipWithError(qPrintable(t.table + " refused a row"));
    tx.commit();
    state.PauseTiming();
    for (const StoredRows &t : stored) c.exec(QStringLiteral("DELETE FROM ") + t.table);
    state.ResumeTiming();
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.SetItemsProcessed(state.iterations() * payees);
}
BENCHMARK(BM_RollOverAllPayersFromJetFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One payer of last year (CompanyID 1, TIN 12-3456701) with `payees`
// payees, each with a distinct SSN (row p: 400-10-0000 + p; one of serial
// 0000 is refused) and a W-2 and a 1099-INT with account numbers.
QString writeOnePayerPriorYear(const QString &path, int payees) {
  const QString file = writePriorYear(path, 0);
  sqlite3 *db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqliteExec(db, "BEGIN");
  sqliteExec(db, "DELETE FROM Company; DELETE FROM Person; DELETE FROM W2; DELETE FROM \"1099INT\"");
  sqliteExec(db, "INSERT INTO Company VALUES (1, '0001', '12-3456701', '', 'PAYER 1', '', '1 Main', 'City', 'IL', "
                 "'62701', 0)");
  for (int p = 1; p <= payees; ++p) {
    sqliteExec(db, QString("INSERT INTO Person VALUES (1, %1, '', '%2', -1, 'LAST%1', 'FIRST', '1 St', 'City', 'IL', "
                           "'62701')")
                       .arg(p)
                       .arg(QString("%1").arg(400100000 + p).insert(3, '-').insert(6, '-')));
    sqliteExec(db, QString("INSERT INTO \"1099INT\" VALUES (1, %1, '1', 'I%1')").arg(p));
    sqliteExec(db, QString("INSERT INTO W2 VALUES (1, %1, '1', 'W%1')").arg(p));
  }
  sqliteExec(db, "COMMIT");
  sqlite3_close(db);
  return file;
}

// Last year's payer of 20,000 payees rolled over into this year's payer,
// which already holds `stored` recipients (the second argument; 0 is the
// pair's floor, the same roll-over into a payer that holds none), the
// upper half of last year's payees among them (all the recipients held,
// up to 10,000): they keep this year's (the first argument 0) or take last
// year's names and address (1).
void RollOverIntoStoredPayer(benchmark::State &state, bool withReturns) {
  constexpr int kPayees = 20000;
  const bool replace = state.range(0) != 0;
  const int stored = int(state.range(1));
  BenchPayerFolder folder;
  const QString path = writeOnePayerPriorYear(folder.dir.filePath("W2013.mdb"), kPayees);
  {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
    sqliteExec(h, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                       "STATE, ZIP) VALUES (1, ?, ?, -1, 'NOW', ?, ?, '9 Old Rd', 'Joliet', 'IL', '60431')",
                       -1, &st, nullptr);
    for (int i = 0; i < stored; ++i) {
      const int p = kPayees / 2 + 1 + i;  // last year's upper half, then others
      const QByteArray ssn = QString("%1").arg(400100000 + p).insert(3, '-').insert(6, '-').toUtf8();
      const QByteArray last = "NOW" + QByteArray::number(p), list = ssn + "   " + last + ", NOW";
      sqlite3_bind_int(st, 1, i + 1);
      sqlite3_bind_text(st, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 3, last.constData(), int(last.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, list.constData(), int(list.size()), SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Each recipient held with a W-2 and a 1099-INT under this year's
    // names, which a replacement hands last year's.
    if (withReturns) {
      sqliteExec(h, "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EMP_CITY, "
                    "WAGES) SELECT CompanyID, PersID, '1', SSN, FNAME, LNAME, ADDRESS1, 'Joliet, IL 60431', '30000.00' "
                    "FROM PERSON WHERE CompanyID = 1");
      sqliteExec(h, "INSERT INTO [1099INT] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                    "INTEREST) SELECT CompanyID, PersID, '1', SSN, FNAME, LNAME, ADDRESS1, 'Joliet, IL 60431', '25.00' "
                    "FROM PERSON WHERE CompanyID = 1");
    }
    sqliteExec(h, "COMMIT");
  }
  rollover::LinkPreviousData(*prioryear::open(path));
  // The statements the roll-over runs and the rows they write, counted
  // beside its time: a step run once for each recipient replaced that
  // reads or writes every recipient held shows in them as their product.
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  static qint64 statements = 0;
  statements = 0;
  sqlite3_trace_v2(h, SQLITE_TRACE_PROFILE, [](unsigned, void *, void *, void *) {
    ++statements;
    return 0;
  }, nullptr);
  const int changesBefore = sqlite3_total_changes(h);
  ResetHighWater();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    rollover::ImportRequest one;
    one.singleCompany = true;
    one.priorCompanyId = QStringLiteral("1");
    one.taxId = QStringLiteral("12-3456701");
    one.path = path;
    one.intoPayer = 1;
    one.sameRecipient = replace ? rollover::SameRecipient::Replace : rollover::SameRecipient::Keep;
    rollover::PriorImport outcome;
    if (const auto failure = rollover::ImportPriorYear(one, {}, &outcome))
      state.SkipWithError(qPrintable(failure->step() + ": " + failure->detail()));
    else if (outcome.payees + outcome.kept + outcome.replaced + outcome.partly + int(outcome.refused.size()) != kPayees)
      state.SkipWithError(qPrintable(QString("%1 payees, %2 kept, %3 replaced, %4 in part, %5 refused")
                                         .arg(outcome.payees)
                                         .arg(outcome.kept)
                                         .arg(outcome.replaced)
                                         .arg(outcome.partly)
                                         .arg(outcome.refused.size())));
  }
  const SchedTimes end = SchedTimes::Now();
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["runq_wait_s"] = end.waiting - start.waiting;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["statements"] = double(statements);
  state.counters["rows_written"] = double(sqlite3_total_changes(h) - changesBefore);
}
void BM_RollOverIntoStoredPayer(benchmark::State &state) { RollOverIntoStoredPayer(state, false); }
BENCHMARK(BM_RollOverIntoStoredPayer)
    ->ArgsProduct({{0, 1}, {0, 1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same where each recipient held has a W-2 and a 1099-INT, which a
// replacement judges and rewrites.
void BM_RollOverIntoStoredPayerWithReturns(benchmark::State &state) { RollOverIntoStoredPayer(state, true); }
BENCHMARK(BM_RollOverIntoStoredPayerWithReturns)
    ->ArgsProduct({{0, 1}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_WizardEightFiles(benchmark::State &state) {
  BenchPayerFolder folder;
  const QString exports = folder.dir.filePath("exports");
  QDir().mkpath(exports);
  for (const rollover::ExportFile &f : rollover::ExportFiles()) {
    QFile file(exports + "/" + f.fileName);
    file.open(QIODevice::WriteOnly);
    // The exporter's title line names each field of its records.
    file.write("FEDERALID,P_NAME,P_NAME2,P_ADDRLN1,P_ADDRLN2,P_CITY,P_STATE,P_ZIP,P_ZIP4,P_PHONE,R_SSN,R_LNAME,R_FNAME,R_MNAME,R_ADDRESS1,R_ADDRESS2,R_ADDRESS3,R_CITY,R_STATE,R_ZIP,R_ZIP4,ACCT_NO\r\n");
    for (int i = 1; i <= 5000; ++i)
      file.write(QString("12-34567%1,\"PAYER, %1\",,1 RD,,CITY,IL,60601,,3125551234,400-%2-%3,LAST,FIRST,A,False,2 ST,,"
                         "CITY,IL,60602,,ACCT%4\r\n")
                     .arg(i % 50, 2, 10, QChar('0'))
                     .arg(10 + i % 80)
                     .arg(i, 4, 10, QChar('0'))
                     .arg(i)
                     .toLatin1());
  }
  for (auto _ : state)
    if (rollover::ImportExportFolder(exports).outcome != rollover::WizardImport::Imported)
      state.SkipWithError("import failed");
}
BENCHMARK(BM_WizardEightFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkTwentyThousandFolders(benchmark::State &state) {
  QTemporaryDir dir;
  for (int a = 0; a < 100; ++a)
    for (int b = 0; b < 199; ++b) QDir().mkpath(dir.filePath(QString("d%1/e%2").arg(a).arg(b)));
  std::atomic<bool> stop{false};
  for (auto _ : state)
    benchmark::DoNotOptimize(rollover::Walk({dir.path()}, {rollover::kDatabaseFile, rollover::kExporterFile}, stop));
}
BENCHMARK(BM_WalkTwentyThousandFolders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Workbooks and last year's files are read by the helper beside the
// program; the benchmarks stand apart from the program folder.
const bool kHelperSet = [] {
  filereader::SetHelperProgram(QStringLiteral(VANTREL_FILEREADER));
  return true;
}();

int main(int argc, char **argv) { return bench::RunUnderWriteCheck(argc, argv); }

// E-file text of many returns: the SSA wage file of one payer with 10,000
// and 100,000 W-2s and of 100 payers with 100 W-2s each, and the IRS file
// of one payer with 10,000 and 100,000 Form 1099-MISC (and 10,000 Form
// 1098) returns, each text written to a file as the build makes it; the
// same wage file and 1099-MISC file with every return refused. Beside
// each size, its floor in the same run: the same return rows read, the same
// staging rows inserted and the same bytes written by plain sqlite3 and file
// calls. The e-file run of 10,000 and 100,000 W-2s and Form 1099-MISC goes
// the user's whole way: the text built, uploaded to the stand-in e-file
// service (a process of its own, so the peak is the run's alone) and the
// returns marked. The e-file texts also run cold: the database's pages let
// go of by its own cache and by the system's file cache before the build
// (and before its floor). Peak memory (resident) is given with each; run one
// benchmark per process (--benchmark_filter) for a peak of its own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "benchmemory.h"
#include "benchpayer.h"
#include "benchrows.h"
#include "data/appinfo.h"
#include "efile/service/efilerun.h"
#include "efile/irs/firebuild.h"
#include "efile/recordlayout.h"
#include "efile/servicesettings.h"
#include "efile/ssa/efw2build.h"
#include "efile/tablesetup.h"
#include "forms/table/menu.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "platform/sqlengine.h"
#include "platform/transaction.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

enum Forms { W2 = 1, F1098 = 2, F1099Misc = 4 };

// A first name of its own for each return ("Pata", "Patb" ...), so that
// no two refused returns read alike.
QString FirstName(int i, bool own) {
  if (!own) return QStringLiteral("Pat");
  QString name = QStringLiteral("Pat");
  for (; i > 0; i /= 26) name += QLatin1Char(char('a' + i % 26));
  return name;
}

struct Fixture : BenchPayerFolder {
  // payers × returns each of the forms; payer 1 is the folder's own.
  // Refused: every return lacks what its record requires (a W-2 its
  // employee's last name, a 1099-MISC its recipient's street).
  Fixture(int payers, int returns, int forms, bool refused = false) {
    using efile::ServiceValue;
    efile::SetServiceSetting(ServiceValue::EIN, QStringLiteral("012345678"));
    efile::SetServiceSetting(ServiceValue::PIN, QStringLiteral("12345678"));
    efile::SetServiceSetting(ServiceValue::TCC, QStringLiteral("5AB12"));
    efile::SetServiceSetting(ServiceValue::Name, QStringLiteral("Bench Filing Service"));
    efile::SetServiceSetting(ServiceValue::Street, QStringLiteral("100 Main St"));
    efile::SetServiceSetting(ServiceValue::City, QStringLiteral("Springfield"));
    efile::SetServiceSetting(ServiceValue::State, QStringLiteral("IL"));
    efile::SetServiceSetting(ServiceValue::Zip9, QStringLiteral("62701"));
    efile::SetServiceSetting(ServiceValue::Contact, QStringLiteral("Pat Doe"));
    efile::SetServiceSetting(ServiceValue::Phone, QStringLiteral("2175550100"));
    efile::SetServiceSetting(ServiceValue::Email, QStringLiteral("efile@example.test"));
    if (!efile::SetUpEfileTables().ok()) std::abort();
    if ((forms & F1098) && !efile::CreatePayeeTables(QStringLiteral("1098"))) std::abort();
    if ((forms & F1099Misc) && !efile::CreatePayeeTables(QStringLiteral("1099MISC"))) std::abort();
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    for (int p = 1; p <= payers; ++p) {
      if (p > 1)
        d.exec("INSERT INTO COMPANY (CompanyID, Name, Address1, City, State, Zip, Telephone, Comp_ID) VALUES "
               "(?, ?, '1 Main', 'Springfield', 'IL', '62701', '(555) 123-4567', '12-3456789')",
               {p, QStringLiteral("Bench Payer %1").arg(p)});
      d.exec("INSERT INTO W3 (COMPFEDID, FILING, E_FEDID, [941_CHKBX]) VALUES (?, 'E', '12-3456789', 'X')", {p});
      for (int i = 1; i <= returns; ++i) {
        // Distinct SSNs, stored out of their order, as a payer's returns come.
        const int n = (i * 7919) % returns + 1;
        const QString ssn = QStringLiteral("%1-%2-%3")
                                .arg(100 + p, 3, 10, QLatin1Char('0'))
                                .arg(n / 10000, 2, 10, QLatin1Char('0'))
                                .arg(n % 10000, 4, 10, QLatin1Char('0'));
        const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
        d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, CITY, STATE, ZIP, W2, [1098], [1099MISC]) "
               "VALUES (?, ?, ?, 'Pat', 'Doe', 'Springfield', 'IL', '62701-1234', -1, -1, -1)",
               {p, i, ssn});
        if (forms & W2)
          d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, WAGES, FEDTX_WH, "
                 "SS_WAGES, SSTX_WH, MED_WAGES, MEDTX_WH, STATE_LN1, E_ID_LN1, STWGS_LN1, STTX_LN1, YEAR, EFILE) VALUES "
                 "(?, ?, '1', ?, ?, ?, '5 Elm Rd', ?, '100.00', ?, '62.00', ?, '14.50', 'IL', '123', ?, '20', "
                 "'X', 'N')",
                 {p, i, ssn, FirstName(i, refused), refused ? QString() : QStringLiteral("Doe"), amount, amount,
                  amount, amount});
        if (forms & F1098)
          d.exec("INSERT INTO [1098] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, ACCT_NO, INTEREST, "
                 "POINTPAID, OVERPAID, FINISHED, EFILE) VALUES (?, ?, '1', ?, 'Pat', 'Doe', '5 Elm Rd', ?, ?, '10.00', "
                 "'', -1, 'N')",
                 {p, i, ssn, QStringLiteral("L-%1").arg(i), amount});
        if (forms & F1099Misc)
          // The payer's columns as its screen, import and payer save write them.
          d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_ADDRLN1, R_SSN, R_FNAME, "
                 "R_LNAME, R_ADDR, ACCT_NO, RENTS, NONEE_COM, FEDTX_WH, P_STATE1, P_STATEID1, STATETX1, FINISHED, EFILE) "
                 "VALUES (?, ?, '1', '12-3456789', ?, '1 Main', ?, ?, 'Doe', ?, ?, ?, ?, '10.00', 'IL', "
                 "'il-1', '5.00', -1, 'N')",
                 {p, i, p > 1 ? QStringLiteral("Bench Payer %1").arg(p) : QStringLiteral("Bench Payer"), ssn,
                  FirstName(i, refused), refused ? QString() : QStringLiteral("5 Elm Rd"), QStringLiteral("A-%1").arg(i),
                  amount, amount});
      }
    }
    tx.commit();
  }
};

QList<qint64> payerList(int n) {
  QList<qint64> out;
  for (int p = 1; p <= n; ++p) out << p;
  return out;
}

// A build of payer 1, its text written to a file line by line.
using StreamedBuild = std::function<bool(QIODevice &)>;

StreamedBuild wageFile(const QList<qint64> &payers) {
  return [payers](QIODevice &out) { return efw2::BuildEfw2({payers, {}}, out).status.ok(); };
}

StreamedBuild irsFile(const char *form) {
  return [form](QIODevice &out) { return irs::BuildFire({QString::fromLatin1(form), {1}, {}}, out).status.ok(); };
}

// A build of payer 1 that refuses each of its `returns` records, one
// problem a record.
StreamedBuild refusedWageFile(int returns) {
  return [returns](QIODevice &out) {
    const efw2::Build b = efw2::BuildEfw2({{1}, {}}, out);
    return !b.status.ok() && b.problems.size() == returns;
  };
}
StreamedBuild refusedIrsFile(const char *form, int returns) {
  return [form, returns](QIODevice &out) {
    const irs::Build b = irs::BuildFire({QString::fromLatin1(form), {1}, {}}, out);
    return !b.status.ok() && b.problems.size() == returns;
  };
}

// The engine's page cache from here on: how often a page was found in it,
// and how often read (and decrypted) again.
struct CacheCounts {
  sqlite3 *h;
  explicit CacheCounts(sqlite3 *handle) : h(handle) {
    int now = 0, most = 0;
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_HIT, &now, &most, 1);
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &now, &most, 1);
  }
  void count(benchmark::State &state) const {
    int hit = 0, miss = 0, most = 0;
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_HIT, &hit, &most, 0);
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &miss, &most, 0);
    state.counters["cache_hits"] = hit;
    state.counters["cache_misses"] = miss;
  }
};

// The build's own user and system time and the pages it touched first.
void CountUsage(benchmark::State &state, const ThreadUsage &u) {
  state.counters["user_s"] = u.user;
  state.counters["sys_s"] = u.sys;
  state.counters["minor_faults"] = double(u.minorFaults);
  state.counters["preempted"] = double(u.involuntary);
}

void RunBuild(benchmark::State &state, const Fixture &f, const StreamedBuild &build, int returns, bool cold = false) {
  const QString path = f.dir.filePath(QStringLiteral("efile.txt"));
  if (cold) f.ColdCache();
  ResetHighWater();
  const double before = HighWaterMb();
  const double written = WrittenMb();
  const SchedTimes start = SchedTimes::Now();
  const ThreadUsage usage = ThreadUsage::Now();
  const CacheCounts cache(sql::Engine::handle(*db().GetDBHandle()));
  for (auto _ : state) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !build(out)) state.SkipWithError("build failed");
  }
  const SchedTimes end = SchedTimes::Now();
  CountUsage(state, ThreadUsage::Now().since(usage));
  cache.count(state);
  state.counters["written_mb"] = WrittenMb() - written;
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["runq_wait_s"] = end.waiting - start.waiting;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
  state.counters["bytes"] = double(QFile(path).size());
  state.SetItemsProcessed(state.iterations() * returns);
}

// ---------------------------------------------------------------- floors

// A staging table's rows as the build left them, every value as text.
struct StagedRows {
  std::string insert;  // INSERT INTO table (columns) VALUES (?...)
  int columns = 0;
  std::vector<std::optional<std::string>> values;  // row after row
};

std::vector<StagedRows> snapshot(sqlite3 *h, efile::Agency agency) {
  std::vector<StagedRows> out;
  for (const efile::RecordPair &pair : efile::RecordPairs()) {
    if (pair.agency != agency) continue;
    for (const QString &table : {pair.work, pair.twin}) {
      // The service's own rows, which a build reads and leaves alone.
      if (table == QLatin1String("SSA_RA") || table == QLatin1String("IRS_T")) continue;
      sqlite3_stmt *st = nullptr;
      const std::string select = "SELECT * FROM \"" + table.toStdString() + "\"";
      if (sqlite3_prepare_v2(h, select.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;  // a form not set up
      StagedRows rows;
      rows.columns = sqlite3_column_count(st);
      std::string list, marks;
      for (int c = 0; c < rows.columns; ++c) {
        list += (c ? ", \"" : "\"") + std::string(sqlite3_column_name(st, c)) + "\"";
        marks += c ? ", ?" : "?";
      }
      rows.insert = "INSERT INTO \"" + table.toStdString() + "\" (" + list + ") VALUES (" + marks + ")";
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < rows.columns; ++c) {
          const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
          rows.values.push_back(t ? std::optional<std::string>(std::string(t, std::size_t(sqlite3_column_bytes(st, c))))
                                  : std::nullopt);
        }
      sqlite3_finalize(st);
      if (!rows.values.empty()) out.push_back(std::move(rows));
    }
  }
  return out;
}

void exec(sqlite3 *h, const std::string &sql) {
  char *error = nullptr;
  if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "");
    std::abort();
  }
}

// The return rows in the order of the text, every column read as text:
// `keys` answers each row's rowid and the two texts the text is ordered by,
// which are sorted in memory; the rowids in that order go into a temporary
// table, which `rows` walks as its outer loop (one statement, where a
// statement run for each rowid took about a quarter longer).
[[gnu::noinline]] std::size_t ReadEveryTextInOrder(sqlite3 *h, const std::string &keys, const std::string &rows) {
  struct Key {
    std::string first, second;
    sqlite3_int64 rowid;
  };
  std::vector<Key> order;
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(h, keys.c_str(), -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto text = [&](int c) {
      const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
      return t ? std::string(t, std::size_t(sqlite3_column_bytes(st, c))) : std::string();
    };
    order.push_back({text(1), text(2), sqlite3_column_int64(st, 0)});
  }
  sqlite3_finalize(st);
  std::stable_sort(order.begin(), order.end(), [](const Key &x, const Key &y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  std::size_t read = 0;
  const auto readRow = [&] {
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      sqlite3_column_text(st, c);
      read += std::size_t(sqlite3_column_bytes(st, c));
    }
  };
  exec(h, "CREATE TEMP TABLE IF NOT EXISTS FloorOrder (Seq INTEGER PRIMARY KEY, Rid INTEGER NOT NULL)");
  exec(h, "DELETE FROM temp.FloorOrder");
  sqlite3_prepare_v2(h, "INSERT INTO temp.FloorOrder (Rid) VALUES (?)", -1, &st, nullptr);
  for (const Key &k : order) {
    sqlite3_bind_int64(st, 1, k.rowid);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(h, rows.c_str(), -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) readRow();
  sqlite3_finalize(st);
  return read;
}

// A floor pass's steps after the read, each a function of its own so that
// a profiler can count the pass alone (callgrind --toggle-collect='Floor*'
// with ReadEveryTextInOrder).
[[gnu::noinline]] void FloorStage(sqlite3 *h, const std::vector<StagedRows> &staged) {
  for (const StagedRows &s : staged) {
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(h, s.insert.c_str(), -1, &insert, nullptr);
    for (std::size_t at = 0; at < s.values.size(); at += std::size_t(s.columns)) {
      for (int c = 0; c < s.columns; ++c) {
        const auto &v = s.values[at + std::size_t(c)];
        if (v) sqlite3_bind_text(insert, c + 1, v->data(), int(v->size()), SQLITE_STATIC);
        else sqlite3_bind_null(insert, c + 1);
      }
      if (sqlite3_step(insert) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h)), std::abort();
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
}

[[gnu::noinline]] void FloorText(const std::string &path, const QByteArray &bytes) {
  std::FILE *out = std::fopen(path.c_str(), "wb");
  for (qsizetype at = 0; at < bytes.size(); at += 64 * 1024)
    std::fwrite(bytes.constData() + at, 1, std::size_t(std::min<qsizetype>(64 * 1024, bytes.size() - at)), out);
  std::fclose(out);
}

[[gnu::noinline]] void FloorCommit(sqlite3 *h) { exec(h, "COMMIT"); }

// The staging tables a build filled, by their quoted names.
std::vector<std::string> stagedTables(const std::vector<StagedRows> &staged) {
  std::vector<std::string> tables;
  for (const StagedRows &s : staged) tables.push_back(s.insert.substr(12, s.insert.find(" (") - 12));
  return tables;
}

// What a floor reads: the return rows in the order of the text.
struct ReturnRows {
  std::string keys, rows;
};

// The floor of a build: what it cannot do without. The build is run once,
// untimed, for the rows it stages and the bytes it writes; then each pass
// reads the same return rows in the order of the text (every column as
// text; the order found on small keys sorted in memory, the rows then read
// through their rowids in that order), inserts the same rows into the
// staging tables in one transaction and writes the same bytes to a file in
// blocks, with nothing but sqlite3 and stdio calls. The staging goes
// through the storage that suits it best: the file's 4 KB pages and, with
// rollback, a rollback journal for the transaction (0: the file's
// write-ahead log, for the comparison).
void RunFloor(benchmark::State &state, const Fixture &f, const StreamedBuild &build, efile::Agency agency,
              const ReturnRows &returnRows, int returns, bool rollback, bool cold = false) {
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  QBuffer text;
  text.open(QIODevice::WriteOnly);
  if (!build(text)) {
    state.SkipWithError("build failed");
    return;
  }
  const QByteArray bytes = text.data();
  const std::vector<StagedRows> staged = snapshot(h, agency);
  const std::string path = f.dir.filePath(QStringLiteral("floor.txt")).toStdString();
  const std::vector<std::string> tables = stagedTables(staged);
  for (const std::string &t : tables) exec(h, "DELETE FROM " + t);
  if (cold) f.ColdCache();
  ResetHighWater();
  double cpu = 0, wait = 0, written = 0;
  ThreadUsage usage;
  const CacheCounts cache(h);
  // Where a pass's time goes (the thread's CPU): reading the returns,
  // staging the rows, writing the text, the commit (the journal's and the
  // file's writes and syncs).
  double readS = 0, stageS = 0, textS = 0, commitS = 0;
  const auto lap = [](double &into, SchedTimes &from) {
    const SchedTimes now = SchedTimes::Now();
    into += now.running - from.running;
    from = now;
  };
  for (auto _ : state) {
    const double writtenBefore = WrittenMb();
    const SchedTimes start = SchedTimes::Now();
    const ThreadUsage usageBefore = ThreadUsage::Now();
    SchedTimes at = start;
    if (rollback) exec(h, "PRAGMA journal_mode = TRUNCATE; PRAGMA synchronous = FULL");
    exec(h, "BEGIN");
    benchmark::DoNotOptimize(ReadEveryTextInOrder(h, returnRows.keys, returnRows.rows));
    lap(readS, at);
    FloorStage(h, staged);
    lap(stageS, at);
    FloorText(path, bytes);
    lap(textS, at);
    FloorCommit(h);
    if (rollback) exec(h, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    lap(commitS, at);
    const SchedTimes end = SchedTimes::Now();
    const ThreadUsage pass = ThreadUsage::Now().since(usageBefore);
    usage = {usage.user + pass.user, usage.sys + pass.sys, usage.minorFaults + pass.minorFaults, 0,
             usage.involuntary + pass.involuntary};
    written += WrittenMb() - writtenBefore;
    cpu += end.running - start.running;
    wait += end.waiting - start.waiting;
    state.PauseTiming();
    for (const std::string &t : tables) exec(h, "DELETE FROM " + t);
    state.ResumeTiming();
  }
  CountUsage(state, usage);
  cache.count(state);
  state.counters["read_s"] = readS;
  state.counters["stage_s"] = stageS;
  state.counters["text_s"] = textS;
  state.counters["commit_s"] = commitS;
  state.counters["cpu_s"] = cpu;
  state.counters["runq_wait_s"] = wait;
  state.counters["written_mb"] = written;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["bytes"] = double(bytes.size());
  state.SetItemsProcessed(state.iterations() * returns);
}

// The W-2s of the wage file are ordered by SSN and return number, as
// stored; the IRS file's returns by TIN (the fixture's are all SSNs of one
// form, so the stored text orders them as the digits do) and return number.
const ReturnRows kWageRows{
    "SELECT W2.rowid, W2.EE_SSN, W2.ID_CLIENT FROM W2 INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID AND "
    "PERSON.PersID = W2.PERSID WHERE W2.COMPFEDID = 1 AND PERSON.W2 = -1 AND W2.YEAR = 'X' AND W2.EFILE = 'N' AND "
    "UPPER(COALESCE(W2.VOID, '')) <> 'X'",
    "SELECT W2.*, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PROVINCE, PERSON.POSTALCODE, PERSON.COUNTRYCODE "
    "FROM temp.FloorOrder o CROSS JOIN W2 ON W2.rowid = o.Rid INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID "
    "AND PERSON.PersID = W2.PERSID ORDER BY o.Seq"};

ReturnRows returnRows(const char *table) {
  const std::string t = std::string("[") + table + "]";
  return {"SELECT r.rowid, r.R_SSN, r.ID_CLIENT FROM " + t +
              " r INNER JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE r.COMPFEDID = 1 AND "
              "r.FINISHED = -1 AND r.EFILE = 'N'",
          "SELECT r.*, p.CITY, p.STATE, p.ZIP, p.PROVINCE, p.POSTALCODE, p.COUNTRYCODE FROM temp.FloorOrder o CROSS "
              "JOIN " + t + " r ON r.rowid = o.Rid INNER JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = "
              "r.PERSID ORDER BY o.Seq"};
}

// ---------------------------------------------------------------- the e-file run

// The stand-in e-file service started as a process of its own, the
// program's settings pointed at it.
struct StandInService {
  QProcess process;
  bool start(const QString &folder) {
    process.start(QStringLiteral(VANTREL_TESTSERVICE), {QStringLiteral("--port"), QStringLiteral("0"),
                                                        QStringLiteral("--folder"), folder});
    QByteArray said;
    while (!said.contains("Request bodies") && process.waitForReadyRead(30000)) said += process.readAllStandardOutput();
    for (const QByteArray &line : said.split('\n'))
      for (const char *key : {"ServiceAddress=", "ServiceCertificate="})
        if (line.startsWith(key))
          platform::saveSetting(appinfo::kAppTitle, efile::ServiceSettingsSection(),
                                QString::fromLatin1(key).chopped(1), QString::fromUtf8(line.mid(qsizetype(strlen(key)))));
    platform::saveSetting(appinfo::kAppTitle, efile::ServiceSettingsSection(), QStringLiteral("ServiceTimeout"),
                          QStringLiteral("600"));
    return said.contains("Request bodies");
  }
  ~StandInService() {
    process.kill();
    process.waitForFinished();
  }
};

// One run of payer 1's returns of the form, from the build to the marks.
void RunUpload(benchmark::State &state, const Fixture &f, const char *form, const char *caption, int returns) {
  platform::setProgramFolder(f.dir.path());
  StandInService service;
  if (!service.start(f.dir.filePath(QStringLiteral("service")))) {
    state.SkipWithError("the stand-in service did not start");
    return;
  }
  db().GetDBHandle()->exec("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) "
                           "VALUES (1, 'Bench Payer', ?, '2014', 'OO', ?)",
                           {QString::fromLatin1(form), QString::fromLatin1(qstrcmp(form, "W2") ? "IRS" : "SSA")});
  ResetHighWater();
  const double before = HighWaterMb();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    const efileservice::RunResult r = efileservice::RunEfile(
        {QString::fromLatin1(caption), {QString::fromLatin1(form), {1}, {}}, QStringLiteral("bench-user")});
    if (r.stage != efileservice::RunResult::Stage::Filed || r.returnsFiled != returns)
      state.SkipWithError(qPrintable(r.message()));
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["runq_wait_s"] = end.waiting - start.waiting;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
  state.SetItemsProcessed(state.iterations() * returns);
  platform::setProgramFolder({});
}

// ---------------------------------------------------------------- runs

void BM_WageFileOnePayer(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2);
  RunBuild(state, f, wageFile({1}), n);
}
BENCHMARK(BM_WageFileOnePayer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The wage file as its floor's timed pass meets the file: after one build,
// untimed, whose staged rows were deleted again (as the IRS file's
// BM_IrsFile1099MiscOnePayerSecond).
void BM_WageFileOnePayerSecond(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2);
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  QBuffer first;
  first.open(QIODevice::WriteOnly);
  if (!wageFile({1})(first)) {
    state.SkipWithError("build failed");
    return;
  }
  for (const std::string &t : stagedTables(snapshot(h, efile::Agency::SSA))) exec(h, "DELETE FROM " + t);
  RunBuild(state, f, wageFile({1}), n);
}
BENCHMARK(BM_WageFileOnePayerSecond)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WageFileOnePayerFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2);
  RunFloor(state, f, wageFile({1}), efile::Agency::SSA, kWageRows, n, state.range(1) != 0);
}
BENCHMARK(BM_WageFileOnePayerFloor)->ArgsProduct({{10000, 100000}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the file cold: none of its pages cached when the build starts.
void BM_WageFileOnePayerCold(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2);
  RunBuild(state, f, wageFile({1}), n, true);
}
BENCHMARK(BM_WageFileOnePayerCold)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WageFileOnePayerColdFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2);
  RunFloor(state, f, wageFile({1}), efile::Agency::SSA, kWageRows, n, true, true);
}
BENCHMARK(BM_WageFileOnePayerColdFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WageFile100Payers100(benchmark::State &state) {
  Fixture f(100, 100, W2);
  RunBuild(state, f, wageFile(payerList(100)), 10000);
}
BENCHMARK(BM_WageFile100Payers100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IrsFile1099MiscOnePayer(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc);
  RunBuild(state, f, irsFile("1099MISC"), n);
}
BENCHMARK(BM_IrsFile1099MiscOnePayer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The build as its floor's timed pass meets the file: after one build,
// untimed, whose staged rows were deleted again. The first build of a file
// also checkpoints the log the fixture's inserts left and grows the file
// for the staging tables; the floor's pass finds both done by the build it
// runs first, and so does this one.
void BM_IrsFile1099MiscOnePayerSecond(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc);
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  QBuffer first;
  first.open(QIODevice::WriteOnly);
  if (!irsFile("1099MISC")(first)) {
    state.SkipWithError("build failed");
    return;
  }
  for (const std::string &t : stagedTables(snapshot(h, efile::Agency::IRS))) exec(h, "DELETE FROM " + t);
  RunBuild(state, f, irsFile("1099MISC"), n);
}
BENCHMARK(BM_IrsFile1099MiscOnePayerSecond)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IrsFile1099MiscOnePayerFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc);
  RunFloor(state, f, irsFile("1099MISC"), efile::Agency::IRS, returnRows("1099MISC"), n, state.range(1) != 0);
}
BENCHMARK(BM_IrsFile1099MiscOnePayerFloor)->ArgsProduct({{10000, 100000}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IrsFile1099MiscOnePayerCold(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc);
  RunBuild(state, f, irsFile("1099MISC"), n, true);
}
BENCHMARK(BM_IrsFile1099MiscOnePayerCold)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IrsFile1099MiscOnePayerColdFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc);
  RunFloor(state, f, irsFile("1099MISC"), efile::Agency::IRS, returnRows("1099MISC"), n, true, true);
}
BENCHMARK(BM_IrsFile1099MiscOnePayerColdFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every return refused: the build checks the whole selection and lists
// each problem, and grows with the returns as one that passes does.
void BM_WageFileAllRefused(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2, true);
  RunBuild(state, f, refusedWageFile(n), n);
}
BENCHMARK(BM_WageFileAllRefused)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IrsFile1099MiscAllRefused(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc, true);
  RunBuild(state, f, refusedIrsFile("1099MISC", n), n);
}
BENCHMARK(BM_IrsFile1099MiscAllRefused)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IrsFile1098OnePayer10000(benchmark::State &state) {
  Fixture f(1, 10000, F1098);
  RunBuild(state, f, irsFile("1098"), 10000);
}
BENCHMARK(BM_IrsFile1098OnePayer10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EfileRunW2OnePayer(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, W2);
  RunUpload(state, f, "W2", "W-2", n);
}
BENCHMARK(BM_EfileRunW2OnePayer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EfileRun1099MiscOnePayer(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(1, n, F1099Misc);
  RunUpload(state, f, "1099MISC", "1099-MISC", n);
}
BENCHMARK(BM_EfileRun1099MiscOnePayer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The program makes its menus from the form table as it starts, so a
  // build meets the table made, as the floors' passes do.
  formtable::MenuOrder();
  return bench::RunUnderWriteCheck(argc, argv);
}

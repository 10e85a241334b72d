// E-file text of many returns: the SSA wage file of one payer with 10,000
// W-2s and of 100 payers with 100 W-2s each, and the IRS file of one payer
// with 10,000 Form 1098 returns. Beside the wage file, its floor in the same
// run: the same W-2 rows read through raw sqlite3 calls and a text of the
// wage file's size written from them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchpayer.h"

#include <QCoreApplication>

#include "efile/irs/firebuild.h"
#include "efile/servicesettings.h"
#include "efile/ssa/efw2build.h"
#include "efile/tablesetup.h"
#include "platform/transaction.h"

namespace {

struct Fixture : BenchPayerFolder {
  // payers × returns each; payer 1 is the folder's own.
  Fixture(int payers, int returns) {
    using efile::ServiceValue;
    efile::SetServiceSetting(ServiceValue::EIN, QStringLiteral("012345678"));
    efile::SetServiceSetting(ServiceValue::PIN, QStringLiteral("12345678"));
    efile::SetServiceSetting(ServiceValue::TCC, QStringLiteral("5AB12"));
    efile::SetServiceSetting(ServiceValue::Name, QStringLiteral("Bench Filing Service"));
    efile::SetServiceSetting(ServiceValue::Contact, QStringLiteral("Pat Doe"));
    if (!efile::SetUpEfileTables().ok()) std::abort();
    efile::CreatePayeeTables(QStringLiteral("1098"));
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int p = 1; p <= payers; ++p) {
      if (p > 1)
        d.exec("INSERT INTO COMPANY (CompanyID, Name, Address1, City, State, Zip, Telephone, Comp_ID) VALUES "
               "(?, ?, '1 Main', 'Springfield', 'IL', '62701', '(555) 123-4567', '12-3456789')",
               {p, QStringLiteral("Bench Payer %1").arg(p)});
      d.exec("INSERT INTO W3 (COMPFEDID, FILING, E_FEDID, [941_CHKBX]) VALUES (?, 'E', '12-3456789', 'X')", {p});
      for (int i = 1; i <= returns; ++i) {
        const QString ssn = QStringLiteral("%1-%2-%3")
                                .arg(100 + p, 3, 10, QLatin1Char('0'))
                                .arg(i / 10000, 2, 10, QLatin1Char('0'))
                                .arg(i % 10000, 4, 10, QLatin1Char('0'));
        const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
        d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, CITY, STATE, ZIP, W2, [1098]) VALUES "
               "(?, ?, ?, 'Pat', 'Doe', 'Springfield', 'IL', '62701-1234', -1, -1)",
               {p, i, ssn});
        d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, WAGES, FEDTX_WH, "
               "SS_WAGES, SSTX_WH, MED_WAGES, MEDTX_WH, STATE_LN1, E_ID_LN1, STWGS_LN1, STTX_LN1, YEAR, EFILE) VALUES "
               "(?, ?, '1', ?, 'Pat', 'Doe', '5 Elm Rd', ?, '100.00', ?, '62.00', ?, '14.50', 'IL', '123', ?, '20', "
               "'X', 'N')",
               {p, i, ssn, amount, amount, amount, amount});
        d.exec("INSERT INTO [1098] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, ACCT_NO, INTEREST, "
               "POINTPAID, OVERPAID, FINISHED, EFILE) VALUES (?, ?, '1', ?, 'Pat', 'Doe', '5 Elm Rd', ?, ?, '10.00', "
               "'', -1, 'N')",
               {p, i, ssn, QStringLiteral("L-%1").arg(i), amount});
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

// The W-2 rows of payer 1 that the wage file's build reads, prepared.
sqlite3_stmt *wageRows(sqlite3 *h) {
  const char *select =
      "SELECT W2.*, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PROVINCE, PERSON.POSTALCODE, "
      "PERSON.COUNTRYCODE FROM W2 INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID AND "
      "PERSON.PersID = W2.PERSID WHERE W2.COMPFEDID = ? AND PERSON.W2 = -1 AND W2.YEAR = 'X' AND "
      "W2.EFILE = 'N' AND UPPER(COALESCE(W2.VOID, '')) <> 'X' ORDER BY W2.EE_SSN, W2.ID_CLIENT";
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(h, select, -1, &st, nullptr);
  sqlite3_bind_int(st, 1, 1);
  return st;
}

// Every column of the row as text, end to end, cut or padded to a wage
// record and a state record.
std::string wageLine(sqlite3_stmt *st) {
  std::string line;
  for (int i = 0; i < sqlite3_column_count(st); ++i) {
    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    if (t) line.append(t, std::size_t(sqlite3_column_bytes(st, i)));
  }
  line.resize(692 + 512, ' ');
  return line;
}

void BM_WageFileOnePayer10000(benchmark::State &state) {
  Fixture f(1, 10000);
  for (auto _ : state)
    if (!efw2::BuildEfw2({{1}, {}}).status.ok()) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WageFileOnePayer10000)->Unit(benchmark::kMillisecond);

// Reads every column of the build's W-2 rows as text and writes two
// fixed-width lines a W-2 (a wage record and a state record), as the build's
// text of these rows holds.
void BM_WageFileFloorRawReadsAndText(benchmark::State &state) {
  Fixture f(1, 10000);
  sqlite3 *h = db().GetDBHandle()->handle();
  std::size_t bytes = 0;
  for (auto _ : state) {
    sqlite3_stmt *st = wageRows(h);
    std::string text;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string line = wageLine(st);
      text.append(line, 0, 692).append("\r\n").append(line, 692, 512).append("\r\n");
    }
    sqlite3_finalize(st);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = double(bytes);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WageFileFloorRawReadsAndText)->Unit(benchmark::kMillisecond);

// The same, plus what the build must also write: each wage and state line
// staged in its work table and its twin (every column bound as text from
// the line) inside one transaction, committed, and the staged rows
// emptied again. Beside the wage file this is the floor of a build that
// keeps its staging.
// A staging table's columns and the width each holds (its declared size).
std::vector<std::pair<std::string, int>> tableColumns(sqlite3 *h, const std::string &table) {
  std::vector<std::pair<std::string, int>> out;
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(h, ("PRAGMA table_info(" + table + ")").c_str(), -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char *>(sqlite3_column_text(st, 2));
    const std::size_t open = type.find('(');
    const int width = open == std::string::npos ? 0 : std::atoi(type.c_str() + open + 1);
    out.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), width);
  }
  sqlite3_finalize(st);
  return out;
}

struct RawInsert {
  sqlite3_stmt *st = nullptr;
  std::vector<int> widths;
};

RawInsert insertInto(sqlite3 *h, const std::string &table) {
  RawInsert out;
  std::string list, marks;
  for (const auto &[name, width] : tableColumns(h, table)) {
    list += (list.empty() ? "\"" : ", \"") + name + "\"";
    marks += marks.empty() ? "?" : ", ?";
    out.widths.push_back(width);
  }
  sqlite3_prepare_v2(h, ("INSERT INTO " + table + " (" + list + ") VALUES (" + marks + ")").c_str(), -1, &out.st,
                     nullptr);
  return out;
}

void BM_WageFileFloorRawReadsStagingAndText(benchmark::State &state) {
  Fixture f(1, 10000);
  sqlite3 *h = db().GetDBHandle()->handle();
  const char *tables[] = {"SSA_RW", "Efile_SSA_RW", "SSA_RS", "Efile_SSA_RS"};
  std::size_t bytes = 0;
  for (auto _ : state) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    RawInsert inserts[4];
    for (int t = 0; t < 4; ++t) inserts[t] = insertInto(h, tables[t]);
    sqlite3_stmt *st = wageRows(h);
    std::string text;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string line = wageLine(st);
      for (RawInsert &insert : inserts) {
        int at = 0;
        for (int c = 0; c < int(insert.widths.size()); ++c) {
          const int width = insert.widths[c] > 0 ? insert.widths[c] : 1;
          if (at + width > int(line.size())) at = 0;
          sqlite3_bind_text(insert.st, c + 1, line.data() + at, width, SQLITE_STATIC);
          at += width;
        }
        if (sqlite3_step(insert.st) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h)), std::abort();
        sqlite3_reset(insert.st);
      }
      text.append(line, 0, 692).append("\r\n").append(line, 692, 512).append("\r\n");
    }
    sqlite3_finalize(st);
    for (RawInsert &insert : inserts) sqlite3_finalize(insert.st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    for (const char *t : tables) sqlite3_exec(h, (std::string("DELETE FROM ") + t).c_str(), nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(bytes);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WageFileFloorRawReadsStagingAndText)->Unit(benchmark::kMillisecond);

void BM_WageFile100Payers100(benchmark::State &state) {
  Fixture f(100, 100);
  const QList<qint64> payers = payerList(100);
  for (auto _ : state)
    if (!efw2::BuildEfw2({payers, {}}).status.ok()) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WageFile100Payers100)->Unit(benchmark::kMillisecond);

void BM_IrsFile1098OnePayer10000(benchmark::State &state) {
  Fixture f(1, 10000);
  for (auto _ : state)
    if (!irs::BuildFire({QStringLiteral("1098"), {1}, {}}).status.ok()) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_IrsFile1098OnePayer10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// E-file text of many returns: the SSA wage file of one payer with 10,000
// W-2s and of 100 payers with 100 W-2s each, and the IRS file of one payer
// with 10,000 Form 1098 returns. Beside the wage file, its floor in the same
// run: the same W-2 rows read through raw sqlite3 calls and a text of the
// wage file's size written from them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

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
  const char *select =
      "SELECT W2.*, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PROVINCE, PERSON.POSTALCODE, "
      "PERSON.COUNTRYCODE FROM W2 INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID AND "
      "PERSON.PersID = W2.PERSID WHERE W2.COMPFEDID = ? AND PERSON.W2 = -1 AND W2.YEAR = 'X' AND "
      "W2.EFILE = 'N' AND UPPER(COALESCE(W2.VOID, '')) <> 'X' ORDER BY W2.EE_SSN, W2.ID_CLIENT";
  std::size_t bytes = 0;
  for (auto _ : state) {
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, select, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, 1);
    std::string text;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string line;
      for (int i = 0; i < n; ++i) {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        if (t) line.append(t, std::size_t(sqlite3_column_bytes(st, i)));
      }
      line.resize(692 + 512, ' ');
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

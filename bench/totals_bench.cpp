// Transmittal totals of a payer with 10,000 returns: the W-3 of 10,000 W-2s
// (paper row rebuilt, and all filings for the W-3 screen), the 1096 of
// 10,000 1099-MISC returns (paper row rebuilt, and all filings for the 1096
// screen), and the W-3c of 10,000 W-2c forms of one year. Beside them, the
// paper W-3 as a W-2 save rebuilds it over 10,000 and 100,000 W-2s.
#include <benchmark/benchmark.h>

#include "benchpayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "payers/payerrecord.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/w3cbuild.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

constexpr int kReturns = 10000;

struct Fixture : BenchPayerFolder {
  Fixture() {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, its returns' copies among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= kReturns; ++i) {
      const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
      d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EFILE, WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, "
             "MED_WAGES, MEDTX_WH, DEP_BENF, BX13_COD1, BX13_AMT1, BX13_COD2, BOX13_LN2, SICKPAY) "
             "VALUES (1, ?, '1', 'X', ?, ?, '100.00', ?, '62.00', ?, '14.50', '', 'D', '50', 'DD', '9', ?)",
             {i, i % 10 == 0 ? "Y" : "N", amount, amount, amount, i % 7 == 0 ? "X" : ""});
      d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, EFILE, RENTS, ROYALTY, "
             "NONEE_COM, FEDTX_WH) VALUES (1, ?, '1', -1, ?, ?, ?, '12.5', ?, '1.00')",
             {i, i % 50 == 0 ? "X" : "", i % 10 == 0 ? "Y" : "N", amount, amount});
      d.exec("INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, VOID, E_NAME, WAGES, CORR_WAGE, FEDTX_WH, "
             "CORR_TXWH, CODE12A, AMT12A, CORR_CODE12A, CORR_AMT12A) VALUES (1, ?, '1', '2013', 'X', ?, 'Bench Payer', ?, "
             "?, '100.00', '110.00', 'D', '50', ?, '60')",
             {i, i % 50 == 0 ? "X" : "", amount, amount, i % 3 == 0 ? "DD" : "D"});
    }
    tx.commit();
  }
};

void BM_PaperW3(benchmark::State &state) {
  Fixture f;
  for (auto _ : state)
    if (modW3::CalculatePaperW3(1) == modW3::Stored::Failed) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_PaperW3)->Unit(benchmark::kMillisecond);

void BM_AllW3(benchmark::State &state) {
  Fixture f;
  for (auto _ : state)
    if (modW3::CalculateAllW3(1) != modW3::Shown::Loaded) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_AllW3)->Unit(benchmark::kMillisecond);

void BM_Paper1096(benchmark::State &state) {
  Fixture f;
  for (auto _ : state)
    if (MOD1096::Build1096(1, "1099MISC") == MOD1096::Stored::Failed) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_Paper1096)->Unit(benchmark::kMillisecond);

void BM_All1096(benchmark::State &state) {
  Fixture f;
  for (auto _ : state)
    if (MOD1096::Build1096Type(1, "1099MISC") != MOD1096::View::Rows) state.SkipWithError("view failed");
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_All1096)->Unit(benchmark::kMillisecond);

void BM_W3C(benchmark::State &state) {
  Fixture f;
  for (auto _ : state) {
    DBBatch batch;
    if (!totals::BuildW3C(batch, 1, QStringLiteral("2013")) || !batch.Commit()) state.SkipWithError("build failed");
  }
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_W3C)->Unit(benchmark::kMillisecond);


// A payer's W-2s as they are entered: every one counted, on paper, with
// its state line, the stored paper W-3 in place (a save updates it).
struct SavedW2s : BenchPayerFolder {
  explicit SavedW2s(int n) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, its returns' copies among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= n; ++i) {
      const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
      d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EFILE, VOID, WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, "
             "MED_WAGES, MEDTX_WH, BX13_COD1, BX13_AMT1, STATE_LN1, E_ID_LN1, STWGS_LN1, STTX_LN1, SICKPAY) "
             "VALUES (1, ?, '1', 'X', 'N', '', ?, '100.00', ?, '62.00', ?, '14.50', 'D', '50', 'IL', '123', ?, '20', '')",
             {i, amount, amount, amount, amount});
    }
    tx.commit();
    if (modW3::W2ScreenPaperW3(1) != modW3::Stored::Created) std::abort();
  }
};

// One rebuild, counted alone under callgrind by its name (the fixture's
// first build aside).
[[gnu::noinline]] modW3::Stored TimedW3Rebuild() { return modW3::W2ScreenPaperW3(1); }

// The paper W-3 as a W-2 save rebuilds it (the W-2 screen's build).
void BM_W2SavePaperW3(benchmark::State &state) {
  const int n = int(state.range(0));
  SavedW2s f(n);
  for (auto _ : state)
    if (TimedW3Rebuild() != modW3::Stored::Updated) state.SkipWithError("build failed");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_W2SavePaperW3)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}

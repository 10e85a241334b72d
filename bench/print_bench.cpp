// Print tables of one payer with 10,000 chosen returns: the 1099-MISC print
// table (rows, masked TINs, state lines, totals row, saved query) and the
// W-2 print table.
#include <benchmark/benchmark.h>

#include "benchpayer.h"

#include <QCoreApplication>

#include "data/statements.h"
#include "platform/transaction.h"
#include "print/printbuild.h"
#include "print/printforms.h"
#include "print/printquery.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

constexpr int kReturns = 10000;

// Seeds one payer with a 1099MISC row and a W2 row for each return. Both rows share the PERSID and
// ID_CLIENT stored in keys, so the one list serves either form.
struct Fixture : BenchPayerFolder {
  std::vector<print::ReturnKey> keys;
  Fixture() {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, its returns' copies among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= kReturns; ++i) {
      // The modulo keeps the suffix at four digits: 7 gives 0007 and 10000 wraps to 0000, so the
      // numbers stay distinct.
      const QString ssn = QStringLiteral("123-45-%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
      // Amounts repeat after 5000 returns: 7 and 5007 both give 1007.07.
      const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
      // Every third return gets an empty STATETX1; the others get 5.
      d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_LNAME, P_NAME, RENTS, "
             "NONEE_COM, P_STATE1, P_STATEID1, STATEINC1, STATETX1) VALUES (1, ?, '0', -1, ?, 'O\"Neil', "
             "'Bench Payer', ?, ?, 'IL', '123', ?, ?)",
             {i, ssn, amount, amount, amount, i % 3 == 0 ? QStringLiteral("") : QStringLiteral("5")});
      d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EE_SSN, EE_LNAME, WAGES, FEDTX_WH, SS_WAGES) "
             "VALUES (1, ?, '0', 'X', ?, 'Lee', ?, '100.00', ?)",
             {i, ssn, amount, amount});
      keys.push_back({i, QStringLiteral("0")});
    }
    tx.commit();
  }
};

// The fixture is filled before the timed loop, so seeding stays out of the measurement.
void Build(benchmark::State &state, const char *code) {
  Fixture f;
  const print::PrintForm &form = *print::FindPrintForm(QString::fromLatin1(code));
  for (auto _ : state) {
    // Clearing comes first because each iteration adds the same keys again. The || chain stops at
    // the first step that fails.
    if (!print::ClearPrintTable(form) || !print::AddReturns(form, 1, f.keys) ||
        !print::AddClosingRow(form, 1, print::Closing::Last, {true, true, false}) || !print::PrepareTempPrint(form))
      state.SkipWithError("build failed");
  }
  // Counts returns rather than builds: two iterations report 20000 items.
  state.SetItemsProcessed(state.iterations() * kReturns);
}

void BM_Print1099Misc(benchmark::State &state) { Build(state, "1099MISC"); }
BENCHMARK(BM_Print1099Misc)->Unit(benchmark::kMillisecond);

void BM_PrintW2(benchmark::State &state) { Build(state, "W2"); }
BENCHMARK(BM_PrintW2)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object outlives the whole run, whose result becomes the exit code.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}

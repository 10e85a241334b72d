// The selection window with the real 1099-MISC screen beside it, offscreen,
// for one payer with N payees: a W-2 for every odd payee and a 1099-MISC
// for every even one, and a pool of N/50 of last year's recipients, so the
// upper list holds N/2 + N/50 entries and the lower one N/2. Measured as a
// person works: the payer typed and Enter pressed (both lists filled),
// three picks in the upper list, three in the lower one, the step back to
// the upper list, and a sort by last name. Each phase's wall time and the
// benchmark thread's CPU time are counters; the peak is the process'
// resident high-water mark from the window's opening on, the database's
// pages let go before it as on a program just started.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/registerscreens.h"
#include "benchmemory.h"
#include "benchpayer.h"
#include "benchphase.h"
#include "closedprompts.h"
#include "selectionsteps.h"
#include "data/statements.h"
#include "work/factguard.h"
#include "worksession/ui/workcontext.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "payees/recipientlists.h"
#include "forms/screenregistry.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "selection/frmdatalist.h"
#include "worksession/cleanup.h"
#include "benchwritecheck.h"

namespace {

struct Fixture : BenchPayerFolder {
  explicit Fixture(int n) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= n; ++i) {
      const QString ssn = QStringLiteral("%1-%2-%3")
                              .arg(100 + i % 800, 3, 10, QLatin1Char('0'))
                              .arg(10 + i % 89, 2, 10, QLatin1Char('0'))
                              .arg(i % 10000, 4, 10, QLatin1Char('0'));
      const bool misc = i % 2 == 0;
      d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, CHKSSN, [1099MISC], W2) "
             "VALUES (1, ?, ?, ?, ?, '', -1, ?, ?)",
             {i, ssn, QStringLiteral("First%1").arg(i % 97), QStringLiteral("Last%1").arg(i % 389), misc ? -1 : 0,
              misc ? 0 : -1});
      if (misc)
        d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, FINISHED) VALUES (1, ?, '1', ?, -1)", {i, ssn});
      else
        d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, YEAR) VALUES (1, ?, '1', ?, 'X')", {i, ssn});
    }
    InsertRecipientPool(d, n);
    tx.commit();
  }
};


Phase Worst(const std::vector<Phase> &phases) {
  Phase worst;
  for (const Phase &p : phases) {
    worst.wall = std::max(worst.wall, p.wall);
    worst.cpu = std::max(worst.cpu, p.cpu);
  }
  return worst;
}

void BM_SelectionWindow(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  ClosedPrompts closed;
  prompt::setHandler(&closed);
  app::RegisterScreens();
  for (auto _ : state) {
    f.ColdCache();
    ResetHighWater();
    QMdiArea area;
    area.resize(1024, 700);
    area.show();
    WorkContext context;
    FormScreen *screen = forms::CreateEntryScreen(QStringLiteral("1099MISC"), &area);
    if (!screen || !frmDataList::OpenForForm(&area, QStringLiteral("1099MISC"), screen, &context)) {
      state.SkipWithError("the window did not open");
      break;
    }
    QApplication::processEvents();
    frmDataList *w = frmDataList::Loaded();
    state.counters["open_hwm_mb"] = HighWaterMb();
    auto *upper = w->findChild<QListView *>(QStringLiteral("lstEmployee"));
    auto *lower = w->findChild<QListView *>(QStringLiteral("lstFinishedW2"));

    const Phase payer = Timed([&] { TypeBenchPayer(w); });
    const int upperRows = upper->model()->rowCount(), lowerRows = lower->model()->rowCount();
    if (upperRows != n / 2 + n / 50 || lowerRows != n / 2) {
      fprintf(stderr, "listed %d + %d; payers %d, first %s; shown %s\n", upperRows, lowerRows, w->cboCompany()->count(),
              qPrintable(w->cboCompany()->itemText(0)), qPrintable(w->txtCompany()->text()));
      state.SkipWithError("the lists are not full");
      break;
    }
    const double afterPayer = HighWaterMb();

    std::vector<Phase> upperPicks, lowerPicks;
    for (int row : {3, upperRows / 2, upperRows - 2}) upperPicks.push_back(Timed([&] { ClickRow(upper, row); }));
    for (int row : {3, lowerRows / 2, lowerRows - 2}) lowerPicks.push_back(Timed([&] { ClickRow(lower, row); }));
    const Phase back = Timed([&] { ClickRow(upper, 5); });
    const Phase sort = Timed([&] { SortByLastName(w); });
    if (upper->model()->rowCount() != upperRows || lower->model()->rowCount() != lowerRows)
      state.SkipWithError("the sort lost entries");

    const Phase up = Worst(upperPicks), down = Worst(lowerPicks);
    state.counters["payer_s"] = payer.wall;
    state.counters["payer_cpu_s"] = payer.cpu;
    state.counters["upper_pick_s"] = up.wall;
    state.counters["upper_pick_cpu_s"] = up.cpu;
    state.counters["lower_pick_s"] = down.wall;
    state.counters["lower_pick_cpu_s"] = down.cpu;
    state.counters["back_up_pick_s"] = back.wall;
    state.counters["back_up_pick_cpu_s"] = back.cpu;
    state.counters["sort_s"] = sort.wall;
    state.counters["sort_cpu_s"] = sort.cpu;
    state.counters["payer_hwm_mb"] = afterPayer;
    state.counters["peak_hwm_mb"] = HighWaterMb();
    frmDataList::Unload();
    QApplication::processEvents();
  }
  prompt::setHandler(nullptr);
}
BENCHMARK(BM_SelectionWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of the payer pick and the sort: what the window reads and must
// do whatever shows it, with no window: the clean-up of the payer's
// unfinished 1099-MISC returns and the two lists read as the rows the
// window holds (by TIN, then read again by last name, as a sort did before
// the held rows were sorted in memory).
void BM_SelectionFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  const formtable::Entry *type = formtable::Find(QStringLiteral("1099MISC"));
  for (auto _ : state) {
    f.ColdCache();
    ResetHighWater();
    const Phase cleanUp = Timed([&] { (void)work::CleanUpTaxTable(*type, 1); });
    qsizetype listed = 0;
    const Phase byTin = Timed([&] {
      const auto lists = payees::ReadRecipientLists(1, QStringLiteral("1099MISC"), payees::kSortTin);
      listed = lists.upper.size() + lists.lower.size();
    });
    const Phase byName = Timed([&] {
      const auto lists = payees::ReadRecipientLists(1, QStringLiteral("1099MISC"), payees::kSortLastName);
      benchmark::DoNotOptimize(lists.upper.size());
    });
    if (listed != n + n / 50) state.SkipWithError("the lists are not full");
    state.counters["cleanup_s"] = cleanUp.wall;
    state.counters["cleanup_cpu_s"] = cleanUp.cpu;
    state.counters["lists_s"] = byTin.wall;
    state.counters["lists_cpu_s"] = byTin.cpu;
    state.counters["sorted_lists_s"] = byName.wall;
    state.counters["sorted_lists_cpu_s"] = byName.cpu;
    state.counters["peak_hwm_mb"] = HighWaterMb();
    EngineCounters(state, "");
  }
}
BENCHMARK(BM_SelectionFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}

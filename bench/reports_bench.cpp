// The reports screen's data for a payer with 10,000 returns: the 1099-MISC
// totals by payer and the 1099-MISC summary list (built and read back as the
// report reads it), and the export of 10,000 payees to a workbook; the
// summary list's report of 10,000 and 100,000 returns, shown (to a PDF).
#include <benchmark/benchmark.h>

#include "benchmemory.h"
#include "benchpayer.h"
#include "benchrows.h"
#include "platform/sqlengine.h"
#include "previewwatch.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QFileInfo>
#include <sqlite3.h>

#include "data/ui/reportrunners.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "platform/transaction.h"
#include "reports/exportdata.h"
#include "reports/modpayerinfo.h"
#include "reports/workbook.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

constexpr int kReturns = 10000;

struct Fixture : BenchPayerFolder {
  explicit Fixture(int returns = kReturns) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= returns; ++i) {
      const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
      const QString ssn = QStringLiteral("%1-%2-%3").arg(100 + i / 10000).arg(i / 100 % 100, 2, 10, QLatin1Char('0'))
                              .arg(i % 10000, 4, 10, QLatin1Char('0'));
      d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME, FNAME, NAME2, ADDRESS1, CITY, STATE, ZIP, [1099MISC]) "
             "VALUES (1, ?, ?, ?, 'Ann', 'O\"Neil, Sons', '1 Elm', 'Dover', 'DE', '19901', -1)",
             {i, ssn, QStringLiteral("Row%1").arg(i)});
      d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, P_NAME, R_SSN, R_FNAME, R_LNAME, "
             "RENTS, ROYALTY, NONEE_COM, FEDTX_WH) VALUES (1, ?, '1', -1, ?, 'Bench Payer', ?, 'Ann', ?, ?, '12.5', ?, "
             "'1.00')",
             {i, i % 50 == 0 ? "X" : "", ssn, QStringLiteral("Row%1").arg(i), amount, amount});
    }
    tx.commit();
  }
  const reports::ReportForm &misc = *reports::ReportFormByText(QStringLiteral("1099-MISC"));
};

void BM_MiscPayerTotals(benchmark::State &state) {
  Fixture f;
  for (auto _ : state) {
    if (modPayerInfo::CreatePayerTotals(f.misc, {1, QStringLiteral("TIN")}) != reports::Built::Ready)
      state.SkipWithError("totals failed");
    modPayerInfo::ClearPayerTotals(f.misc);
  }
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_MiscPayerTotals)->Unit(benchmark::kMillisecond);

void BM_MiscSummaryData(benchmark::State &state) {
  Fixture f;
  for (auto _ : state) {
    if (modPayerInfo::CreateInfoQuery(f.misc, {1, QStringLiteral("Last Name")}) != reports::Built::Ready)
      state.SkipWithError("summary failed");
    // The rows as the report reads them.
    auto rows = db().GetDBHandle()->query(sql::Hold::Compared, QStringLiteral("SELECT * FROM \"99MISC_Info\""));
    benchmark::DoNotOptimize(rows->recordCount());
    modPayerInfo::ClearInfoQuery(f.misc);
  }
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_MiscSummaryData)->Unit(benchmark::kMillisecond);

// The 1099-MISC summary list built, previewed as the reports screen asks
// for it (its first rows found by their keys), and its query cleared.
void PreviewSummaryOnce(Fixture &f, benchmark::State &state) {
  const reports::Choice choice{1, QStringLiteral("Last Name")};
  const auto keyed = modPayerInfo::InfoQuery(f.misc, choice, richconst::kRowKey);
  if (modPayerInfo::CreateInfoQuery(f.misc, choice) != reports::Built::Ready || !keyed ||
      !richconst::PreviewListReport(f.misc.summaryReport, {keyed->text, keyed->params}))
    state.SkipWithError("summary failed");
  modPayerInfo::ClearInfoQuery(f.misc);
}

// The thread's own user and system time and the pages it touched first.
void CountUsage(benchmark::State &state, const ThreadUsage &u) {
  state.counters["user_s"] = u.user;
  state.counters["sys_s"] = u.sys;
  state.counters["minor_faults"] = double(u.minorFaults);
}

// The summary list as the reports screen shows it: the list built, then
// its report's rows read (the printed columns) and laid out, each page
// painted into a PDF in place of the preview window. Argument: the
// returns. Peak memory counts from after the fixture.
void BM_MiscSummaryReport(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  richconst::SetReportFolder(QStringLiteral(VANTREL_REPORTS_DIR));
  const QString pdf = f.dir.filePath(QStringLiteral("summary.pdf"));
  report::setPreviewPresenter([pdf](const report::Job &job) { report::renderPdf(job, pdf); });
  ResetHighWater();
  const double before = HighWaterMb();
  for (auto _ : state) {
    PreviewSummaryOnce(f, state);
  }
  report::setPreviewPresenter(nullptr);
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
  state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MiscSummaryReport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same list in the preview window the user sees (offscreen): the list
// built, the window opened on its first page while the rest of its rows
// are read in, then closed once every row is there. first_page_s counts
// from the start of the run to the first page painted, all_pages_s to the
// last row read; cpu_first_s and cpu_all_s are the thread's CPU time at the
// same moments; the peak counts from after the fixture.
void BM_MiscSummaryPreviewWindow(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  richconst::SetReportFolder(QStringLiteral(VANTREL_REPORTS_DIR));
  double cpuFirst = 0, cpuAll = 0, cpuStart = 0;
  PreviewWatch watch;
  watch.atFirst = [&] { cpuFirst = SchedTimes::Now().running - cpuStart; };
  watch.atAll = [&] { cpuAll = SchedTimes::Now().running - cpuStart; };
  watch.beforeClose = [](report::PreviewWindow &window) {
    window.showPage(window.pageCount());
    window.repaint();
  };
  ResetHighWater();
  const double before = HighWaterMb();
  ThreadUsage usage;
  for (auto _ : state) {
    cpuStart = SchedTimes::Now().running;
    const ThreadUsage start = ThreadUsage::Now();
    watch.start();
    PreviewSummaryOnce(f, state);
    watch.stop();
    usage = ThreadUsage::Now().since(start);
  }
  CountUsage(state, usage);
  state.counters["cpu_first_s"] = cpuFirst;
  state.counters["cpu_all_s"] = cpuAll;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
  state.counters["first_page_s"] = watch.firstPage;
  state.counters["all_pages_s"] = watch.allPages;
  state.counters["pages_at_first"] = watch.pagesAtFirst;
  state.counters["pages"] = watch.pages;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MiscSummaryPreviewWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Its floor: the same list built, and its rows (every column, as text, in
// the list's order) read by plain sqlite3 calls, with nothing laid out.
void BM_MiscSummaryReportFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  ResetHighWater();
  const double before = HighWaterMb();
  ThreadUsage usage;
  for (auto _ : state) {
    const ThreadUsage start = ThreadUsage::Now();
    if (modPayerInfo::CreateInfoQuery(f.misc, {1, QStringLiteral("Last Name")}) != reports::Built::Ready)
      state.SkipWithError("summary failed");
    benchmark::DoNotOptimize(ReadEveryText(h, "SELECT * FROM \"99MISC_Info\""));
    modPayerInfo::ClearInfoQuery(f.misc);
    usage = ThreadUsage::Now().since(start);
  }
  CountUsage(state, usage);
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MiscSummaryReportFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportPayeesWorkbook(benchmark::State &state) {
  Fixture f;
  const QString path = f.dir.filePath(QStringLiteral("Payees.xlsx"));
  for (auto _ : state) {
    if (!reports::FillExportTables({1, QStringLiteral("TIN")})) state.SkipWithError("fill failed");
    const auto sheet = reports::ReadExportTable(reports::kExportPayee);
    if (!sheet || !reports::WriteWorkbook(path, *sheet, nullptr)) state.SkipWithError("export failed");
    reports::ClearExportTables();
  }
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_ExportPayeesWorkbook)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The program shows its own windows (texts, boxes, buttons) before any
  // preview, so a preview meets the widgets' font and style loaded: one
  // window of them is shown and painted before the benchmarks.
  {
    QDialog shown;
    auto *layout = new QVBoxLayout(&shown);
    layout->addWidget(new QLabel(QStringLiteral("Payer"), &shown));
    layout->addWidget(new QSpinBox(&shown));
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &shown));
    shown.show();
    shown.repaint();
  }
  return bench::RunUnderWriteCheck(argc, argv);
}

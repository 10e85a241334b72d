// Print runs of one payer to PDF: the preview of 1,000 1099-MISC returns,
// copies A and B (two previews of every return, each rendered to a PDF in
// place of the preview window), and the print run of 1,000 and 10,000
// W-2s on the 4-up sheet into one PDF beside its floor, the same pages as
// one job.
#include <benchmark/benchmark.h>

#include "benchmemory.h"
#include "benchpayer.h"
#include "previewwatch.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "data/ui/reportrunners.h"
#include "platform/printers.h"
#include "platform/prompt.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "platform/transaction.h"
#include "print/printbuild.h"
#include "print/printforms.h"
#include "print/printquery.h"
#include "print/ui/printruns.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

// The W-2s and 1099-MISC returns of one payer, `returns` of each.
struct Fixture : BenchPayerFolder {
  std::vector<print::ReturnKey> keys;
  explicit Fixture(int returns) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, its returns' copies among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= returns; ++i) {
      const QString ssn = QStringLiteral("123-45-%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
      const QString amount = QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
      d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_FNAME, R_LNAME, P_NAME, "
             "RENTS, NONEE_COM) VALUES (1, ?, '0', -1, ?, 'Kim', 'O\"Neil', 'Bench Payer', ?, ?)",
             {i, ssn, amount, amount});
      d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EE_SSN, EE_FNAME, EE_LNAME, WAGES, FEDTX_WH, "
             "SS_WAGES) VALUES (1, ?, '0', 'X', ?, 'Lee', 'Park', ?, '100.00', ?)",
             {i, ssn, amount, amount});
      keys.push_back({i, QStringLiteral("0")});
    }
    tx.commit();
    richconst::SetReportFolder(QStringLiteral(VANTREL_REPORTS_DIR));
  }
};

// The answers of a computer without a printer: yes, keep the forms as a
// PDF, and this file.
class SaveAsPdf : public prompt::Handler {
 public:
  explicit SaveAsPdf(QString path) : path_(std::move(path)) { prompt::setHandler(this); }
  ~SaveAsPdf() override { prompt::setHandler(nullptr); }
  prompt::Reply ask(const prompt::Request &r) override {
    if (r.kind == prompt::Kind::SaveFile) return {prompt::OK, true, path_};
    if (r.kind == prompt::Kind::Message && (r.style & 7) == prompt::YesNo) return {prompt::Yes, true, {}};
    std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(r.text));
    return {prompt::Cancel, false, {}};
  }

 private:
  QString path_;
};

void BM_Preview1099MiscCopiesAB(benchmark::State &state) {
  Fixture f(1000);
  const QString pdf = f.dir.filePath(QStringLiteral("job.pdf"));
  report::setPreviewPresenter([pdf](const report::Job &job) { report::renderPdf(job, pdf); });
  print_ui::ReturnRun run;
  run.form = QStringLiteral("1099MISC");
  run.payer = 1;
  run.keys = f.keys;
  run.choices.preview = true;
  run.choices.copies = QStringLiteral("AB");
  run.choices.layout = print::SheetLayout::TwoUp;
  for (auto _ : state) print_ui::RunReturnJobs(run);
  report::setPreviewPresenter(nullptr);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Preview1099MiscCopiesAB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The preview of W-2s, Copy B on the 4-up sheet, in the window a person
// sees (offscreen): View pressed, the print table built and its texts
// checked, the window opened on its first page while the rest of its rows
// are read in, then closed once every page is there. first_page_s counts
// from the press to the first page painted, all_pages_s to the last row
// read; cpu_first_s and cpu_all_s are the thread's CPU time at the same
// moments. Argument: the W-2s.
void BM_PreviewW2Window(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  print_ui::ReturnRun run;
  run.form = QStringLiteral("W2");
  run.payer = 1;
  run.keys = f.keys;
  run.choices.preview = true;
  run.choices.copies = QStringLiteral("B");
  run.choices.layout = print::SheetLayout::FourBox;
  double cpuFirst = 0, cpuAll = 0, cpuStart = 0;
  PreviewWatch watch;
  watch.atFirst = [&] { cpuFirst = SchedTimes::Now().running - cpuStart; };
  watch.atAll = [&] { cpuAll = SchedTimes::Now().running - cpuStart; };
  ResetHighWater();
  state.counters["start_mb"] = HighWaterMb();
  for (auto _ : state) {
    cpuStart = SchedTimes::Now().running;
    watch.start();
    print_ui::RunReturnJobs(run);
    watch.stop();
  }
  state.counters["first_page_s"] = watch.firstPage;
  state.counters["all_pages_s"] = watch.allPages;
  state.counters["cpu_first_s"] = cpuFirst;
  state.counters["cpu_all_s"] = cpuAll;
  state.counters["pages_at_first"] = watch.pagesAtFirst;
  state.counters["pages"] = watch.pages;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PreviewW2Window)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The print run of W-2s on the 4-up sheet as the Print button runs it on a
// computer without a printer: the print table built and read once, one
// job per W-2 (its rows picked, its report laid out), every page into one
// document saved as one PDF, then the W-2s marked printed. Argument: the
// W-2s.
void BM_PrintRunW2FourUpToPdf(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  platform::setInstalledPrinterNames([] { return QStringList(); });
  const QString pdf = f.dir.filePath(QStringLiteral("run.pdf"));
  SaveAsPdf answers(pdf);
  print_ui::ReturnRun run;
  run.form = QStringLiteral("W2");
  run.payer = 1;
  run.keys = f.keys;
  run.choices.copies = QStringLiteral("B");
  run.choices.layout = print::SheetLayout::FourBox;
  ResetHighWater();
  state.counters["start_mb"] = HighWaterMb();
  for (auto _ : state) {
    QFile::remove(pdf);
    print_ui::RunReturnJobs(run);
    if (QFileInfo(pdf).size() == 0) state.SkipWithError("no PDF");
  }
  platform::setInstalledPrinterNames(nullptr);
  state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / 1e6;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrintRunW2FourUpToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of the run above: the same W-2s on the same sheet as one job,
// one PDF (their print table built once, its report laid out once), with
// the same report and document code.
void BM_OnePdfW2FourUpFloor(benchmark::State &state) {
  const int n = int(state.range(0));
  Fixture f(n);
  const print::PrintForm &form = *print::FindPrintForm(QStringLiteral("W2"));
  richconst::ReportChoices report;
  const QString pdf = f.dir.filePath(QStringLiteral("all.pdf"));
  ResetHighWater();
  state.counters["start_mb"] = HighWaterMb();
  for (auto _ : state) {
    if (!print::ClearPrintTable(form) || !print::AddReturns(form, 1, f.keys) || !print::PrepareTempPrint(form) ||
        richconst::SaveTaxFormsPdf(QStringLiteral("rptw24vertpre.rpt"), report, pdf))
      state.SkipWithError("the one PDF failed");
  }
  (void)print::ClearPrintTable(form);
  state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / 1e6;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OnePdfW2FourUpFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
  // Offscreen unless a platform is named (a real window on a display).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}

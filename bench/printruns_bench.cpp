// Print runs of one payer to PDF: the preview of 1,000 1099-MISC returns,
// copies A and B (two previews of every return), and 1,000 W-2s on the
// 4-up sheet, one job per W-2 (its print table built, its report rendered,
// the W-2 marked printed). The report runner renders each job to a PDF
// file in place of the preview window and the printer.
#include <benchmark/benchmark.h>

#include "benchpayer.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>

#include "data/ui/reportrunners.h"
#include "platform/report/render.h"
#include "platform/transaction.h"
#include "print/printbuild.h"
#include "print/printforms.h"
#include "print/printquery.h"
#include "print/ui/printruns.h"

namespace {

constexpr int kReturns = 1000;

struct Fixture : BenchPayerFolder {
  std::vector<print::ReturnKey> keys;
  Fixture() {
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= kReturns; ++i) {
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
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    report::setPreviewPresenter([pdf](const report::Job &job) { report::renderPdf(job, pdf); });
    print_ui::SetReportRunner([](const QString &report, print::Runner, const richconst::ReportChoices &c) {
      return richconst::PreviewTaxForms(report, c);
    });
  }
  ~Fixture() {
    print_ui::SetReportRunner(nullptr);
    report::setPreviewPresenter(nullptr);
  }
};

void BM_Preview1099MiscCopiesAB(benchmark::State &state) {
  Fixture f;
  print_ui::ReturnRun run;
  run.form = QStringLiteral("1099MISC");
  run.payer = 1;
  run.keys = f.keys;
  run.choices.preview = true;
  run.choices.copies = QStringLiteral("AB");
  run.choices.layout = print::SheetLayout::TwoUp;
  for (auto _ : state) print_ui::RunReturnJobs(run);
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_Preview1099MiscCopiesAB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintW2FourUp(benchmark::State &state) {
  Fixture f;
  print_ui::ReturnRun run;
  run.form = QStringLiteral("W2");
  run.payer = 1;
  run.keys = f.keys;
  run.choices.copies = QStringLiteral("B");
  run.choices.layout = print::SheetLayout::FourBox;
  run.report.form = richconst::ReportChoices::Form::W2;
  for (auto _ : state) print_ui::RunReturnJobs(run);
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_PrintW2FourUp)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of the run above: the same 1,000 W-2s on the same sheet as one
// job, one PDF (its print table built once, its report rendered once).
void BM_OnePdfW2FourUpFloor(benchmark::State &state) {
  Fixture f;
  const print::PrintForm &form = *print::FindPrintForm(QStringLiteral("W2"));
  richconst::ReportChoices report;
  report.form = richconst::ReportChoices::Form::W2;
  const QString pdf = f.dir.filePath(QStringLiteral("all.pdf"));
  for (auto _ : state) {
    if (!print::ClearPrintTable(form) || !print::AddReturns(form, 1, f.keys) || !print::PrepareTempPrint(form) ||
        richconst::SaveTaxFormsPdf(QStringLiteral("rptw24vertpre.rpt"), report, pdf))
      state.SkipWithError("the one PDF failed");
  }
  (void)print::ClearPrintTable(form);
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_OnePdfW2FourUpFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of the run's shape, one PDF a job: 1,000 one-page PDFs written
// by the same PDF writer, each with forty short texts in a regular and a
// bold face, as a W-2 copy carries. Each PDF carries its own fonts.
void BM_ThousandOnePagePdfsFloor(benchmark::State &state) {
  Fixture f;
  const QString pdf = f.dir.filePath(QStringLiteral("one.pdf"));
  QFont regular(QStringLiteral("Arial")), bold(QStringLiteral("Arial"));
  regular.setPixelSize(160);
  bold.setPixelSize(160);
  bold.setBold(true);
  for (auto _ : state) {
    for (int i = 0; i < kReturns; ++i) {
      QPdfWriter writer(pdf);
      writer.setPageSize(QPageSize(QPageSize::Letter));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setResolution(1440);
      QPainter painter(&writer);
      for (int t = 0; t < 40; ++t) {
        painter.setFont(t % 4 == 0 ? bold : regular);
        painter.drawText(QRect(400 + (t % 2) * 5000, 400 + t * 300, 4800, 280), Qt::TextSingleLine,
                         QStringLiteral("Box %1  123-45-%2  1,234.%3").arg(t).arg(i, 4, 10, QLatin1Char('0')).arg(t % 100));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kReturns);
}
BENCHMARK(BM_ThousandOnePagePdfsFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

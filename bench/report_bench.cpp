// Renders two-up 1099-MISC forms to a PDF file: 1,000 records, 500 pages.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/report/render.h"

namespace {

// Builds the job in memory from one layout and `records` rows, so the same data can be laid out
// for either kind of paper.
report::Job miscJob(int records, report::Paper paper) {
  report::Job job;
  job.layout = *report::loadLayout(QStringLiteral(VANTREL_REPORTS_DIR "/99misc_a.json"));
  job.paper = paper;
  job.caption = QStringLiteral("Copy B\nFor Recipient");
  job.truncatesTin = true;
  // Names and values pair up by position, twenty of each: a column added here needs its value at
  // the same place in the rows below.
  job.rows.columns = {"P_NAME", "P_ADDRLN1", "P_CSZ", "P_PHONE", "FEDERALID", "R_SSN", "R_FULLNAME", "R_FNAME",
                      "R_LNAME", "R_ADDR", "R_CSZ", "ACCT_NO", "RENTS", "ROYALTY", "NONEE_COM", "FEDTX_WH",
                      "STATETX1", "P_STATE1", "P_STATEID1", "STATEINC1"};
  // Just the payee's last name and account number vary: row 0 holds "Payee 0" and "A-0".
  for (int i = 0; i < records; ++i)
    job.rows.values.append({"Acme Supply Company", "100 Main Street", "Springfield, IL 62701", "(217) 555-0100",
                            "12-3456789", "123-45-6789", "XXX-XX-6789", "Jane", QStringLiteral("Payee %1").arg(i),
                            "200 Oak Avenue Apt 4", "Springfield, IL 62702", QStringLiteral("A-%1").arg(i), "1200.00",
                            "-0-", "15250.75", "1500.00", "300.00", "IL", "123-4567", "15250.75"});
  return job;
}

void renderPdf(benchmark::State &state) {
  // Built before the loop, so loading the layout and filling the rows stay out of the timing.
  const report::Job job = miscJob(1000, report::Paper(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("misc.pdf"));
  for (auto _ : state) {
    if (!report::renderPdf(job, path)) state.SkipWithError("the PDF could not be written");
  }
  // The total over all passes, which kIsRate divides by the measured time: 500 pages in 10 passes
  // count as 5,000.
  state.counters["pages/s"] = benchmark::Counter(double(report::pageCount(job)) * double(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
// 0: pre-printed paper (values only); 1: blank paper (the whole form drawn).
BENCHMARK(renderPdf)->Arg(int(report::Paper::PrePrinted))->Arg(int(report::Paper::Blank))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  // Qt picks its platform when the application object is constructed, so this comes first; a
  // platform already set is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// The print and preview runs behind the print screen's View and Print:
// the returns of every type through one job road (runplan.h), and the
// W-3, W-3c and 1096 transmittals. Returns are marked printed only when
// the job that printed them succeeded, never by a preview; the first
// failed job ends the run; every run leaves the print tables empty.
#include <QString>
#include <functional>
#include <optional>

#include "data/keys.h"
#include "data/ui/reportrunners.h"
#include "print/printbuild.h"
#include "print/runplan.h"

namespace print_ui {

class frmTaxPrint;
struct RunRequest;

// Runs one report file; true when it ran. The rows are the job's, when the
// run read them for it; otherwise the report reads its table. The real
// runners unless a test installs its own (nullptr restores them).
using ReportRunner = std::function<bool(const QString &report, print::Runner runner,
                                        const richconst::ReportChoices &choices, const report::Rows *rows)>;
void SetReportRunner(ReportRunner runner);

// Installs the runs behind hooks().run; printer answers the tax-form
// printer's name at the moment of a run.
void InstallPrintRuns(std::function<std::optional<QString>()> printer);

// A run of returns of one type: its jobs built, run and marked one after
// the other (what View and Print of a return type do).
struct ReturnRun {
  QString form;
  PayerId payer = 0;
  std::vector<print::ReturnKey> keys;  // chosen keys, then the filler keys
  print::RunChoices choices;
  richconst::ReportChoices report;      // offsets before the preview's lift
  print::ClosingChoice closing;
};
// False when the run stopped with nothing marked printed (it was refused,
// cancelled or could not print: the user was told why).
bool RunReturnJobs(const ReturnRun &run);

// The run of a View or Print request on the screen's current choices;
// false as RunReturnJobs is.
bool RunRequested(frmTaxPrint &screen, const RunRequest &request);

}  // namespace print_ui

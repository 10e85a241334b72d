#pragma once
// The jobs of a print or preview run of returns: which report files run,
// on which runner, over which keys, in which order. One plan for every
// return type, driven by the table of the types' differences (copies they
// know, keys a print job holds, report file names and their quirks). The
// plan is pure; the print screen's run executes it (ui/printruns.h).
#include <QString>
#include <vector>

#include "print/printbuild.h"

namespace print {

// The runner a job goes to: the preview window, the printer with the
// alignment offsets (pre-printed forms and every Copy A), or the printer
// without them (blank paper).
enum class Runner { Preview, PrePrinted, Plain };

// The W-2 sheet layouts of the print screen.
enum class SheetLayout { TwoUp, ThreeUp, FourHorizontal, FourBox, None };

struct RunForm {
  QString code;  // the form code: "1099MISC"
  // Report file names with %1 for the copy ("a", "b", "1"...) on
  // pre-printed and on blank paper.
  QString prePattern, blankPattern;
  int perJob = 2;     // keys per print job
  QString copies;     // the copies the type prints, in run order ("ABC12")
  bool combined = false;  // the "B & 2 (w. Instructions)" sheet (blank paper)
  // Pre-printed copies that print (or preview) on another copy's file:
  // pairs of characters, copy then the file's copy ("1C2C").
  QString preAs, previewPreAs;
  // Copy A on blank paper has its own blank file (W-2c); otherwise Copy A
  // always prints its pre-printed file with the offsets.
  bool blankCopyA = false;
  bool w2 = false;        // the W-2 layouts and their multi-form sheets
  bool perKey = false;    // one job per key, the copies of a key together (W-2c)
  // The copies that go to the recipient, as the type's sheet names their
  // readers: only these may show the TIN truncated.
  QString recipientCopies;
};

// The W-3c's report files, pre-printed and blank paper.
inline const QString kW3CPreReport = QStringLiteral("rptw3corr_pre.rpt");
inline const QString kW3CBlankReport = QStringLiteral("rptw3corr_laser.rpt");

// The 26 types and 1099-H's absence: null for a code without a run
// (transmittals, 1099-H).
const RunForm *FindRunForm(const QString &code);
const std::vector<RunForm> &RunForms();

// What the print screen's boxes say for the run.
struct RunChoices {
  bool preview = false;
  bool blankPaper = false;
  SheetLayout layout = SheetLayout::None;
  QString copies;          // the ticked copies among "ABCD12"
  bool combined = false;   // "B & 2 (w. Instructions)" ticked (and shown)
  bool irsApproval = false;
  bool secondForm = false; // "Print on second form"
  // "Show only the last 4 digits of SSN on recipient's copy?" answered Yes.
  bool recipientTinLast4 = false;
};

struct PlannedJob {
  QString report;
  Runner runner = Runner::Preview;
  std::vector<ReturnKey> keys;  // chosen keys and filler keys, in order
  // A blank filler row comes first, so that the one return prints on the
  // second form of the sheet.
  bool blankFirst = false;
  // The job's TINs print truncated: every form of it is a copy for the
  // recipient (whatever file it prints on) and the user asked for that.
  bool truncatesTin = false;
};

// The jobs in the order they run. Print: per ticked copy in order, the
// keys perJob at a time (W-2 3-up and 4-up and W-2c: per key, the copies
// of the key together; "B & 2" alone: one job per key). Preview: one job
// per ticked copy holding every key.
std::vector<PlannedJob> PlanJobs(const RunForm &form, const RunChoices &choices, const std::vector<ReturnKey> &keys);

}  // namespace print

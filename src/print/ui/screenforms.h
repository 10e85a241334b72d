#pragma once
// The return types of the print screen: what choosing each one sets up on
// the screen (copies, layouts, alignment list, SSN question, e-file checks)
// and the instructions it opens. Facts of the types themselves (tables,
// print tables, e-file) come from the form and print tables.
#include <QString>
#include <vector>

#include "forms/table/printfacts.h"
#include "print/alignment.h"

namespace print_ui {

// The frame of a type's option, the layout its choice leaves and whether
// Copy D stays enabled: the entry's print facts.
using FormGroup = formtable::PrintGroup;
using LayoutChoice = formtable::PrintLayout;
using CopyD = formtable::PrintCopyD;

struct ScreenForm {
  QString code;         // "1099MISC"
  QString entry;        // the form list's entry "1099-MISC"; empty when not listed (1099-H)
  QString displayName;  // what messages call it: "1099-MISC", "W2"
  FormGroup group = FormGroup::Other;
  print::LineRange lines = print::LineRange::None;
  bool ssnQuestion = false;  // "Show only the last 4 digits of SSN on recipient's copy?"
  bool twoUpAtOnce = false;  // 2-up selected, 3-up disabled before the copies
  LayoutChoice layout = LayoutChoice::ThreeUp;
  bool copies12 = false;
  CopyD copyD = CopyD::Disabled;
  bool hideSecondForm = false;  // "Print on second form" hidden at the end of the choice
  // "Print on second form" is offered for one return picked on a 2-up
  // pre-printed sheet (for all but the W-2 only while the 1096 box is
  // unticked).
  bool secondFormChoice = false;
  bool efiled = false;          // the program e-files it: Copy A is checked against the e-file marks
  int perSheet = 3;             // forms on one pre-printed sheet
  QString instructions;         // the instructions document; empty: by copy or none
};

// The 28 entries of the form list in their order, then 1099-H.
const std::vector<ScreenForm> &ScreenForms();
const ScreenForm *FindScreenForm(const QString &code);

// The instructions document of a type for the copies and W-2 layout
// chosen; message is set instead when a copy must be chosen first.
struct Instructions {
  QString file;
  QString message;
};
enum class W2Layout { TwoUp, ThreeUp, FourHorizontal, FourBox, None };
Instructions InstructionsFor(const QString &code, bool copyB, bool copyC, W2Layout layout);

}  // namespace print_ui

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-H: a table kept in step with payer and payee changes; the
// program offers no screen for it.
Entry F1099H() {
  Entry f = Return("1099H", "1099-H", "", EFile::None, "99H");
  f.tableOnly = true;
  // Its print table is emptied with the others; nothing fills it.
  f.printTable = L("Print99H");
  // No menu item; its instructions option has no document.
  f.instructionsOption = L("opt1099H");
  f.instructionsPlace = {L("1099-H"), -1, 0};
  f.box1096 = 71;
  f.box1096Name = L("txt1099H");
  // What its printing does that another type's does not.
  f.print.lines = AlignLines::None;
  f.print.ssnQuestion = false;
  f.print.instructions = L("1099h.pdf");
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-A, Acquisition or Abandonment of Secured Property.
Entry F1099A() {
  Entry f = PrReturn("1099A", "1099-A", "1099A form for the same borrower?", EFile::None, "99A", "Print99A",
                     "BALANCE MARKET");
  f.displayDate = true;
  f.restoreColumns << Split("DESC1 DESC2 DESC3");
  f.escapeColumns = f.restoreColumns;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099A");
  f.menuTip.lead = L("Use Form 1099-A, Acquisition or Abandonment of Secured Property,");
  f.menuTip.body = L("for each borrower if you lend money in connection with your trade or business and, in full or "
                     "partial satisfaction of the debt, you acquire an interest in property that is security for "
                     "the debt, or you have reason to know that that the property has been abandoned. You need not "
                     "be in the business of lending money to be subject to this reporting requirement.");
  f.instructionsOption = L("opt1099AC");
  f.instructionsFile = L("i1099a and 1099c.pdf");
  f.box1096 = 80;
  return f;
}

}  // namespace formtable::entries

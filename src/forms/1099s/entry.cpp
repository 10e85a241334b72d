#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-S, Proceeds From Real Estate Transactions.
Entry F1099S() {
  Entry f = PrReturn("1099S", "1099-S", "1099S form for the same recipient?", EFile::IRS, "99S", "Print99S",
                     "GROSS_PROC REAL_TAX");
  f.displayDate = f.clearTax = true;
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.restoreColumns << Split("TXT_NOTE1 TXT_NOTE2 TXT_NOTE3 TXT_NOTE4");
  f.escapeColumns = f.restoreColumns;
  f.propagation.w2Street = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099S");
  f.menuTip.lead = L("Use Form 1099-S, Proceed from Real Estate Transactions,");
  f.menuTip.body = L("to report sale or exchange transaction for money, indebtedness, property, or services of any "
                     "present or future ownership interest in any improved or unimproved land, permanent "
                     "structures, residential, commercial, industrial building, stock in a cooperative housing "
                     "corporation or non-contingent interest in standing timber.");
  f.toolButton = {L("cmd1099S"), L("1099S"), L("1099-S Tax Form")};
  f.instructionsOption = L("opt1099S");
  f.instructionsFile = L("i1099s.pdf");
  f.box1096 = 75;
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-C, Cancellation of Debt: the creditor (C_) and the debtor (D_).
Entry F1099C() {
  Entry f = PrReturn("1099C", "1099-C", "1099C form for the same debtor?", EFile::IRS, "99C", "Print99C",
                     "DEBTAMT INTEREST FAIRMARKET");
  f.displayDate = true;
  Reshape(f, PrefixShape("C_", "D_"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099C");
  f.menuTip.lead = L("Use Form 1099-C, Cancellation of Debt,");
  f.menuTip.body = L("for each debtor for whom a debt owed, is $600 or more if the debtor is an individual, "
                     "corporation, partnership, trust, estate, association, or company. Form 1099-C must be filed "
                     "regardless of whether the debtor is required to report the debt as income.");
  f.instructionsOption = L("opt1099AC");
  f.instructionsFile = L("i1099a and 1099c.pdf");
  f.box1096 = 85;
  return f;
}

}  // namespace formtable::entries

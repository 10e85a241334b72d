#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-R, Distributions From Pensions, Annuities, Retirement, IRAs,
// Insurance Contracts, etc.; the street is R_ADDR1.
Entry F1099R() {
  Entry f = PrReturn("1099R", "1099-R", "1099R form for the same recipient?", EFile::IRS, "99R", "Print99R",
                     "TXTGROSSDIST TXT2a TXT3 TXTFEDTAX TXT5 TXT6 TXT8 TXT9b TXT10_1 TXT10_2 TXT12_1 TXT12_2 "
                     "TXT13_1 TXT13_2 TXT15_1 TXT15_2 BLANK2");
  f.setStateID = true;
  f.shape.streets = {L("R_ADDR1")};
  Reshape(f, f.shape);
  f.restoreColumns << Split("Blank1 Blank2");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.stateLines = {{L("TXTSTATE_1"), L("TXTSTATELN_1")}, {L("TXTSTATE_2"), L("TXTSTATELN_2")}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099R");
  f.menuTip.lead = L("Use Form 1099-R, Distributions From Pensions, Annuities, Retirement or Profit-Sharing Plans, "
                     "IRAs, Insurance Contracts, etc.,");
  f.menuTip.body = L("for each person to whom you have made a designated distribution or are treated as having made "
                     "a distribution of $10 or more from profit-sharing or retirement plans, any individual "
                     "retirement arrangements (IRAs), annuities, pensions, insurance contracts, survivor income "
                     "benefit plans, permanent and total disability payments under life insurance contracts, "
                     "charitable gift annuities, etc.");
  f.toolButton = {L("cmd1099R"), L("1099R"), L("1099-R Tax Form")};
  f.instructionsOption = L("opt1099R");
  f.instructionsFile = L("i1099r and 5498.pdf");
  f.box1096 = 98;
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-DIV, Dividends and Distributions.
Entry F1099DIV() {
  Entry f = PrReturn("1099DIV", "1099-DIV", "1099DIV form for the same recipient?", EFile::IRS, "99DIV",
                     "Print99DIV",
                     "ORD_DIV QUA_DIV CAP_GAIN FEDTX_WH NONTX_DST FORG_TXPD EXPENSES CASH NONCASH GAIN_28RT "
                     "UNS_12GN SECT_12GN EXEMPT_INT BOND_INT STATETAX STATETAX2");
  f.restoreColumns << L("FORUS_POS");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.stateLines = {{L("STATE"), L("STATEID")}, {L("STATE2"), L("STATEID2")}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099DIV");
  f.menuTip.lead = L("Use Form 1099-DIV, Dividends and Distributions,");
  f.menuTip.body = L("to report dividends and distributions for each person to whom you have paid dividends or "
                     "withheld any federal income tax on dividends, or paid $600 or more as part of liquidation.");
  f.toolButton = {L("cmdDIV"), L("DIV"), L("1099-DIV Tax Form")};
  f.instructionsOption = L("opt1099DIV");
  f.instructionsFile = L("i1099div.pdf");
  f.box1096 = 91;
  return f;
}

}  // namespace formtable::entries

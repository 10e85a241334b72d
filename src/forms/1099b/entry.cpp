#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-B, Proceeds From Broker and Barter Exchange Transactions.
Entry F1099B() {
  Entry f = PrReturn("1099B", "1099-B", "1099B form for the same recipient?", EFile::IRS, "99B", "Print99B",
                     "BOX1D BOX1E BOX1G BOX4 BOX8 BOX9 BOX10 BOX11 BOX13 BOX16_1 BOX16_2");
  f.totals.tinColumn = L("R_SSN");
  f.restoreColumns << Split("BOX8A BOX8B");  // the escape pass walks the ten only
  f.totals.closing = {AcctFill(f.printTable)};
  f.stateLines = {{L("BOX14_1"), L("BOX15_1")}, {L("BOX14_2"), L("BOX15_2")}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099B");
  f.menuTip.lead = L("Use Form 1099-B, Proceeds From Broker and Barter Exchange Transactions,");
  f.menuTip.body = L("to report for each person for whom the broker has sold stocks, bonds, commodities, regulated "
                     "futures contracts, foreign currency contracts forward contracts, debt instruments, etc.");
  f.toolButton = {L("cmd1099B"), L("1099B"), L("1099-B Form")};
  f.instructionsOption = L("opt1099B");
  f.instructionsFile = L("i1099b.pdf");
  f.box1096 = 79;
  return f;
}

}  // namespace formtable::entries

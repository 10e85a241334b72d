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
  return f;
}

}  // namespace formtable::entries

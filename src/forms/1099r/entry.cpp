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
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-OID, Original Issue Discount. The print run reads Print99OID
// through the saved query TempPrint99OID; the totals row goes into the table
// itself.
Entry F1099OID() {
  Entry f = PrReturn("1099OID", "1099-OID", "1099OID form for the same recipient?", EFile::None, "99OID",
                     "Print99OID",
                     "ORIGINAL_ISSUE OTHER_INTEREST PENALTY FEDTAX DISCOUNT EXPENSES MARKET_DISC ACQUISITION "
                     "STATETAX STATETAX2");
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.totalsLabel = L("Create TempPrint99OID");
  f.stateLines = {{L("STATE"), L("STATEID")}, {L("STATE2"), L("STATEID2")}};
  return f;
}

}  // namespace formtable::entries

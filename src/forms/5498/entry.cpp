#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498, IRA Contribution Information.
Entry F5498() {
  Entry f = PrReturn("5498", "5498", "5498 form for the same participant?", EFile::None, "54", "Print5498",
                     "IRA_CONTRI ROLLOVER ROTHAMT Re_Contrib MARKET INSURANCE SEP_CONTRI SIMPLE_CONTRI "
                     "ROTH_CONTRI RMDAMOUNT TXT13A TXT14A TXT15A");
  f.printedReset = PrintedReset::AllOfPayee;
  f.displayDate = true;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.propagation.fedIdTable = L("1099Q");
  return f;
}

}  // namespace formtable::entries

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
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form5498;
  f.menuItem = L("mnu5498");
  f.menuTip.lead = L("Use Form 5498, IRA Contribution Information,");
  f.menuTip.body = L("with the IRS by June 1, 2015, for each person for whom in 2014 you maintained any individual "
                     "retirement arrangement (IRA), including a deemed IRA under section 408(q).");
  f.instructionsOption = L("opt5498");
  f.instructionsFile = L("i1099r and 5498.pdf");
  f.box1096 = 28;
  return f;
}

}  // namespace formtable::entries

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
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099OID");
  f.menuTip.lead = L("Use Form 1099-OID, Original Issue Discount,");
  f.menuTip.body = L("if the original issue discount (OID) includible in gross income is at least $10 and you are "
                     "any of the following: \n*  An issuer with any bond outstanding or other evidence of "
                     "indebtedness in registered or bearer form issued with OID;\n*  An issuer of a certificate of "
                     "deposit (CD) made, purchased, or renewed after 1970 if the CD has OID and a term of more than "
                     "1 year (see Caution, later);\n*  A financial institution having other deposit arrangements, "
                     "such as time deposits or bonus-savings plans, if the arrangements have OID and a term of more "
                     "than 1 year;\n*  A broker or other middleman holding an OID obligation, including CDs, as "
                     "nominee for the actual owner;\n*  A trustee or middleman of a widely held fixed investment "
                     "trust (WHFIT) or widely held mortgage trust (WHMT); or\n*  A real estate mortgage investment "
                     "conduit (REMIC), a holder of an ownership interest in a financial asset securitization "
                     "investment trust (FASIT), or an issuer of a collateralized debt obligation (CDO).\nAlso, file "
                     "Form 1099-OID for any person for whom you withheld and paid any foreign tax on OID or from "
                     "whom you withheld (and did not refund) any federal income tax under the backup withholding "
                     "rules even if the amount of the OID is less than $10. ");
  f.instructionsOption = L("opt1099OID");
  f.instructionsFile = L("i1099int.pdf");
  f.box1096 = 96;
  return f;
}

}  // namespace formtable::entries

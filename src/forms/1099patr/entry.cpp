#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-PATR, Taxable Distributions Received From Cooperatives.
Entry F1099PATR() {
  Entry f = PrReturn("1099PATR", "1099-PATR", "1099PATR form for the same recipient?", EFile::None, "99PATR",
                     "Print99PATR",
                     "DIVIDENDS DISTRIBUTIONS ALLOC FEDTAX REDEMPTION BLANKBOX INVESTMENT WORKCRED AMTADJUST "
                     "BLANKLINE");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099PATR");
  f.menuTip.lead = L("Use Form 1099-PATR, Taxable Distributions Received From Cooperatives,");
  f.menuTip.body = L("for each person to whom the cooperative has paid at least $10 in patronage dividends and "
                     "other distributions described in section 6044(b) or from whom you withheld any federal income "
                     "tax under the backup withholding rules regardless of the amount of the payment. A cooperative "
                     "determined to be primarily engaged in the retail sale of goods or services that are generally "
                     "for personal, living, or family use of the members may ask for and receive exemption from "
                     "filing Form 1099-PATR. See Form 3491, Consumer Cooperative Exemption Application, for "
                     "information about how to apply for this exemption. Report dividends paid on a cooperative's "
                     "capital stock on Form 1099-DIV, Dividends and Distributions.");
  f.instructionsOption = L("opt1099PATR");
  f.instructionsFile = L("i1099patr.pdf");
  f.box1096 = 97;
  return f;
}

}  // namespace formtable::entries

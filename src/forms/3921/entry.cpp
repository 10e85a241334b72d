#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3921, Exercise of an Incentive Stock Option Under Section 422(b).
Entry F3921() {
  Entry f = StockTransfer("3921", "BOX5", "3922");
  f.restoreColumns << Split("BOX6_1 BOX6_2 BOX6_3 BOX6_4");
  f.escapeColumns = f.restoreColumns;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::StockOption;
  f.menuItem = L("mnu3921");
  f.menuTip.lead = L("Use Form 3921, Exercise of an Incentive Stock Option under Section 422(b),");
  f.menuTip.body = L("for every corporation which in any calendar year transfers to any person a share of stock "
                     "pursuant to that person's exercise of an incentive stock option described in section 422(b).");
  f.instructionsOption = L("opt3921");
  f.instructionsFile = L("i3921 and 3922.pdf");
  f.box1096 = 25;
  f.individuals1096 = true;
  f.inPayeeFile = false;
  return f;
}

}  // namespace formtable::entries

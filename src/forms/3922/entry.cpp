#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3922, Transfer of Stock Acquired Through an Employee Stock Purchase
// Plan Under Section 423(c).
Entry F3922() {
  Entry f = StockTransfer("3922", "BOX6", "3921");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::StockOption;
  f.menuItem = L("mnu3922");
  f.menuTip.lead = L("Use Form 3922, Transfer of Stock Acquired through an Employee Stock Purchase Plan under "
                     "Section 423(c),");
  f.menuTip.body = L("for every corporation, which in any calendar year records, or has by its agent recorded, a "
                     "transfer of the legal title of a share of stock acquired by the transferor (person who "
                     "acquires the shares pursuant to the exercise of the option) pursuant to the transferor's "
                     "exercise of an option granted under an employee stock purchase plan and described in section "
                     "423(c) (where the exercise price is less than 100% of the value of the stock on the date of "
                     "grant, or is not fixed or determinable on the date of grant).");
  f.instructionsOption = L("opt3921");
  f.instructionsFile = L("i3921 and 3922.pdf");
  f.box1096 = 26;
  f.individuals1096 = true;
  f.inPayeeFile = false;
  return f;
}

}  // namespace formtable::entries

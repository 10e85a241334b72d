#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-ESA, Coverdell ESA Contribution Information: one return per beneficiary.
Entry F5498ESA() {
  Entry f = PrReturn("5498ESA", "5498-ESA", "", EFile::None, "54ESA", "Print5498ESA", "ESA_CONTRI ROLLOVER");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.switchResetOnDelete = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form5498;
  f.menuItem = L("mnu5498ESA");
  f.menuTip.lead = L("Use Form 5498-ESA, Coverdell ESA Contribution Information,");
  f.menuTip.body = L("with the IRS by June 1, 2015, for each person for whom you maintained any Coverdell education "
                     "savings account (ESA) during 2014.");
  f.instructionsOption = L("opt5498ESA");
  f.instructionsFile = L("i5498esa.pdf");
  f.box1096 = 72;
  f.individuals1096 = true;
  return f;
}

}  // namespace formtable::entries

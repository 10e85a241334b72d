#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information:
// one return per participant.
Entry F5498MSA() {
  Entry f = PrReturn("5498MSA", "5498-SA", "", EFile::None, "54MSA", "Print5498MSA",
                     "MSA_CONTRI TOTAL_2000 TOTAL_2001 ROLLOVER MARKET");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.switchResetOnDelete = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form5498;
  f.menuItem = L("mnu5498MSA");
  f.menuTip.lead = L("Use Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information,");
  f.menuTip.body = L("with the IRS on or before June 1, 2015, for each person for whom you maintained an HSA, "
                     "Archer MSA, or Medicare Advantage MSA (MA MSA) during 2014. You are required to file if you "
                     "are the trustee or custodian of an HSA, Archer MSA, or MA MSA. A separate form is required "
                     "for each type of plan.");
  f.instructionsOption = L("optSA");
  f.instructionsFile = L("i1099sa and 5498sa.pdf");
  f.box1096 = 27;
  f.individuals1096 = true;
  return f;
}

}  // namespace formtable::entries

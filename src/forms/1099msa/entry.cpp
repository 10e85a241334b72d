#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-SA, Distributions From an HSA, Archer MSA, or Medicare Advantage MSA.
Entry F1099MSA() {
  Entry f = PrReturn("1099MSA", "1099-SA", "1099MSA form for the same recipient?", EFile::None, "99MSA",
                     "Print99MSA", "DISTRIBUTION EXCESS_EARN FMV");
  f.shape.payerName2 = false;
  Reshape(f, f.shape);
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099MSA");
  f.menuTip.lead = L("Use Form 1099-SA, Distributions From an HSA, Archer MSA, or Medicare Advantage MSA,");
  f.menuTip.body = L("to report distributions made from an HSA, Archer MSA, or Medicare Advantage MSA (MA MSA). The "
                     "distribution may have been paid directly to a medical service provider or to the account "
                     "holder. A separate return must be filed for each plan type.");
  f.instructionsOption = L("optSA");
  f.instructionsFile = L("i1099sa and 5498sa.pdf");
  f.box1096 = 94;
  return f;
}

}  // namespace formtable::entries

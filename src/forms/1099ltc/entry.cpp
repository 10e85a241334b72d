#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-LTC, Long-Term Care and Accelerated Death Benefits: the payer
// (PA_) and the policyholder (PO_).
Entry F1099LTC() {
  Entry f = PrReturn("1099LTC", "1099-LTC", "1099LTC form for the same policyholder?", EFile::None, "99LTC",
                     "Print99LTC", "GROSS_LTC DEATHPAID");
  f.displayDate = true;
  Reshape(f, PrefixShape("PA_", "PO_"));
  f.restoreColumns << Split("INS_NAME INS_NAME2 INS_ADDR INS_CITYSTATE");
  f.escapeColumns = f.restoreColumns;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("MNU1099LTC");
  f.menuTip.lead = L("Use Form 1099-LTC, Long-Term Care and Accelerated Death Benefits,");
  f.menuTip.body = L("if you pay any long-term care benefits.");
  f.instructionsOption = L("opt1099LTC");
  f.instructionsFile = L("i1099ltc.pdf");
  f.box1096 = 93;
  return f;
}

}  // namespace formtable::entries

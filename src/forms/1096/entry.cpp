#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1096, Annual Summary and Transmittal of U.S. Information Returns.
Entry F1096() {
  Entry f = Transmittal("1096", "1096", false);
  f.summarisedOn1096 = true;
  f.linkOnUnload = false;
  f.shape.payer = L("P_");  // and P_PHONE
  f.payerColumns = {L("FEDERALID"), {}, L("P_Contact"), L("P_EMAIL"), L("P_SSN"), L("P_FAX")};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Transmittal;
  f.menuItem = L("mnu1096");
  f.menuTip.body = L("Use this form to transmit paper Forms 1097, 1098, 1099, 3921, 3922, 5498, and W-2G to the IRS.");
  f.toolButton = {L("cmd1096"), L("1096"), L("1096 Tax Form")};
  f.instructionsOption = L("opt1096");
  f.instructionsFile = L("f1096.pdf");
  f.ticksInstructions = false;
  return f;
}

}  // namespace formtable::entries

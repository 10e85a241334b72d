#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-3, Transmittal of Wage and Tax Statements.
Entry W3() {
  Entry f = Transmittal("W3", "W-3", true);
  f.shape.payer = L("E_");
  f.shape.phone = false;
  f.payerColumns = {L("E_FEDID"), L("Phone"), L("CONTACT_NAME"), L("EMAIL"), {}, {}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Transmittal;
  f.menuItem = L("mnuW3");
  f.menuTip.body = L("Anyone required to file Form W-2 must file Form W-3 to transmit Copy A of Forms W-2. Make a "
                     "copy of Form W-3; keep it and Copy D (For Employer) of Forms W-2 with your records for 4 "
                     "years.");
  f.toolButton = {L("cmdW3"), L("W3"), L("W-3 Tax Form")};
  f.instructionsOption = L("optW2W3");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  return f;
}

}  // namespace formtable::entries

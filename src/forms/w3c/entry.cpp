#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-3c, Transmittal of Corrected Wage and Tax Statements.
Entry W3C() {
  Entry f = Transmittal("W3C", "W-3C", true);
  f.shape.payer = L("E_");
  f.shape.phone = false;
  f.payerColumns = {L("E_FEDIDNO"), L("Phone"), L("CONTACT"), L("EMAIL"), {}, {}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Transmittal;
  f.menuItem = L("mnuW3C");
  f.menuTip.body = L("Use this form to transmit Copy A of Form(s) W-2c, Corrected Wage and Tax Statement (Rev. "
                     "2-2009). Make a copy of Form W-3c and keep it with Copy D (For Employer) of Forms W-2c for "
                     "your records. File Form W-3c even if only one Form W-2c is being filed or if those Forms W-2c "
                     "are being filed only to correct an employee's name and social security number (SSN) or the "
                     "employer identification number (EIN). See the General Instructions for Forms W-2 and W-3 for "
                     "information on completing this form.");
  f.toolButton = {L("cmdW3C"), L("W3C"), L("W-3C Tax Form"), false};
  f.instructionsOption = L("optW2CW3C");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  return f;
}

}  // namespace formtable::entries

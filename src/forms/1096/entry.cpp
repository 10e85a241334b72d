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
  // Its boxes as the 2014 form prints them. The type boxes of line 6 are
  // the return types' own (Entry::box1096), one column each.
  constexpr Group P = Group::Payer;
  f.boxes = {
      BlockBox(L("P_NAME"), L("txtPayer"), L("FILER'S name"), Kind::Escaped, 40, P, Source::Payer),
      BlockBox(L("P_NAME2"), L("txtPayer2"), {}, Kind::Escaped, 40, P, Source::Payer2),
      BlockBox(L("P_ADDRLN1"), L("txt_E_Address"), L("Street address (including room or suite number)"),
               Kind::Escaped, 40, P, Source::Address1),
      BlockBox(L("P_ADDRLN2"), L("txt_E_Address2"), {}, Kind::Escaped, 40, P, Source::Address2),
      BlockBox(L("P_CSZ"), L("txt_E_CSZ"), L("City or town, state or province, country, and ZIP or foreign postal code"),
               Kind::Escaped, 50, P, Source::E_CSZ),
      BlockBox(L("P_CONTACT"), L("txtContact"), L("Name of person to contact"), Kind::Escaped, 40, Group::Return),
      BlockBox(L("P_PHONE"), L("txtPhone"), L("Telephone number"), Kind::Text, 15, Group::Return),
      BlockBox(L("P_EMAIL"), L("txtEmail"), L("Email address"), Kind::Text, 40, Group::Return),
      BlockBox(L("P_FAX"), L("txtFax"), L("Fax number"), Kind::Text, 15, Group::Return),
      BlockBox(L("FEDERALID"), L("txtFedID"), L("1 Employer identification number"), Kind::Text, 11, P, Source::FedID),
      BlockBox(L("P_SSN"), L("txtSSN"), L("2 Social security number"), Kind::Text, 11, P),
      BlockBox(L("totCount"), L("txtForms"), L("3 Total number of forms"), Kind::Number, 0, Group::Return),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("4 Federal income tax withheld"), false, false),
      AmountBox(L("TotalAmt"), L("txtAmount"), L("5 Total amount reported with this Form 1096"), false, false),
      MarkBox(L("CHKFINAL"), L("chkFinal"), L("If this is your final return, enter an \"X\" here")),
  };
  for (Box &b : f.boxes) b.maxLength = b.kind == Kind::Amount ? 18 : b.maxLength;
  return f;
}

}  // namespace formtable::entries

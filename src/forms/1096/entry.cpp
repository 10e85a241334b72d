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
  // Where its boxes stand on the form (twips within the page). The filer's
  // lines share one box under a caption of two lines.
  const Rect filer{720, 1560, 6120, 1200};
  SetPlaces(f.boxes, {{"P_NAME", filer, 0},
                      {"P_NAME2", filer, 1},
                      {"P_ADDRLN1", filer, 2},
                      {"P_ADDRLN2", filer, 3},
                      {"P_CSZ", filer, 4},
                      {"P_CONTACT", {720, 2760, 3600, 480}},
                      {"P_PHONE", {4320, 2760, 2520, 480}},
                      {"P_EMAIL", {720, 3240, 3600, 480}},
                      {"P_FAX", {4320, 3240, 2520, 480}},
                      {"FEDERALID", {720, 3840, 2160, 600}},
                      {"P_SSN", {2880, 3840, 1800, 600}},
                      {"totCount", {4680, 3840, 1800, 600}},
                      {"FEDTAX", {6480, 3840, 2160, 600}},
                      {"TotalAmt", {8640, 3840, 2880, 600}},
                      {"CHKFINAL", {11120, 6420, 200, 200}}});
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("P_NAME")) b.place.band = 330;
  // The printed sheet: one form to a page; line 6's cells, one per return
  // type, fourteen to a row; the title block and the signature lines.
  f.sheet.perPage = 1;
  f.sheet.typeGrid = {{720, 4760, 771, 600},
                      14,
                      {285, 320, 200, 200},
                      {{L("1097-BTC"), 50, L("W2G")}, {L("1098-C"), 78, L("1098")}, {L("1099-K"), 10, L("1099INT")}}};
  f.sheet.texts = {
      {L("Form 1096"), {720, 720, 2400, 360}, 14, true},
      {L("Department of the Treasury\nInternal Revenue Service"), {720, 1100, 2400, 400}, 6},
      {L("Annual Summary and Transmittal of\nU.S. Information Returns"), {3200, 760, 5600, 700}, 12, true},
      {L("OMB No. 1545-0108"), {9000, 720, 2520, 200}, 6},
      {L("2014"), {9000, 940, 2520, 500}, 20, true},
      {L("For Official Use Only"), {6840, 1560, 4680, 1200}, 5.5, false, true},
      {L("6 Enter an \"X\" in only one box below to indicate the type of form being filed."), {720, 4500, 10800, 220},
       7, true},
      {L("Return this entire page to the Internal Revenue Service. Photocopies are not acceptable."),
       {720, 6060, 10800, 240}, 8, true},
      {L("Under penalties of perjury, I declare that I have examined this return and accompanying documents, and, "
         "to the best of my knowledge and belief, they are true, correct, and complete."),
       {720, 6800, 10800, 480}, 7},
      {QStringLiteral("Signature \u25BA"), {720, 7500, 1300, 240}, 8, true},
      {QStringLiteral("Title \u25BA"), {6200, 7500, 700, 240}, 8, true},
      {QStringLiteral("Date \u25BA"), {9500, 7500, 700, 240}, 8, true}};
  return f;
}

}  // namespace formtable::entries

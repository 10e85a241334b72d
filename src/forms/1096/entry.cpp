#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1096, Annual Summary and Transmittal of U.S. Information Returns.
Entry F1096() {
  Entry f = Transmittal("1096", "1096", false);
  f.summarisedOn1096 = true;
  f.shape.payer = L("P_");  // and P_PHONE
  f.payerColumns = {L("FEDERALID"), {}, L("P_Contact"), L("P_EMAIL"), L("P_SSN"), L("P_FAX"), {}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Transmittal;
  f.menuItem = L("mnu1096");
  f.menuTip.body = L("Use this form to transmit paper Forms 1097, 1098, 1099, 3921, 3922, 5498, and W-2G to the IRS.");
  f.toolButton = {L("cmd1096"), L("1096"), L("1096 Tax Form")};
  f.instructionsOption = L("opt1096");
  f.instructionsFile = L("f1096.pdf");
  f.instructionsPlace = {L("1096"), 2, 1};
  f.ticksInstructions = false;
  // Its boxes as the 2014 form prints them. The type boxes of line 6 are
  // the return types' own (Entry::box1096), one column each.
  constexpr Group P = Group::Payer;
  const Rect name{1014, 1918, 6328, 709}, street{1014, 2627, 6328, 719};
  f.boxes = {
      BlockBox(L("P_NAME"), L("txtPayer"), L("FILER'S name"), Kind::Escaped, 40, P, Source::Payer).At(name),
      BlockBox(L("P_NAME2"), L("txtPayer2"), {}, Kind::Escaped, 40, P, Source::Payer2).At(name, 1),
      BlockBox(L("P_ADDRLN1"), L("txt_E_Address"), L("Street address (including room or suite number)"),
               Kind::Escaped, 40, P, Source::Address1).At(street),
      BlockBox(L("P_ADDRLN2"), L("txt_E_Address2"), {}, Kind::Escaped, 40, P, Source::Address2).At(street, 1),
      BlockBox(L("P_CSZ"), L("txt_E_CSZ"), L("City or town, state or province, country, and ZIP or foreign postal code"),
               Kind::Escaped, 50, P, Source::E_CSZ).At({1014, 3346, 6328, 489}),
      BlockBox(L("P_CONTACT"), L("txtContact"), L("Name of person to contact"), Kind::Escaped, 40, Group::Return)
          .At({1014, 3835, 4027, 479}).NameLine(),
      BlockBox(L("P_PHONE"), L("txtPhone"), L("Telephone number"), Kind::Text, 15, Group::Return)
          .At({5041, 3835, 3020, 479}),
      BlockBox(L("P_EMAIL"), L("txtEmail"), L("Email address"), Kind::Text, 40, Group::Return)
          .At({1014, 4315, 4027, 479}),
      BlockBox(L("P_FAX"), L("txtFax"), L("Fax number"), Kind::Text, 15, Group::Return).At({5041, 4315, 3020, 479}),
      BlockBox(L("FEDERALID"), L("txtFedID"), L("1 Employer identification number"), Kind::Text, 11, P, Source::FedID)
          .At({1014, 4794, 2014, 479}),
      BlockBox(L("P_SSN"), L("txtSSN"), L("2 Social security number"), Kind::Text, 11, P).At({3028, 4794, 2013, 479}),
      BlockBox(L("totCount"), L("txtForms"), L("3 Total number of forms"), Kind::Number, 0, Group::Return)
          .At({5041, 4794, 1726, 479}),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("4 Federal income tax withheld"), false, false)
          .At({6767, 4794, 2014, 479}),
      AmountBox(L("TotalAmt"), L("txtAmount"), L("5 Total amount reported with this Form 1096"), false, false)
          .At({8781, 4794, 2733, 479}),
      MarkBox(L("CHKFINAL"), L("chkFinal"), L("If this is your final return, enter an \"X\" here"))
          .At({11066, 5313, 160, 160}),
  };
  for (Box &b : f.boxes) b.maxLength = b.kind == Kind::Amount ? 18 : b.maxLength;
  // Where its boxes stand on the 2014 form (twips within the page),
  // measured on the official form: the filer's name, street and city lines
  // each under their own caption in one ruled block.
  // The printed sheet: one form to a page; line 6's cells, one per return
  // type, eighteen to the first row (the last one wider) and ten to the
  // second; the title block and the signature lines.
  f.sheet.perPage = 1;
  f.sheet.captionBand = 200;
  f.sheet.typeGrid = {{1014, 5513, 575, 959},
                      18,
                      {176, 599, 240, 240},
                      11513,
                      Split("W-2G 1097-BTC 1098 1098-C 1098-E 1098-T 1099-A 1099-B 1099-C 1099-CAP 1099-DIV 1099-G "
                            "1099-H 1099-INT 1099-K 1099-LTC 1099-MISC 1099-OID 1099-PATR 1099-Q 1099-R 1099-S "
                            "1099-SA 3921 3922 5498 5498-ESA 5498-SA"),
                      {{L("1097-BTC"), 50, L("1097BTC")}, {L("1098-C"), 78, L("1098C"), true, true}, {L("1099-K"), 10, {}}}};
  f.sheet.texts = {
      {L("Form"), {1048, 1150, 380, 200}, 7},
      {L("1096"), {1420, 940, 1100, 440}, 14, true},
      {L("Department of the Treasury\nInternal Revenue Service"), {1048, 1560, 1700, 340}, 6},
      {L("Annual Summary and Transmittal of\nU.S. Information Returns"), {4174, 1060, 4469, 850}, 12, true},
      {L("OMB No. 1545-0108"), {10150, 970, 1300, 180}, 6},
      {L("2014"), {10240, 1220, 1120, 540}, 20, true},
      {L("For Official Use Only"), {7342, 1918, 4171, 2876}, 5.5, false, true},
      {L("6 Enter an \"X\" in only one box below to indicate the type of form being filed."), {1014, 5273, 5753, 240},
       6.5, true},
      {L("Return this entire page to the Internal Revenue Service. Photocopies are not acceptable."),
       {1008, 7514, 9269, 262}, 8, true},
      {L("Under penalties of perjury, I declare that I have examined this return and accompanying documents, and, "
         "to the best of my knowledge and belief, they are true, correct, and complete."),
       {1008, 7960, 10500, 360}, 7},
      {QStringLiteral("Signature \u25BA"), {1008, 8900, 1300, 220}, 8, true},
      {QStringLiteral("Title \u25BA"), {7056, 8900, 700, 220}, 8, true},
      {QStringLiteral("Date \u25BA"), {9504, 8900, 700, 220}, 8, true}};
  // The 1096 is printed from the print screen's 1096 box, not from its list.
  f.print.onScreen = false;
  return f;
}

}  // namespace formtable::entries

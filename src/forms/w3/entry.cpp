#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-3's boxes, in the order the 2014 form prints them, each row with
// where it stands on the form (twips within the page, which holds one
// form), measured on the official form. Boxes 9 and 12b are shaded:
// nothing is printed there.
std::vector<Box> W3Boxes() {
  constexpr Group P = Group::Payer;
  std::vector<Box> b = {
      BlockBox(L("CTRL_NO"), L("txtControl"), L("a Control number"), Kind::Text, 11, Group::Return)
          .At({1949, 720, 2371, 480}),
  };
  // The kinds of payer, each square in the kinds' ruled cell, and the
  // kinds of employer in theirs; the sick-pay mark alone in its cell.
  Add(b, KindMarks({{"941_CHKBX", "txt941", {2448, 1440, 200, 200}},
                    {"MIL_CHKBX", "txtMilitary", {3168, 1440, 200, 200}},
                    {"943_CHKBX", "txt943", {3888, 1440, 200, 200}},
                    {"944_CHKBX", "txt944", {4608, 1440, 200, 200}},
                    {"CT1_CHKBX", "txtCT1", {2448, 1920, 200, 200}},
                    {"942_CHKBX", "txtHouseHold", {3168, 1920, 200, 200}},
                    {"MDGVT_CHKBX", "txtMedicare", {3888, 1920, 200, 200}},
                    {"NONEAPPLY", "txtNoneApply", {7344, 1440, 200, 200}},
                    {"501cNonGovt", "txt501cNonGovt", {8352, 1440, 200, 200}},
                    {"StateNon501c", "txtStateNon501c", {7344, 1920, 200, 200}},
                    {"State501c", "txtState501c", {8352, 1920, 200, 200}},
                    {"FederalGovt", "txtFederalGovt", {9504, 1920, 200, 200}}},
                   {720, 1200, 4608, 960}, {5328, 1200, 5040, 960},
                   {"SICK_CHKBX", "txtSickPayCheck", {10800, 1920, 200, 200}}, {10368, 1200, 1152, 960}));
  const Rect name{720, 3120, 4608, 480}, address{720, 3600, 4608, 1440};
  Add(b, {
      BlockBox(L("TOT_FORMS"), L("txtC"), L("c Total number of Forms W-2"), Kind::Number, 0, Group::Return)
          .At({720, 2160, 2304, 480}),
      BlockBox(L("ESTAB_NUM"), L("txtD"), L("d Establishment number"), Kind::Text, 25, Group::Return)
          .At({3024, 2160, 2304, 480}),
      BlockBox(L("E_FEDID"), L("txtE"), L("e Employer identification number (EIN)"), Kind::Text, 11, P, Source::FedID)
          .At({720, 2640, 4608, 480}),
      BlockBox(L("E_NAME"), L("Label66"), L("f Employer's name"), Kind::Escaped, 0, P, Source::Payer).At(name),
      // The employer's name takes box f's one line, in the type of the other
      // boxes; its second line opens the address box g, whose caption
      // stands at its foot.
      BlockBox(L("E_NAME2"), L("txtComp2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(address).CaptionBelow(),
      BlockBox(L("E_ADDRLN1"), L("Label67"), L("g Employer's address and ZIP code"), Kind::Escaped, 0, P,
               Source::Address1).At(address, 1).CaptionBelow(),
      BlockBox(L("E_ADDRLN2"), L("Label68"), {}, Kind::Escaped, 0, P, Source::Address2).At(address, 2).CaptionBelow(),
      BlockBox(L("E_CSZ"), L("Label69"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(address, 3).CaptionBelow(),
      BlockBox(L("OTHER_EIN"), L("txtH"), L("h Other EIN used this year"), Kind::Text, 11, Group::Return)
          .At({720, 5040, 4608, 480}),
  });
  // The amounts and the W-2 column each sums. Box 9 is shaded and has no
  // place on the form, but still sums its W-2 column; box 12b is shaded
  // too. Deferred compensation, HIRE wages, sick pay tax and the state
  // line are worked out otherwise.
  Add(b, {
      AmountBox(L("WAGES"), L("txt1"), L("1 Wages, tips, other compensation"), false, false).W2Sum("WAGES")
          .At({5328, 2160, 3096, 480}),
      AmountBox(L("FEDTX_WH"), L("txt2"), L("2 Federal income tax withheld"), false, false).W2Sum("FEDTX_WH")
          .At({8424, 2160, 3096, 480}),
      AmountBox(L("SS_WAGES"), L("txt3"), L("3 Social security wages"), false, false).W2Sum("SS_WAGES")
          .At({5328, 2640, 3096, 480}),
      AmountBox(L("SSTX_WH"), L("txt4"), L("4 Social security tax withheld"), false, false).W2Sum("SSTX_WH")
          .At({8424, 2640, 3096, 480}),
      AmountBox(L("MED_WAGES"), L("txt5"), L("5 Medicare wages and tips"), false, false).W2Sum("MED_WAGES")
          .At({5328, 3120, 3096, 480}),
      AmountBox(L("MEDTX_WH"), L("txt6"), L("6 Medicare tax withheld"), false, false).W2Sum("MEDTX_WH")
          .At({8424, 3120, 3096, 480}),
      AmountBox(L("SS_TIPS"), L("txt7"), L("7 Social security tips"), false, false).W2Sum("SS_TIPS")
          .At({5328, 3600, 3096, 480}),
      AmountBox(L("ALLOC_TPS"), L("txt8"), L("8 Allocated tips"), false, false).W2Sum("ALLOC_TIPS")
          .At({8424, 3600, 3096, 480}),
      AmountBox(L("ADV_EIC"), L("txt9"), L("9"), false, false).W2Sum("ADV_EIC"),
      AmountBox(L("DEP_BENF"), L("txt10"), L("10 Dependent care benefits"), false, false).W2Sum("DEP_BENF")
          .At({8424, 4080, 3096, 480}),
      AmountBox(L("NON_PLAN"), L("txt11"), L("11 Nonqualified plans"), false, false).W2Sum("NON_AMT")
          .At({5328, 4560, 3096, 480}),
      AmountBox(L("DEF_COMP"), L("txt12a"), L("12a Deferred compensation"), false, false)
          .At({8424, 4560, 3096, 480}),
      AmountBox(L("HIRE_WAGE"), L("txt12b"), L("12b"), false, false),
  });
  Add(b, {
      BlockBox(L("BOX13"), L("txt13"), L("13 For third-party sick pay use only"), Kind::Text, 30, Group::Return)
          .At({5328, 5040, 3096, 480}),
      AmountBox(L("SICKPAYTX"), L("txt14"), L("14 Income tax withheld by payer of third-party sick pay"), false,
                false).At({5328, 5520, 6192, 480}),
      CodeBox(L("STATE_1"), L("txtState"), L("15 State"), 2, Keys::Letters, true, 1).At({720, 5520, 864, 480}),
      CodeBox(L("STATE_LN1"), L("txtStateID"), L("Employer's state ID number"), 30, Keys::Any, false, 1)
          .At({1584, 5520, 3744, 480}),
      AmountBox(L("STATEWAGE"), L("txt16"), L("16 State wages, tips, etc."), false, false, 1)
          .At({720, 6000, 2304, 480}),
      AmountBox(L("STATETAX"), L("txt17"), L("17 State income tax"), false, false, 1).At({3024, 6000, 2304, 480}),
      AmountBox(L("LOCALWAGE"), L("txt18"), L("18 Local wages, tips, etc."), false, false, 1)
          .At({5328, 6000, 3096, 480}),
      AmountBox(L("LOCALTAX"), L("txt19"), L("19 Local income tax"), false, false, 1).At({8424, 6000, 3096, 480}),
      BlockBox(L("CONTACT_NAME"), L("txtContact"), L("Employer's contact person"), Kind::Escaped, 40, Group::Return)
          .At({720, 6480, 4608, 480}).NameLine(),
      BlockBox(L("PHONE"), L("txtPhone"), L("Employer's telephone number"), Kind::Text, 15, Group::Return)
          .At({5328, 6480, 3096, 480}),
      BlockBox(L("FAX"), L("txtFax"), L("Employer's fax number"), Kind::Text, 15, Group::Return)
          .At({5328, 6960, 3096, 480}),
      BlockBox(L("EMAIL"), L("txtEmail"), L("Employer's email address"), Kind::Text, 40, Group::Return)
          .At({720, 6960, 4608, 480}),
  });
  return b;
}

}  // namespace

// Form W-3, Transmittal of Wage and Tax Statements.
Entry W3() {
  Entry f = Transmittal("W3", "W-3", true);
  f.shape.payer = L("E_");
  f.shape.phone = false;
  f.payerColumns = {L("E_FEDID"), L("Phone"), L("CONTACT_NAME"), L("EMAIL"), {}, L("FAX"), L("ESTAB_NUM")};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Transmittal;
  f.menuItem = L("mnuW3");
  f.menuTip.body = L("Anyone required to file Form W-2 must file Form W-3 to transmit Copy A of Forms W-2. Make a "
                     "copy of Form W-3; keep it and Copy D (For Employer) of Forms W-2 with your records for 4 "
                     "years.");
  f.toolButton = {L("cmdW3"), L("W3"), L("W-3 Tax Form")};
  f.instructionsOption = L("optW2W3");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  f.boxes = W3Boxes();
  // The printed sheet: one form to a page, no copies; its title block, the
  // cells that hold no value and the signature lines.
  f.sheet.perPage = 1;
  f.sheet.captionBand = 180;
  f.sheet.texts = {{L("33333"), {972, 860, 720, 226}, 9, true},
                   {QStringLiteral("For Official Use Only \u25BA"), {4320, 720, 7200, 480}, 5.5, false, true},
                   {L("OMB No. 1545-0008"), {4420, 1006, 1320, 180}, 6},
                   {L("b Kind of Payer (Check one)"), {760, 1215, 1380, 400}, 5.5},
                   {L("Kind of Employer (Check one)"), {5368, 1215, 1640, 400}, 5.5},
                   {L("9"), {5328, 4080, 3096, 480}, 5.5, false, true},
                   {L("12b"), {8424, 5040, 3096, 480}, 5.5, false, true},
                   {L("For Official Use Only"), {8424, 6480, 3096, 960}, 5.5, false, true},
                   {L("Under penalties of perjury, I declare that I have examined this return and accompanying "
                      "documents and, to the best of my knowledge and belief, they are true, correct, and complete."),
                    {720, 7538, 10802, 300}, 6},
                   {QStringLiteral("Signature \u25BA"), {720, 7900, 758, 240}, 6},
                   {QStringLiteral("Title \u25BA"), {5430, 7900, 463, 240}, 6},
                   {QStringLiteral("Date \u25BA"), {9340, 7900, 472, 240}, 6},
                   {L("Form"), {720, 8420, 380, 200}, 7},
                   {L("W-3"), {1080, 8314, 930, 334}, 12, true},
                   {L("Transmittal of Wage and Tax Statements"), {2016, 8376, 5045, 241}, 10, true},
                   {L("2014"), {7632, 8280, 1037, 420}, 18, true},
                   {L("Department of the Treasury\nInternal Revenue Service"), {9905, 8374, 1615, 320}, 5.5}};
  // What its printing does that another type's does not.
  f.print.codeInMessages = true;
  f.print.group = PrintGroup::W2Family;
  f.print.lines = AlignLines::None;
  f.print.ssnQuestion = false;
  f.print.layout = PrintLayout::TwoUp;
  f.print.copies12 = true;
  f.print.copyD = PrintCopyD::Kept;
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-3's boxes, in the order the 2014 form prints them.
std::vector<Box> W3Boxes() {
  constexpr Group P = Group::Payer;
  std::vector<Box> b = {
      BlockBox(L("CTRL_NO"), L("txtControl"), L("a Control number"), Kind::Text, 11, Group::Return)
          .At({1949, 720, 2371, 480}),
  };
  Add(b, KindMarks({{"941_CHKBX", "txt941"},
                    {"MIL_CHKBX", "txtMilitary"},
                    {"943_CHKBX", "txt943"},
                    {"944_CHKBX", "txt944"},
                    {"CT1_CHKBX", "txtCT1"},
                    {"942_CHKBX", "txtHouseHold"},
                    {"MDGVT_CHKBX", "txtMedicare"},
                    {"NONEAPPLY", "txtNoneApply"},
                    {"501cNonGovt", "txt501cNonGovt"},
                    {"StateNon501c", "txtStateNon501c"},
                    {"State501c", "txtState501c"},
                    {"FederalGovt", "txtFederalGovt"}},
                   "SICK_CHKBX", "txtSickPayCheck"));
  const Rect name{720, 3120, 4608, 480}, address{720, 3600, 4608, 1440};
  Add(b, {
      BlockBox(L("TOT_FORMS"), L("txtC"), L("c Total number of Forms W-2"), Kind::Number, 0, Group::Return)
          .At({720, 2160, 2304, 480}),
      BlockBox(L("ESTAB_NUM"), L("txtD"), L("d Establishment number"), Kind::Text, 25, Group::Return)
          .At({3024, 2160, 2304, 480}),
      BlockBox(L("E_FEDID"), L("txtE"), L("e Employer identification number (EIN)"), Kind::Text, 11, P, Source::FedID)
          .At({720, 2640, 4608, 480}),
      BlockBox(L("E_NAME"), L("Label66"), L("f Employer's name"), Kind::Escaped, 0, P, Source::Payer).At(name),
      BlockBox(L("E_NAME2"), L("txtComp2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(address),
      BlockBox(L("E_ADDRLN1"), L("Label67"), L("g Employer's address and ZIP code"), Kind::Escaped, 0, P,
               Source::Address1).At(address, 1),
      BlockBox(L("E_ADDRLN2"), L("Label68"), {}, Kind::Escaped, 0, P, Source::Address2).At(address, 2),
      BlockBox(L("E_CSZ"), L("Label69"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(address, 3),
      BlockBox(L("OTHER_EIN"), L("txtH"), L("h Other EIN used this year"), Kind::Text, 11, Group::Return)
          .At({720, 5040, 4608, 480}),
  });
  const struct {
    const char *column, *name, *caption;
  } amounts[] = {
      {"WAGES", "txt1", "1 Wages, tips, other compensation"},
      {"FEDTX_WH", "txt2", "2 Federal income tax withheld"},
      {"SS_WAGES", "txt3", "3 Social security wages"},
      {"SSTX_WH", "txt4", "4 Social security tax withheld"},
      {"MED_WAGES", "txt5", "5 Medicare wages and tips"},
      {"MEDTX_WH", "txt6", "6 Medicare tax withheld"},
      {"SS_TIPS", "txt7", "7 Social security tips"},
      {"ALLOC_TPS", "txt8", "8 Allocated tips"},
      {"ADV_EIC", "txt9", "9"},
      {"DEP_BENF", "txt10", "10 Dependent care benefits"},
      {"NON_PLAN", "txt11", "11 Nonqualified plans"},
      {"DEF_COMP", "txt12a", "12a Deferred compensation"},
      {"HIRE_WAGE", "txt12b", "12b"},
  };
  for (const auto &a : amounts) b.push_back(AmountBox(L(a.column), L(a.name), L(a.caption), false, false));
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
          .At({720, 6480, 4608, 480}),
      BlockBox(L("PHONE"), L("txtPhone"), L("Employer's telephone number"), Kind::Text, 15, Group::Return)
          .At({5328, 6480, 3096, 480}),
      BlockBox(L("FAX"), L("txtFax"), L("Employer's fax number"), Kind::Text, 15, Group::Return)
          .At({5328, 6960, 3096, 480}),
      BlockBox(L("EMAIL"), L("txtEmail"), L("Employer's email address"), Kind::Text, 40, Group::Return)
          .At({720, 6960, 4608, 480}),
  });
  for (Box &box : b) box.paperOnlyNotice = false;
  // Box 9 is shaded and has no place on the form, but still sums its W-2
  // column; the other amounts state theirs beside their places, and
  // deferred compensation, HIRE wages, sick pay tax and the state line are
  // worked out otherwise.
  RowOf(b, "ADV_EIC").W2Sum("ADV_EIC");
  return b;
}

}  // namespace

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
  f.boxes = W3Boxes();
  // Where its boxes stand on the 2014 form (twips within the page, which
  // holds one form), measured on the official form. The employer's name
  // takes box f's one line, in the type of the other boxes; its second line
  // opens the address box g, whose caption stands at its foot. Boxes 9 and
  // 12b are shaded: nothing is printed there.
  for (const char *mark : {"941_CHKBX", "MIL_CHKBX", "943_CHKBX", "944_CHKBX", "CT1_CHKBX", "942_CHKBX", "MDGVT_CHKBX"})
    SetCell(f.boxes, mark, {720, 1200, 4608, 960});
  for (const char *mark : {"NONEAPPLY", "501cNonGovt", "StateNon501c", "State501c", "FederalGovt"})
    SetCell(f.boxes, mark, {5328, 1200, 5040, 960});
  RowOf(f.boxes, "941_CHKBX").At({2448, 1440, 200, 200});
  RowOf(f.boxes, "MIL_CHKBX").At({3168, 1440, 200, 200});
  RowOf(f.boxes, "943_CHKBX").At({3888, 1440, 200, 200});
  RowOf(f.boxes, "944_CHKBX").At({4608, 1440, 200, 200});
  RowOf(f.boxes, "CT1_CHKBX").At({2448, 1920, 200, 200});
  RowOf(f.boxes, "942_CHKBX").At({3168, 1920, 200, 200});
  RowOf(f.boxes, "MDGVT_CHKBX").At({3888, 1920, 200, 200});
  RowOf(f.boxes, "NONEAPPLY").At({7344, 1440, 200, 200});
  RowOf(f.boxes, "501cNonGovt").At({8352, 1440, 200, 200});
  RowOf(f.boxes, "StateNon501c").At({7344, 1920, 200, 200});
  RowOf(f.boxes, "State501c").At({8352, 1920, 200, 200});
  RowOf(f.boxes, "FederalGovt").At({9504, 1920, 200, 200});
  RowOf(f.boxes, "SICK_CHKBX").At({10800, 1920, 200, 200}).InCell({10368, 1200, 1152, 960});
  RowOf(f.boxes, "WAGES").W2Sum("WAGES").At({5328, 2160, 3096, 480});
  RowOf(f.boxes, "FEDTX_WH").W2Sum("FEDTX_WH").At({8424, 2160, 3096, 480});
  RowOf(f.boxes, "SS_WAGES").W2Sum("SS_WAGES").At({5328, 2640, 3096, 480});
  RowOf(f.boxes, "SSTX_WH").W2Sum("SSTX_WH").At({8424, 2640, 3096, 480});
  RowOf(f.boxes, "MED_WAGES").W2Sum("MED_WAGES").At({5328, 3120, 3096, 480});
  RowOf(f.boxes, "MEDTX_WH").W2Sum("MEDTX_WH").At({8424, 3120, 3096, 480});
  RowOf(f.boxes, "SS_TIPS").W2Sum("SS_TIPS").At({5328, 3600, 3096, 480});
  RowOf(f.boxes, "ALLOC_TPS").W2Sum("ALLOC_TIPS").At({8424, 3600, 3096, 480});
  RowOf(f.boxes, "DEP_BENF").W2Sum("DEP_BENF").At({8424, 4080, 3096, 480});
  RowOf(f.boxes, "NON_PLAN").W2Sum("NON_AMT").At({5328, 4560, 3096, 480});
  RowOf(f.boxes, "DEF_COMP").At({8424, 4560, 3096, 480});
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("E_NAME2") || b.column == QLatin1String("E_ADDRLN1") ||
        b.column == QLatin1String("E_ADDRLN2") || b.column == QLatin1String("E_CSZ"))
      b.place.captionBelow = true;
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

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-3's boxes, in the order the 2014 form prints them.
std::vector<Box> W3Boxes() {
  constexpr Group P = Group::Payer;
  std::vector<Box> b = {
      BlockBox(L("CTRL_NO"), L("txtControl"), L("a Control number"), Kind::Text, 11, Group::Return),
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
  Add(b, {
      BlockBox(L("TOT_FORMS"), L("txtC"), L("c Total number of Forms W-2"), Kind::Number, 0, Group::Return),
      BlockBox(L("ESTAB_NUM"), L("txtD"), L("d Establishment number"), Kind::Text, 25, Group::Return),
      BlockBox(L("E_FEDID"), L("txtE"), L("e Employer identification number (EIN)"), Kind::Text, 11, P, Source::FedID),
      BlockBox(L("E_NAME"), L("Label66"), L("f Employer's name"), Kind::Escaped, 0, P, Source::Payer),
      BlockBox(L("E_NAME2"), L("txtComp2"), {}, Kind::Escaped, 0, P, Source::Payer2),
      BlockBox(L("E_ADDRLN1"), L("Label67"), L("g Employer's address and ZIP code"), Kind::Escaped, 0, P,
               Source::Address1),
      BlockBox(L("E_ADDRLN2"), L("Label68"), {}, Kind::Escaped, 0, P, Source::Address2),
      BlockBox(L("E_CSZ"), L("Label69"), {}, Kind::Escaped, 0, P, Source::E_CSZ),
      BlockBox(L("OTHER_EIN"), L("txtH"), L("h Other EIN used this year"), Kind::Text, 11, Group::Return),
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
      BlockBox(L("BOX13"), L("txt13"), L("13 For third-party sick pay use only"), Kind::Text, 30, Group::Return),
      AmountBox(L("SICKPAYTX"), L("txt14"), L("14 Income tax withheld by payer of third-party sick pay"), false,
                false),
      CodeBox(L("STATE_1"), L("txtState"), L("15 State"), 2, Keys::Letters, true, 1),
      CodeBox(L("STATE_LN1"), L("txtStateID"), L("Employer's state ID number"), 30, Keys::Any, false, 1),
      AmountBox(L("STATEWAGE"), L("txt16"), L("16 State wages, tips, etc."), false, false, 1),
      AmountBox(L("STATETAX"), L("txt17"), L("17 State income tax"), false, false, 1),
      AmountBox(L("LOCALWAGE"), L("txt18"), L("18 Local wages, tips, etc."), false, false, 1),
      AmountBox(L("LOCALTAX"), L("txt19"), L("19 Local income tax"), false, false, 1),
      BlockBox(L("CONTACT_NAME"), L("txtContact"), L("Employer's contact person"), Kind::Escaped, 40, Group::Return),
      BlockBox(L("PHONE"), L("txtPhone"), L("Employer's telephone number"), Kind::Text, 15, Group::Return),
      BlockBox(L("FAX"), L("txtFax"), L("Employer's fax number"), Kind::Text, 15, Group::Return),
      BlockBox(L("EMAIL"), L("txtEmail"), L("Employer's email address"), Kind::Text, 40, Group::Return),
  });
  for (Box &box : b) box.paperOnlyNotice = false;
  // The W-2 column each W-3 amount sums; deferred compensation, HIRE
  // wages, sick pay tax and the state line are worked out otherwise.
  Set(b, &Box::w2Sum,
      {{"WAGES", "WAGES"}, {"FEDTX_WH", "FEDTX_WH"}, {"SS_WAGES", "SS_WAGES"}, {"SSTX_WH", "SSTX_WH"},
       {"MED_WAGES", "MED_WAGES"}, {"MEDTX_WH", "MEDTX_WH"}, {"SS_TIPS", "SS_TIPS"}, {"ALLOC_TPS", "ALLOC_TIPS"},
       {"ADV_EIC", "ADV_EIC"}, {"DEP_BENF", "DEP_BENF"}, {"NON_PLAN", "NON_AMT"}});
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
  const Rect name{720, 3120, 4608, 480}, address{720, 3600, 4608, 1440};
  SetPlaces(f.boxes,
            {{"CTRL_NO", {1949, 720, 2371, 480}},     {"941_CHKBX", {2448, 1440, 200, 200}},
             {"MIL_CHKBX", {3168, 1440, 200, 200}},   {"943_CHKBX", {3888, 1440, 200, 200}},
             {"944_CHKBX", {4608, 1440, 200, 200}},   {"CT1_CHKBX", {2448, 1920, 200, 200}},
             {"942_CHKBX", {3168, 1920, 200, 200}},   {"MDGVT_CHKBX", {3888, 1920, 200, 200}},
             {"NONEAPPLY", {7344, 1440, 200, 200}},   {"501cNonGovt", {8352, 1440, 200, 200}},
             {"StateNon501c", {7344, 1920, 200, 200}}, {"State501c", {8352, 1920, 200, 200}},
             {"FederalGovt", {9504, 1920, 200, 200}}, {"SICK_CHKBX", {10800, 1920, 200, 200}},
             {"TOT_FORMS", {720, 2160, 2304, 480}},   {"ESTAB_NUM", {3024, 2160, 2304, 480}},
             {"E_FEDID", {720, 2640, 4608, 480}},     {"E_NAME", name, 0},
             {"E_NAME2", address, 0},                 {"E_ADDRLN1", address, 1},
             {"E_ADDRLN2", address, 2},               {"E_CSZ", address, 3},
             {"OTHER_EIN", {720, 5040, 4608, 480}},   {"WAGES", {5328, 2160, 3096, 480}},
             {"FEDTX_WH", {8424, 2160, 3096, 480}},   {"SS_WAGES", {5328, 2640, 3096, 480}},
             {"SSTX_WH", {8424, 2640, 3096, 480}},    {"MED_WAGES", {5328, 3120, 3096, 480}},
             {"MEDTX_WH", {8424, 3120, 3096, 480}},   {"SS_TIPS", {5328, 3600, 3096, 480}},
             {"ALLOC_TPS", {8424, 3600, 3096, 480}},  {"DEP_BENF", {8424, 4080, 3096, 480}},
             {"NON_PLAN", {5328, 4560, 3096, 480}},   {"DEF_COMP", {8424, 4560, 3096, 480}},
             {"BOX13", {5328, 5040, 3096, 480}},      {"SICKPAYTX", {5328, 5520, 6192, 480}},
             {"STATE_1", {720, 5520, 864, 480}},      {"STATE_LN1", {1584, 5520, 3744, 480}},
             {"STATEWAGE", {720, 6000, 2304, 480}},   {"STATETAX", {3024, 6000, 2304, 480}},
             {"LOCALWAGE", {5328, 6000, 3096, 480}},  {"LOCALTAX", {8424, 6000, 3096, 480}},
             {"CONTACT_NAME", {720, 6480, 4608, 480}}, {"PHONE", {5328, 6480, 3096, 480}},
             {"EMAIL", {720, 6960, 4608, 480}},       {"FAX", {5328, 6960, 3096, 480}}});
  for (const char *mark : {"941_CHKBX", "MIL_CHKBX", "943_CHKBX", "944_CHKBX", "CT1_CHKBX", "942_CHKBX", "MDGVT_CHKBX"})
    SetCell(f.boxes, mark, {720, 1200, 4608, 960});
  for (const char *mark : {"NONEAPPLY", "501cNonGovt", "StateNon501c", "State501c", "FederalGovt"})
    SetCell(f.boxes, mark, {5328, 1200, 5040, 960});
  SetCell(f.boxes, "SICK_CHKBX", {10368, 1200, 1152, 960});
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

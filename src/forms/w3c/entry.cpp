#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-3c's boxes, in the order the form prints them. Each amount box
// holds the total previously reported and, beside it, the corrected total.
std::vector<Box> W3CBoxes() {
  constexpr Group P = Group::Payer;
  std::vector<Box> b = {
      BlockBox(L("YR_CORR"), L("txtYear"), L("a Tax year/Form corrected"), Kind::Text, 4, Group::Return),
      BlockBox(L("FORM_NAME"), L("txtForm"), {}, Kind::Text, 10, Group::Return),
      BlockBox(L("E_NAME"), L("txtPayer"), L("b Employer's name, address, and ZIP code"), Kind::Escaped, 0, P,
               Source::Payer),
      BlockBox(L("E_NAME2"), L("txtPayer2"), {}, Kind::Escaped, 0, P, Source::Payer2),
      BlockBox(L("E_ADDRLN1"), L("txtAddress1"), {}, Kind::Escaped, 0, P, Source::Address1),
      BlockBox(L("E_ADDRLN2"), L("txtAddress2"), {}, Kind::Escaped, 0, P, Source::Address2),
      BlockBox(L("E_CSZ"), L("txtCSZ"), {}, Kind::Escaped, 0, P, Source::E_CSZ),
  };
  Add(b, KindMarks({{"CHK941", "chk941"},
                    {"CHKMILITARY", "chkMilitary"},
                    {"CHK943", "chk943"},
                    {"CHKSEC218", "chk218"},
                    {"CHKCT1", "chkCT1"},
                    {"CHKHSHLD", "chkHshld"},
                    {"CHKMEDICARE", "chkMedGov"},
                    {"NONEAPPLY", "chkNoneApply"},
                    {"501cNonGovt", "chk501cNonGovt"},
                    {"StateNon501c", "chkStateNon501c"},
                    {"State501c", "chkState501c"},
                    {"FederalGovt", "chkFederalGovt"}},
                   "CHKTHIRDPARTY", "chkSickpay"));
  for (Box &box : b)
    if (box.column == QLatin1String("CHK941")) box.caption = L("941/941-SS");
    else if (box.column == QLatin1String("CHKSEC218")) box.caption = L("944/944-SS");
  Add(b, {
      BlockBox(L("FORMCOUNT"), L("txtTotal"), L("d Number of Forms W-2c"), Kind::Number, 0, Group::Return),
      BlockBox(L("E_FEDIDNO"), L("txtFedID"), L("e Employer's Federal EIN"), Kind::Text, 11, P, Source::FedID),
      BlockBox(L("ESTN_NUMB"), L("txtEstablish"), L("f Establishment number"), Kind::Text, 25, Group::Return),
      BlockBox(L("E_STATE"), L("txtStateName"), L("g Employer's state ID number"), Kind::Code, 2, Group::Return),
      BlockBox(L("E_ID_LN1"), L("txtStateID"), {}, Kind::Text, 30, Group::Return),
      BlockBox(L("E_INCOR_EIN"), L("txtIncorFedID"), L("h Employer's incorrect federal EIN"), Kind::Text, 11,
               Group::Return),
      BlockBox(L("INCOR_STB_NUM"), L("txtIncorEstablish"), L("i Incorrect establishment number"), Kind::Text, 25,
               Group::Return),
      BlockBox(L("INCOR_E_STATE"), L("txtIncorrState"), L("j Employer's incorrect state ID number"), Kind::Code, 2,
               Group::Return),
      BlockBox(L("INCOR_STATE_ID"), L("txtIncorr_StateID"), {}, Kind::Text, 30, Group::Return),
  });
  const struct {
    const char *reported, *corrected, *reportedName, *correctedName, *caption;
    int stateLine;  // boxes 16 to 19 are the state line's
  } amounts[] = {
      {"WAGES", "CORR_WAGE", "txt1a", "txt1b", "1 Wages, tips, and other compensation", 0},
      {"FEDTX_WH", "CORR_FDTX", "txt2a", "txt2b", "2 Federal income tax withheld", 0},
      {"SS_WAGES", "CORR_SSWG", "txt3a", "txt3b", "3 Social security wages", 0},
      {"SSTX_WH", "CORR_SSTX", "txt4a", "txt4b", "4 Social security tax withheld", 0},
      {"MED_WAGES", "CORR_MED", "txt5a", "txt5b", "5 Medicare wages and tips", 0},
      {"MEDTX_WH", "CORR_MTAX", "txt6a", "txt6b", "6 Medicare tax withheld", 0},
      {"SS_TIPS", "CORR_SSTP", "txt7a", "txt7b", "7 Social security tips", 0},
      {"ALLOC_TPS", "CORR_ALLO", "txt8a", "txt8b", "8 Allocated tips", 0},
      {"ADV_EIC", "CORR_EIC", "txt9a", "txt9b", "9", 0},
      {"DEP_CARE", "CORR_DEP", "txt10a", "txt10b", "10 Dependent care benefits", 0},
      {"NON_PLAN", "CORR_NON", "txt11a", "txt11b", "11 Nonqualified plans", 0},
      {"CODE1", "CORR_CODE1", "txt12a", "txt12b", "12a Deferred compensation", 0},
      {"HIRE_WAGE", "CORR_HIRE_WAGE", "txtHIREa", "txtHIREb", "12b", 0},
      {"SICKPAYTX", "CORR_SICKPAY", "txt14a", "txt14b", "14 Income tax withheld by third-party sick pay payer", 0},
      {"STWGS_LN1", "CORR_STWG", "txtStwg_a", "txtStWg_b", "16 State wages, tips, etc.", 1},
      {"STTX_LN1", "CORR_STTX", "txtStTx_a", "txtStTx_b", "17 State income tax", 1},
      {"LOCWG_LN1", "CORR_LCWG", "txtLocalWg_a", "txtLocalWg_b", "18 Local wages, tips, etc.", 1},
      {"LOCTX_LN1", "CORR_LCTX", "txtLocalTx_a", "txtLocalTx_b", "19 Local income tax", 1},
  };
  for (const auto &a : amounts) {
    b.push_back(AmountBox(L(a.reported), L(a.reportedName), L(a.caption), false, false, a.stateLine));
    b.push_back(AmountBox(L(a.corrected), L(a.correctedName), {}, false, false, a.stateLine));
  }
  Add(b, {
      BlockBox(L("DESC1"), L("txtDesc1"), L("Explain decreases here:"), Kind::Escaped, 75, Group::Return),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 75, Group::Return),
      MarkBox(L("CHKYES"), L("chkYes"),
              L("Has an adjustment been made on an employment tax return filed with the Internal Revenue Service? "
                "Yes")),
      MarkBox(L("CHKNO"), L("chkNo"), L("No")),
      BlockBox(L("DATEFILED"), L("txtDate"), L("If \"Yes,\" give date return was filed"), Kind::Date, 10,
               Group::Return),
      BlockBox(L("CONTACT"), L("txtContact"), L("Employer's contact person"), Kind::Escaped, 40, Group::Return),
      BlockBox(L("PHONE"), L("txtPhone"), L("Employer's telephone number"), Kind::Text, 15, Group::Return),
      BlockBox(L("FAX"), L("txtFax"), L("Employer's fax number"), Kind::Text, 15, Group::Return),
      BlockBox(L("EMAIL"), L("txtEmail"), L("Employer's email address"), Kind::Text, 50, Group::Return),
  });
  return b;
}

// Where its boxes stand on the form (twips on its page), measured on the
// official form of Rev. 11-2015, whose grid is the one the program's boxes
// follow: box a's year and form on their write-on lines, the employer's
// block, the kinds of payer and employer, boxes d to j, the amounts in four
// columns (previously reported and corrected, odd boxes on the left),
// the decreases explained, the adjustment question and the contact rows.
// Boxes 9 and 12b are shaded on that revision; their amounts stand in
// their cells all the same.
void PlaceW3CBoxes(Entry &f) {
  const Rect employer{700, 1130, 4480, 1400}, state{8680, 2530, 2520, 467}, incorrectState{8680, 2996, 2520, 467},
      explain{700, 8130, 10500, 467};
  SetPlaces(f.boxes, {{"YR_CORR", {2380, 661, 840, 430}},
                      {"FORM_NAME", {3520, 661, 960, 430}},
                      {"E_NAME", employer, 0},
                      {"E_NAME2", employer, 1},
                      {"E_ADDRLN1", employer, 2},
                      {"E_ADDRLN2", employer, 3},
                      {"E_CSZ", employer, 4},
                      {"CHK941", {5460, 1596, 194, 194}},
                      {"CHKMILITARY", {6160, 1596, 194, 194}},
                      {"CHK943", {6860, 1596, 194, 194}},
                      {"CHKSEC218", {7560, 1596, 194, 194}},
                      {"CHKCT1", {5460, 2296, 194, 194}},
                      {"CHKHSHLD", {6160, 2296, 194, 194}},
                      {"CHKMEDICARE", {6860, 2296, 194, 194}},
                      {"NONEAPPLY", {8400, 1596, 194, 194}},
                      {"501cNonGovt", {9240, 1596, 194, 194}},
                      {"StateNon501c", {8400, 2296, 194, 194}},
                      {"State501c", {9240, 2296, 194, 194}},
                      {"FederalGovt", {9940, 2296, 194, 194}},
                      {"CHKTHIRDPARTY", {10640, 1596, 194, 194}},
                      {"FORMCOUNT", {700, 2530, 2660, 467}},
                      {"E_FEDIDNO", {3360, 2530, 2660, 467}},
                      {"ESTN_NUMB", {6020, 2530, 2660, 467}},
                      {"E_STATE", state},
                      {"E_ID_LN1", state},
                      {"E_INCOR_EIN", {3360, 2996, 2660, 467}},
                      {"INCOR_STB_NUM", {6020, 2996, 2660, 467}},
                      {"INCOR_E_STATE", incorrectState},
                      {"INCOR_STATE_ID", incorrectState},
                      {"DESC1", explain, 0},
                      {"DESC2", explain, 1},
                      {"CHKYES", {8960, 8635, 156, 156}},
                      {"CHKNO", {9660, 8635, 156, 156}},
                      {"DATEFILED", {700, 8830, 10500, 232}},
                      {"CONTACT", {700, 9763, 4900, 467}},
                      {"PHONE", {5600, 9763, 3360, 467}},
                      {"FAX", {700, 10230, 4900, 465}},
                      {"EMAIL", {5600, 10230, 5600, 465}}});
  // The state code and the ID number print on one line.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("E_ID_LN1") || b.column == QLatin1String("INCOR_STATE_ID")) b.place.part = 1;
  // The kinds of payer and of employer: each set in its ruled cell, each
  // square under its own caption; the sick-pay mark alone in its cell.
  const Rect payers{5180, 1130, 2940, 1400}, employers{8120, 1130, 2240, 1400};
  for (const char *c : {"CHK941", "CHKMILITARY", "CHK943", "CHKSEC218", "CHKCT1", "CHKHSHLD", "CHKMEDICARE"})
    SetCell(f.boxes, c, payers);
  for (const char *c : {"NONEAPPLY", "501cNonGovt", "StateNon501c", "State501c", "FederalGovt"})
    SetCell(f.boxes, c, employers);
  SetCell(f.boxes, "CHKTHIRDPARTY", {10360, 1130, 840, 1400});
  // Box a's caption is set small, in two lines over the year.
  SetCaptionPoints(f.boxes, "YR_CORR", 4.5);
  SetBand(f.boxes, "YR_CORR", 230);
  // Box 14's caption takes two lines.
  SetBand(f.boxes, "SICKPAYTX", 260);
  SetBand(f.boxes, "CORR_SICKPAY", 260);
  // The amounts: each box's previously reported total and its corrected
  // total side by side, in rows from box 1 down.
  const int x[] = {700, 3360, 6020, 8680}, w[] = {2660, 2660, 2660, 2520};
  const struct {
    const char *reported, *corrected;
    int side, row;
  } amounts[] = {{"WAGES", "CORR_WAGE", 0, 0},      {"FEDTX_WH", "CORR_FDTX", 1, 0},     {"SS_WAGES", "CORR_SSWG", 0, 1},
                 {"SSTX_WH", "CORR_SSTX", 1, 1},    {"MED_WAGES", "CORR_MED", 0, 2},     {"MEDTX_WH", "CORR_MTAX", 1, 2},
                 {"SS_TIPS", "CORR_SSTP", 0, 3},    {"ALLOC_TPS", "CORR_ALLO", 1, 3},    {"ADV_EIC", "CORR_EIC", 0, 4},
                 {"DEP_CARE", "CORR_DEP", 1, 4},    {"NON_PLAN", "CORR_NON", 0, 5},      {"CODE1", "CORR_CODE1", 1, 5},
                 {"SICKPAYTX", "CORR_SICKPAY", 0, 6}, {"HIRE_WAGE", "CORR_HIRE_WAGE", 1, 6},
                 {"STWGS_LN1", "CORR_STWG", 0, 7},  {"STTX_LN1", "CORR_STTX", 1, 7},     {"LOCWG_LN1", "CORR_LCWG", 0, 8},
                 {"LOCTX_LN1", "CORR_LCTX", 1, 8}};
  for (const auto &a : amounts) {
    const int y = 3930 + a.row * 3733 / 8;
    SetPlaces(f.boxes, {{a.reported, {x[2 * a.side], y, w[2 * a.side], 467}},
                        {a.corrected, {x[2 * a.side + 1], y, w[2 * a.side + 1], 467}}});
  }
  // The rows whose caption stands in front of the values, and the two
  // answers the form prints beside their squares.
  for (Box &b : f.boxes) {
    if (b.place.box == explain) b.place.captionWidth = 2060;
    if (b.column == QLatin1String("DATEFILED")) b.place.captionWidth = 3400;
    if (b.column == QLatin1String("CHKYES")) b.place.paperCaption = L("Yes");
    if (b.column == QLatin1String("CHKNO")) b.place.paperCaption = L("No");
  }
  // The printed sheet: one form to a page, its title block and the texts
  // of the rows that hold no value.
  f.sheet.perPage = 1;
  f.sheet.texts = {
      {L("55555"), {1050, 799, 700, 219}, 9, true},
      {L("For Official Use Only\nOMB No. 1545-0008"), {5600, 700, 3000, 400}, 6},
      {L("c Kind of Payer (Check one)"), {5240, 1150, 2800, 200}, 6, true},
      {L("Kind of Employer (Check one)"), {8180, 1150, 2120, 200}, 6, true},
      {L("Complete boxes h, i, or j only if incorrect on last form filed."), {760, 3010, 2540, 440}, 6, true},
      {L("Has an adjustment been made on an employment tax return filed with the Internal Revenue Service?"),
       {760, 8610, 8000, 220}, 7},
      {L("Under penalties of perjury, I declare that I have examined this return, including accompanying documents, "
         "and, to the best of my knowledge and belief, it is true, correct, and complete."),
       {760, 9090, 10400, 400}, 6.5},
      {QStringLiteral("Signature \u25BA"), {760, 9560, 1400, 200}, 7},
      {QStringLiteral("Title \u25BA"), {4760, 9580, 900, 200}, 7},
      {QStringLiteral("Date \u25BA"), {8960, 9580, 900, 200}, 7},
      {L("For Official Use Only"), {8960, 9763, 2240, 467}, 5.5, false, true},
      {L("Form W-3c"), {700, 10780, 1800, 400}, 14, true},
      {L("Transmittal of Corrected Wage and Tax Statements"), {3442, 10880, 5900, 300}, 10, true},
      {L("Department of the Treasury\nInternal Revenue Service"), {9400, 10820, 1800, 360}, 6}};
  // The headings of the four columns of amounts.
  for (int c = 0; c < 4; ++c)
    f.sheet.texts.push_back({c % 2 ? L("Total of corrected amounts as shown on enclosed Forms W-2c.")
                                   : L("Total of amounts previously reported as shown on enclosed Forms W-2c."),
                             {x[c] + 100, 3503, w[c] - 200, 400}, 5.5, true});
}

}  // namespace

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
  f.boxes = W3CBoxes();
  // The W-2c column each amount sums from the payer's counted W-2c forms;
  // box 12 is summed by its codes, the other boxes are typed.
  Set(f.boxes, &Box::w2Sum,
      {{"WAGES", "WAGES"},         {"CORR_WAGE", "CORR_WAGE"}, {"FEDTX_WH", "FEDTX_WH"},   {"CORR_FDTX", "CORR_TXWH"},
       {"SS_WAGES", "SS_WAGES"},   {"CORR_SSWG", "CORR_SSWG"}, {"SSTX_WH", "SSTX_WH"},     {"CORR_SSTX", "CORR_SSTX"},
       {"MED_WAGES", "MED_WAGES"}, {"CORR_MED", "CORR_MED"},   {"MEDTX_WH", "MEDTX_WH"},   {"CORR_MTAX", "CORR_MTAX"},
       {"SS_TIPS", "SS_TIPS"},     {"CORR_SSTP", "CORR_SSTP"}, {"ALLOC_TPS", "ALLOC_TPS"}, {"CORR_ALLO", "CORR_ALLO"},
       {"DEP_CARE", "DEPENDENT"},  {"CORR_DEP", "CORR_DEPEND"}, {"NON_PLAN", "NONQUALIFIED"}, {"CORR_NON", "CORR_NON"}});
  PlaceW3CBoxes(f);
  // What its printing does that another type's does not.
  f.print.codeInMessages = true;
  f.print.group = PrintGroup::W2Family;
  f.print.lines = AlignLines::None;
  f.print.ssnQuestion = false;
  f.print.layout = PrintLayout::TwoUp;
  f.print.copyD = PrintCopyD::Kept;
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The W-3c's boxes, in the order the form prints them. Each amount box
// holds the total previously reported and, beside it, the corrected total.
std::vector<Box> W3CBoxes() {
  constexpr Group P = Group::Payer;
  const Rect employer{700, 1130, 4480, 1400}, state{8680, 2530, 2520, 467}, incorrectState{8680, 2996, 2520, 467},
      explain{700, 8130, 10500, 467};
  std::vector<Box> b = {
      // Box a's caption is set small, in two lines over the year.
      BlockBox(L("YR_CORR"), L("txtYear"), L("a Tax year/Form corrected"), Kind::Text, 4, Group::Return)
          .At({2380, 661, 840, 430}).CaptionPoints(4.5).Band(230),
      BlockBox(L("FORM_NAME"), L("txtForm"), {}, Kind::Text, 10, Group::Return).At({3520, 661, 960, 430}),
      BlockBox(L("E_NAME"), L("txtPayer"), L("b Employer's name, address, and ZIP code"), Kind::Escaped, 0, P,
               Source::Payer).At(employer),
      BlockBox(L("E_NAME2"), L("txtPayer2"), {}, Kind::Escaped, 0, P, Source::Payer2).At(employer, 1),
      BlockBox(L("E_ADDRLN1"), L("txtAddress1"), {}, Kind::Escaped, 0, P, Source::Address1).At(employer, 2),
      BlockBox(L("E_ADDRLN2"), L("txtAddress2"), {}, Kind::Escaped, 0, P, Source::Address2).At(employer, 3),
      BlockBox(L("E_CSZ"), L("txtCSZ"), {}, Kind::Escaped, 0, P, Source::E_CSZ).At(employer, 4),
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
      BlockBox(L("FORMCOUNT"), L("txtTotal"), L("d Number of Forms W-2c"), Kind::Number, 0, Group::Return)
          .At({700, 2530, 2660, 467}),
      BlockBox(L("E_FEDIDNO"), L("txtFedID"), L("e Employer's Federal EIN"), Kind::Text, 11, P, Source::FedID)
          .At({3360, 2530, 2660, 467}),
      BlockBox(L("ESTN_NUMB"), L("txtEstablish"), L("f Establishment number"), Kind::Text, 25, Group::Return)
          .At({6020, 2530, 2660, 467}),
      BlockBox(L("E_STATE"), L("txtStateName"), L("g Employer's state ID number"), Kind::Code, 2, Group::Return)
          .At(state, 0, 23),
      BlockBox(L("E_ID_LN1"), L("txtStateID"), {}, Kind::Text, 30, Group::Return).At(state, 0, 24),
      BlockBox(L("E_INCOR_EIN"), L("txtIncorFedID"), L("h Employer's incorrect federal EIN"), Kind::Text, 11,
               Group::Return).At({3360, 2996, 2660, 467}),
      BlockBox(L("INCOR_STB_NUM"), L("txtIncorEstablish"), L("i Incorrect establishment number"), Kind::Text, 25,
               Group::Return).At({6020, 2996, 2660, 467}),
      BlockBox(L("INCOR_E_STATE"), L("txtIncorrState"), L("j Employer's incorrect state ID number"), Kind::Code, 2,
               Group::Return).At(incorrectState, 0, 27),
      BlockBox(L("INCOR_STATE_ID"), L("txtIncorr_StateID"), {}, Kind::Text, 30, Group::Return)
          .At(incorrectState, 0, 28),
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
      // The rows whose caption stands in front of the values, and the two
      // answers the form prints beside their squares.
      BlockBox(L("DESC1"), L("txtDesc1"), L("Explain decreases here:"), Kind::Escaped, 75, Group::Return).At(explain)
          .CaptionWidth(2060),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 75, Group::Return).At(explain, 1).CaptionWidth(2060),
      MarkBox(L("CHKYES"), L("chkYes"),
              L("Has an adjustment been made on an employment tax return filed with the Internal Revenue Service? "
                "Yes")).At({8960, 8635, 156, 156}).PaperCaption(L("Yes")),
      MarkBox(L("CHKNO"), L("chkNo"), L("No")).At({9660, 8635, 156, 156}).PaperCaption(L("No")),
      BlockBox(L("DATEFILED"), L("txtDate"), L("If \"Yes,\" give date return was filed"), Kind::Date, 10,
               Group::Return).At({700, 8830, 10500, 232}).CaptionWidth(3400),
      BlockBox(L("CONTACT"), L("txtContact"), L("Employer's contact person"), Kind::Escaped, 40, Group::Return)
          .At({700, 9763, 4900, 467}),
      BlockBox(L("PHONE"), L("txtPhone"), L("Employer's telephone number"), Kind::Text, 15, Group::Return)
          .At({5600, 9763, 3360, 467}),
      BlockBox(L("FAX"), L("txtFax"), L("Employer's fax number"), Kind::Text, 15, Group::Return)
          .At({700, 10230, 4900, 465}),
      BlockBox(L("EMAIL"), L("txtEmail"), L("Employer's email address"), Kind::Text, 50, Group::Return)
          .At({5600, 10230, 5600, 465}),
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
  RowOf(f.boxes, "CHK941").At({5460, 1596, 194, 194});
  RowOf(f.boxes, "CHKMILITARY").At({6160, 1596, 194, 194});
  RowOf(f.boxes, "CHK943").At({6860, 1596, 194, 194});
  RowOf(f.boxes, "CHKSEC218").At({7560, 1596, 194, 194});
  RowOf(f.boxes, "CHKCT1").At({5460, 2296, 194, 194});
  RowOf(f.boxes, "CHKHSHLD").At({6160, 2296, 194, 194});
  RowOf(f.boxes, "CHKMEDICARE").At({6860, 2296, 194, 194});
  RowOf(f.boxes, "NONEAPPLY").At({8400, 1596, 194, 194});
  RowOf(f.boxes, "501cNonGovt").At({9240, 1596, 194, 194});
  RowOf(f.boxes, "StateNon501c").At({8400, 2296, 194, 194});
  RowOf(f.boxes, "State501c").At({9240, 2296, 194, 194});
  RowOf(f.boxes, "FederalGovt").At({9940, 2296, 194, 194});
  RowOf(f.boxes, "CHKTHIRDPARTY").At({10640, 1596, 194, 194}).InCell({10360, 1130, 840, 1400});
  RowOf(f.boxes, "SICKPAYTX").Band(260);
  RowOf(f.boxes, "CORR_SICKPAY").Band(260);
  // The W-2c column each amount sums from the payer's counted W-2c forms;
  // box 12 is summed by its codes, the other boxes are typed.
  RowOf(f.boxes, "WAGES").W2Sum("WAGES");
  RowOf(f.boxes, "CORR_WAGE").W2Sum("CORR_WAGE");
  RowOf(f.boxes, "FEDTX_WH").W2Sum("FEDTX_WH");
  RowOf(f.boxes, "CORR_FDTX").W2Sum("CORR_TXWH");
  RowOf(f.boxes, "SS_WAGES").W2Sum("SS_WAGES");
  RowOf(f.boxes, "CORR_SSWG").W2Sum("CORR_SSWG");
  RowOf(f.boxes, "SSTX_WH").W2Sum("SSTX_WH");
  RowOf(f.boxes, "CORR_SSTX").W2Sum("CORR_SSTX");
  RowOf(f.boxes, "MED_WAGES").W2Sum("MED_WAGES");
  RowOf(f.boxes, "CORR_MED").W2Sum("CORR_MED");
  RowOf(f.boxes, "MEDTX_WH").W2Sum("MEDTX_WH");
  RowOf(f.boxes, "CORR_MTAX").W2Sum("CORR_MTAX");
  RowOf(f.boxes, "SS_TIPS").W2Sum("SS_TIPS");
  RowOf(f.boxes, "CORR_SSTP").W2Sum("CORR_SSTP");
  RowOf(f.boxes, "ALLOC_TPS").W2Sum("ALLOC_TPS");
  RowOf(f.boxes, "CORR_ALLO").W2Sum("CORR_ALLO");
  RowOf(f.boxes, "DEP_CARE").W2Sum("DEPENDENT");
  RowOf(f.boxes, "CORR_DEP").W2Sum("CORR_DEPEND");
  RowOf(f.boxes, "NON_PLAN").W2Sum("NONQUALIFIED");
  RowOf(f.boxes, "CORR_NON").W2Sum("CORR_NON");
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

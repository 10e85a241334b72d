#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The four columns of amounts on the form: previously reported and
// corrected, twice across.
constexpr int kAmountX[] = {700, 3360, 6020, 8680}, kAmountW[] = {2660, 2660, 2660, 2520};

// The W-3c's boxes, in the order the form prints them. Each amount box
// holds the total previously reported and, beside it, the corrected total.
// Each row says where it stands on the form (twips on its page), measured
// on the official form of Rev. 11-2015, whose grid is the one the
// program's boxes follow: box a's year and form on their write-on lines,
// the employer's block, the kinds of payer and employer, boxes d to j, the
// amounts in four columns, the decreases explained, the adjustment
// question and the contact rows. Boxes 9 and 12b are shaded on that
// revision; their amounts stand in their cells all the same.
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
  // The kinds of payer and of employer: each set in its ruled cell, each
  // square under its own caption; the sick-pay mark alone in its cell.
  Add(b, KindMarks({{"CHK941", "chk941", {5460, 1596, 194, 194}, "941/941-SS"},
                    {"CHKMILITARY", "chkMilitary", {6160, 1596, 194, 194}},
                    {"CHK943", "chk943", {6860, 1596, 194, 194}},
                    {"CHKSEC218", "chk218", {7560, 1596, 194, 194}, "944/944-SS"},
                    {"CHKCT1", "chkCT1", {5460, 2296, 194, 194}},
                    {"CHKHSHLD", "chkHshld", {6160, 2296, 194, 194}},
                    {"CHKMEDICARE", "chkMedGov", {6860, 2296, 194, 194}},
                    {"NONEAPPLY", "chkNoneApply", {8400, 1596, 194, 194}},
                    {"501cNonGovt", "chk501cNonGovt", {9240, 1596, 194, 194}},
                    {"StateNon501c", "chkStateNon501c", {8400, 2296, 194, 194}},
                    {"State501c", "chkState501c", {9240, 2296, 194, 194}},
                    {"FederalGovt", "chkFederalGovt", {9940, 2296, 194, 194}}},
                   {5180, 1130, 2940, 1400}, {8120, 1130, 2240, 1400},
                   {"CHKTHIRDPARTY", "chkSickpay", {10640, 1596, 194, 194}}, {10360, 1130, 840, 1400}));
  Add(b, {
      BlockBox(L("FORMCOUNT"), L("txtTotal"), L("d Number of Forms W-2c"), Kind::Number, 0, Group::Return)
          .At({700, 2530, 2660, 467}),
      BlockBox(L("E_FEDIDNO"), L("txtFedID"), L("e Employer's Federal EIN"), Kind::Text, 11, P, Source::FedID)
          .At({3360, 2530, 2660, 467}),
      BlockBox(L("ESTN_NUMB"), L("txtEstablish"), L("f Establishment number"), Kind::Text, 25, Group::Return)
          .At({6020, 2530, 2660, 467}),
      // Boxes g and j hold a state ID number alone: the state code the
      // screen shows beside each (the state chosen) is not printed in them.
      BlockBox(L("E_STATE"), L("txtStateName"), L("g Employer's state ID number"), Kind::Code, 2, Group::Return),
      BlockBox(L("E_ID_LN1"), L("txtStateID"), {}, Kind::Text, 30, Group::Return)
          .At(state).PaperCaption(L("g Employer's state ID number")),
      BlockBox(L("E_INCOR_EIN"), L("txtIncorFedID"), L("h Employer's incorrect federal EIN"), Kind::Text, 11,
               Group::Return).At({3360, 2996, 2660, 467}),
      BlockBox(L("INCOR_STB_NUM"), L("txtIncorEstablish"), L("i Incorrect establishment number"), Kind::Text, 25,
               Group::Return).At({6020, 2996, 2660, 467}),
      BlockBox(L("INCOR_E_STATE"), L("txtIncorrState"), L("j Employer's incorrect state ID number"), Kind::Code, 2,
               Group::Return),
      BlockBox(L("INCOR_STATE_ID"), L("txtIncorr_StateID"), {}, Kind::Text, 30, Group::Return)
          .At(incorrectState).PaperCaption(L("j Employer's incorrect state ID number")),
  });
  // The amounts: each box's previously reported total and its corrected
  // total side by side, in rows from box 1 down (odd boxes on the left;
  // boxes 16 to 19 are the state line's), and the W-2c column each sums
  // from the payer's counted W-2c forms (box 12 is summed by its codes,
  // the other boxes are typed).
  const struct {
    const char *reported, *corrected, *reportedName, *correctedName, *caption;
    int stateLine, side, row;
    const char *sums = nullptr, *correctedSums = nullptr;
    int band = 0;
  } amounts[] = {
      {"WAGES", "CORR_WAGE", "txt1a", "txt1b", "1 Wages, tips, and other compensation", 0, 0, 0, "WAGES", "CORR_WAGE"},
      {"FEDTX_WH", "CORR_FDTX", "txt2a", "txt2b", "2 Federal income tax withheld", 0, 1, 0, "FEDTX_WH", "CORR_TXWH"},
      {"SS_WAGES", "CORR_SSWG", "txt3a", "txt3b", "3 Social security wages", 0, 0, 1, "SS_WAGES", "CORR_SSWG"},
      {"SSTX_WH", "CORR_SSTX", "txt4a", "txt4b", "4 Social security tax withheld", 0, 1, 1, "SSTX_WH", "CORR_SSTX"},
      {"MED_WAGES", "CORR_MED", "txt5a", "txt5b", "5 Medicare wages and tips", 0, 0, 2, "MED_WAGES", "CORR_MED"},
      {"MEDTX_WH", "CORR_MTAX", "txt6a", "txt6b", "6 Medicare tax withheld", 0, 1, 2, "MEDTX_WH", "CORR_MTAX"},
      {"SS_TIPS", "CORR_SSTP", "txt7a", "txt7b", "7 Social security tips", 0, 0, 3, "SS_TIPS", "CORR_SSTP"},
      {"ALLOC_TPS", "CORR_ALLO", "txt8a", "txt8b", "8 Allocated tips", 0, 1, 3, "ALLOC_TPS", "CORR_ALLO"},
      {"ADV_EIC", "CORR_EIC", "txt9a", "txt9b", "9", 0, 0, 4},
      {"DEP_CARE", "CORR_DEP", "txt10a", "txt10b", "10 Dependent care benefits", 0, 1, 4, "DEPENDENT", "CORR_DEPEND"},
      {"NON_PLAN", "CORR_NON", "txt11a", "txt11b", "11 Nonqualified plans", 0, 0, 5, "NONQUALIFIED", "CORR_NON"},
      {"CODE1", "CORR_CODE1", "txt12a", "txt12b", "12a Deferred compensation", 0, 1, 5},
      {"HIRE_WAGE", "CORR_HIRE_WAGE", "txtHIREa", "txtHIREb", "12b", 0, 1, 6},
      // Box 14's caption takes two lines.
      {"SICKPAYTX", "CORR_SICKPAY", "txt14a", "txt14b", "14 Income tax withheld by third-party sick pay payer", 0, 0, 6,
       nullptr, nullptr, 260},
      {"STWGS_LN1", "CORR_STWG", "txtStwg_a", "txtStWg_b", "16 State wages, tips, etc.", 1, 0, 7},
      {"STTX_LN1", "CORR_STTX", "txtStTx_a", "txtStTx_b", "17 State income tax", 1, 1, 7},
      {"LOCWG_LN1", "CORR_LCWG", "txtLocalWg_a", "txtLocalWg_b", "18 Local wages, tips, etc.", 1, 0, 8},
      {"LOCTX_LN1", "CORR_LCTX", "txtLocalTx_a", "txtLocalTx_b", "19 Local income tax", 1, 1, 8},
  };
  for (const auto &a : amounts) {
    const int y = 3930 + a.row * 3733 / 8, c = 2 * a.side;
    Box reported = AmountBox(L(a.reported), L(a.reportedName), L(a.caption), false, false, a.stateLine)
                       .At({kAmountX[c], y, kAmountW[c], 467});
    Box corrected = AmountBox(L(a.corrected), L(a.correctedName), {}, false, false, a.stateLine)
                        .At({kAmountX[c + 1], y, kAmountW[c + 1], 467});
    if (a.sums) {
      reported.W2Sum(L(a.sums));
      corrected.W2Sum(L(a.correctedSums));
    }
    if (a.band) {
      reported.Band(a.band);
      corrected.Band(a.band);
    }
    Add(b, {reported, corrected});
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
          .At({700, 9763, 4900, 467}).NameLine(),
      BlockBox(L("PHONE"), L("txtPhone"), L("Employer's telephone number"), Kind::Text, 15, Group::Return)
          .At({5600, 9763, 3360, 467}),
      BlockBox(L("FAX"), L("txtFax"), L("Employer's fax number"), Kind::Text, 15, Group::Return)
          .At({700, 10230, 4900, 465}),
      BlockBox(L("EMAIL"), L("txtEmail"), L("Employer's email address"), Kind::Text, 50, Group::Return)
          .At({5600, 10230, 5600, 465}),
  });
  return b;
}

// The printed sheet: one form to a page, its title block and the texts of
// the rows that hold no value, over the grid of the official form of Rev.
// 11-2015, which the boxes' places follow.
void SetW3CSheet(Entry &f) {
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
                             {kAmountX[c] + 100, 3503, kAmountW[c] - 200, 400}, 5.5, true});
}

}  // namespace

// Form W-3c, Transmittal of Corrected Wage and Tax Statements.
Entry W3C() {
  Entry f = Transmittal("W3C", "W-3C", true);
  f.shape.payer = L("E_");
  f.shape.phone = false;
  f.payerColumns = {L("E_FEDIDNO"), L("Phone"), L("CONTACT"), L("EMAIL"), {}, L("FAX"), {}};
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
  SetW3CSheet(f);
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

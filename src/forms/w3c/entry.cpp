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
  return f;
}

}  // namespace formtable::entries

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
  return f;
}

}  // namespace formtable::entries

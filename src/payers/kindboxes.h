#pragma once
// The W-3 and W-3c boxes that mark the kind of payer (by COMPANY.Type) and
// the kind of employer (by COMPANY.Kind), with the text each box stands for.
namespace payers {

struct KindBox {
  const char *text;  // the COMPANY.Type or COMPANY.Kind value
  const char *w3;    // the W3 (and TempW3) column
  const char *w3c;   // the W3C column
};

inline constexpr KindBox kTypeBoxes[] = {
    {"941 (Regular)", "941_CHKBX", "CHK941"},           {"Military", "MIL_CHKBX", "CHKMILITARY"},
    {"943 (Agricultural)", "943_CHKBX", "CHK943"},      {"Railroad (CT-1)", "CT1_CHKBX", "CHKCT1"},
    {"Household Employer", "942_CHKBX", "CHKHSHLD"},    {"944 (Annual)", "944_CHKBX", "CHKSEC218"},
    {"Medicare Govt. Emp.", "MDGVT_CHKBX", "CHKMEDICARE"}, {"Third-party sick pay", "SICK_CHKBX", "CHKTHIRDPARTY"},
};

inline constexpr KindBox kKindBoxes[] = {
    {"None Apply", "NONEAPPLY", "NONEAPPLY"},
    {"501c non-govt.", "501cNonGovt", "501cNonGovt"},
    {"State/local non-501c", "StateNon501c", "StateNon501c"},
    {"State/local 501c", "State501c", "State501c"},
    {"Federal govt.", "FederalGovt", "FederalGovt"},
};

}  // namespace payers

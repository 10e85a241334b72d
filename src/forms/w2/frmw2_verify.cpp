// The checks a W-2 passes before it is saved besides the shared ones (an
// amount unless void, the state lines): the 2014 social security, Medicare
// and household-employer amounts and the required employee boxes.

#include "data/richconst.h"
#include "forms/w2/frmw2.h"
#include "platform/prompt.h"

namespace {

const QString kBr = QStringLiteral("\r\n");

const QStringList kEmployeeList = {
    QStringLiteral("- Employee identification number is required."),
    QStringLiteral("- Employee name is required."),
    QStringLiteral("- Employee Last Name is required."),
    QStringLiteral("- Employee address 1 is required."),
    QStringLiteral("- Employee city is required."),
    QStringLiteral("- Employee State is required."),
    QStringLiteral("- Employee ZIP is required."),
};

bool BadNameCharacter(const QString &name) {
  static const QString refused = QStringLiteral("\\/:*?\"<>|@!$%^=+~`[]{};&()_");
  for (const QChar c : name)
    if (refused.contains(c)) return true;
  return false;
}

}  // namespace

bool frmW2::ShowMsg(const QString &text, int style) {
  Msg(text, style);
  return false;
}

// The boxes that make a W-2 count on the W-3 are the ones that let it be saved.
bool frmW2::HasAmount(const formdata::ReturnValues &v) const { return formdata::HasData(Def(), v); }

// A valid SSN, the payer's EIN, and an employee at all.
bool frmW2::VerifyPeople(bool hasAmount) {
  if (!txtSSN->text().isEmpty() && !richconst::IsValidSSN(txtSSN->text())) {
    richconst::ShowInvalidSSN();
    return false;
  }
  if (txtComp_ID->text().isEmpty())
    return ShowMsg(QStringLiteral("Payer Federal identification number is required."), prompt::Critical);
  const bool noEmployee = txtSSN->text().size() != 11 && txtFName->text().isEmpty() && txtLName->text().isEmpty() &&
                          txtEmp_Address1->text().isEmpty() && txtEmp_City->text().isEmpty();
  if (noEmployee) {
    QStringList lines = kEmployeeList;
    if (!hasAmount) lines << QStringLiteral("- Please enter at least one Amount.");
    return ShowMsg(lines.join(kBr), prompt::Critical);
  }
  return true;
}

// The employee's SSN and names, the household employer's minimum, and the
// social security and Medicare boxes at the 2014 figures.
bool frmW2::VerifyOwn() {
  using entryscreen::AmountOf;
  if (txtSSN->text().size() != 11) {
    ShowMsg(txtSSN->text().isEmpty() ? QStringLiteral("Employee's SSN is required.")
                                     : QStringLiteral("Please check employee's SSN."),
            prompt::Information);
    txtSSN->setFocus();
    return false;
  }
  if (txtFName->text().isEmpty()) {
    ShowMsg(QStringLiteral("Please enter employee's first name."), prompt::Information);
    txtFName->setFocus();
    return false;
  }
  if (txtLName->text().isEmpty()) {
    ShowMsg(QStringLiteral("Employee Last Name is required."), prompt::Information);
    txtLName->setFocus();
    return false;
  }
  const QString badName = QStringLiteral("Invalid Employee Name.") + kBr + kBr +
                          QStringLiteral("Employee Name may only contain A-Z, numbers 0-9, ") + kBr +
                          QStringLiteral("hyphens, periods, and apostrophes.");
  if (BadNameCharacter(txtFName->text()) || BadNameCharacter(txtLName->text()))
    return ShowMsg(badName, prompt::Critical);

  const double b1 = AmountOf(txt1->text()), b3 = AmountOf(txt3->text()), b5 = AmountOf(txt5->text()),
               b7 = AmountOf(txt7->text());
  const bool household = txtType->text() == QLatin1String("Household Employer");
  if (household && txtVoid->text().isEmpty() && txt1->text().isEmpty())
    return ShowMsg(QStringLiteral("Please enter an amount in box 1.") + kBr +
                       QStringLiteral("Wages, tips, other compensation amount of the current year minimum is $1,900."),
                   prompt::Critical);
  if (household && !txt1->text().isEmpty()) {
    if (b1 < kHouseholdMinimum && (b3 > 0 || b5 > 0 || b7 > 0))
      return ShowMsg(QStringLiteral("Wages, tips, other compensation amount entered is less than the current year "
                                    "minimum of $1,900.") +
                         kBr +
                         QStringLiteral("Enter zeros in the Social Security Wages, Social Security Tax withheld, "
                                        "Social Security Tips, Medicare wages and Medicare tax withheld (boxes 3, 4, "
                                        "5, 6 and 7)."),
                     prompt::Critical);
    if (b1 >= kHouseholdMinimum && b3 + b7 > 0 && b3 + b7 < kHouseholdMinimum)
      return ShowMsg(QStringLiteral("The Social Security Wages and Social Security Tips amount entered is less than "
                                    "the current year minimum of $1,900.") +
                         kBr +
                         QStringLiteral("Enter zeros in the Social Security Wages, Social Security Tips and Social "
                                        "Security Tax withheld."),
                     prompt::Critical);
    if (b1 >= kHouseholdMinimum && b5 > 0 && b5 < kHouseholdMinimum)
      return ShowMsg(QStringLiteral("The Medicare Wages amount entered is less than the current year minimum of "
                                    "$1,900.") +
                         kBr + QStringLiteral("Enter zeros in Medicare Wages and Medicare Tax withheld."),
                     prompt::Critical);
  }
  const QString box5 = QStringLiteral("Medicare wages and tips (Box 5) must be greater than OR equal to") + kBr;
  using F = w2figures::SocialSecurityFault;
  switch (w2figures::CheckSocialSecurity(b3, AmountOf(txt4->text()), b5, AmountOf(txt6->text()), b7)) {
    case F::None: return true;
    case F::MedicareBelowWages:
      return ShowMsg(box5 + QStringLiteral("Social Security Wage (Box 3) + Social Security Tips (Box 7)."),
                     prompt::Critical);
    case F::MedicareBelowWagesAndTips:
      return ShowMsg(box5 + QStringLiteral("Social Security Wage (Box 3) and Social Security Tips (Box 7)."),
                     prompt::Critical);
    case F::OverWageBase:
      return ShowMsg(QStringLiteral("Social Security Wage (Box 3) + Social Security Tips (Box 7)") + kBr +
                         QStringLiteral("must not be more than $117,000.00"),
                     prompt::Critical);
    case F::TaxOverCap:
      return ShowMsg(QStringLiteral("Social security tax withheld (Box 4) cannot exceed $7,254.00."), prompt::Critical);
    case F::TaxWithoutWages:
      return ShowMsg(QStringLiteral("Please enter zero in Social Security Tax withheld (Box 4)."), prompt::Critical);
    case F::MedicareTaxWithoutWages:
      return ShowMsg(QStringLiteral("Please enter zero in Medicare Tax withheld (Box 6)."), prompt::Critical);
  }
  return true;
}

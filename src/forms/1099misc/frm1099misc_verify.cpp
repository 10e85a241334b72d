// Checks the 1099-MISC shown before the selection window saves it: the TIN's
// shape, the recipient's required boxes, at least one amount, and box 17's
// pairs of state code and number.
#include "data/richconst.h"
#include "forms/1099misc/frm1099misc.h"
#include "platform/prompt.h"

namespace {

// The list is built on the first call and shared by reference afterwards, so callers append it
// without changing it.
const QStringList &PayerLines() {
  static const QStringList lines = {
      "- Payer name is required.",  "- Payer address 1 is required.", "- Payer city is required.",
      "- Payer State is required.", "- Payer ZIP is required.",       "- Payer phone is required.",
      "- Payer Federal identification number is required."};
  return lines;
}
const QStringList &RecipientLines() {
  static const QStringList lines = {
      "- Recipient identification number is required.", "- Recipient name is required.",
      "- Recipient address 1 is required.",              "- Recipient city is required.",
      "- Recipient State is required.",                  "- Recipient ZIP is required."};
  return lines;
}
const QString kAmountLine = QStringLiteral("- Please enter at least one Amount.");

}  // namespace

bool frm1099MISC::Verify() {
  const QString tin = txt_EE_SSN->text();
  // This literal skips both number checks below, but at 11 characters it still passes the length
  // test further down only when chkSSN is checked.
  if (tin != QLatin1String("APPLIED FOR")) {
    // Length alone picks the check: 123-45-6789 has 11 characters, 12-3456789 has 10. Other
    // lengths fall through to the completeness test.
    if (tin.size() == 11 && !richconst::IsValidSSN(tin)) {
      richconst::ShowInvalidSSN();
      return false;
    }
    if (tin.size() == 10 && !richconst::IsValidEINPrefix(tin)) {
      richconst::ShowInvalidEIN();
      return false;
    }
  }
  // A corrected mark counts as an amount, so a corrected return may leave the boxes below blank.
  bool hasAmount = !txtCorrected->text().trimmed().isEmpty();
  for (QLineEdit *b : {txtRent, txtRoyal, txtOther, txtBoat, txtMedPay, txtCompen, txtSubt, txtCrop, txtParachute,
                       txtAttorney, txt409Deferrals, txt409Income})
    if (!b->text().trimmed().isEmpty()) hasAmount = true;

  // The name test passes with txtName2 alone, or with both last and first name when txtName2 is
  // empty.
  const bool incomplete = (chkSSN->isChecked() && tin.size() != 11) || (!chkSSN->isChecked() && tin.size() != 10) ||
                          (txtName2->text().isEmpty() && txt_EE_LName->text().isEmpty()) ||
                          (txtName2->text().isEmpty() && txt_EE_FName->text().isEmpty()) ||
                          txt_EE_CSZ->text().isEmpty() || txt_EE_Address->text().isEmpty();
  if (incomplete) {
    QStringList lines;
    if (txtPayer->text().isEmpty()) lines += PayerLines();
    // The whole recipient block is listed, whichever test failed.
    lines += RecipientLines();
    if (!hasAmount) lines += kAmountLine;
    Msg(lines.join(QStringLiteral("\r\n")), prompt::Critical);
    return false;
  }
  // A void return passes without an amount.
  if (txtVoid->text().isEmpty() && !hasAmount) {
    Msg(QStringLiteral("Please enter at least one amount."), prompt::Critical);
    return false;
  }
  // A pair passes when both boxes are filled or both empty. A state with no number gives false !=
  // true and is refused.
  for (int i = 0; i < 2; ++i)
    if (txtState[i]->text().isEmpty() != txtStateID[i]->text().isEmpty()) {
      Msg(QStringLiteral("Please enter State and Payer's State No. in Box 17."), prompt::Critical);
      return false;
    }
  return true;
}

// Saving the return shown and the checks before a save: the screen reads
// its boxes into the values of the save and shows what came of it.
#include "data/richconst.h"
#include "forms/entryscreen/returnscreen.h"
#include "platform/prompt.h"

namespace {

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

formdata::ReturnValues ReturnScreen::Values() const {
  formdata::ReturnValues v;
  for (const formtable::Box &b : Def().boxes) v.box.insert(b.column.toUpper(), BoxText(Named(b.name)));
  formdata::TakeSources(Def(), v);
  v.ChkSSN = chkSSN()->isChecked();
  v.HeldTin = strSSN;
  return v;
}

bool ReturnScreen::Insert() { return InsertShown(); }
bool ReturnScreen::Update() { return UpdateShown(Rules()); }
bool ReturnScreen::SaveNewEmp() { return SaveNewShown(Rules()); }

// The recipient's TIN, the recipient's required boxes, at least one amount,
// and each state line's pair of state and state number.
bool ReturnScreen::Verify() {
  const QString tin = Text("txt_EE_SSN");
  if (tin != QLatin1String("APPLIED FOR") && !richconst::CheckTin(tin)) return false;
  const formdata::ReturnValues v = Values();
  const bool hasAmount = formdata::HasEntry(Def(), v);
  const bool ssnForm = chkSSN()->isChecked();
  const bool named = !Text("txtName2").isEmpty() || (!Text("txt_EE_FName").isEmpty() && !Text("txt_EE_LName").isEmpty());
  const bool complete = tin.size() == (ssnForm ? 11 : 10) && named && !Text("txt_EE_CSZ").isEmpty() &&
                        !Text("txt_EE_Address").isEmpty();
  if (!complete) {
    QStringList lines;
    if (Text("txtPayer").isEmpty()) lines += PayerLines();
    lines += RecipientLines();
    if (!hasAmount) lines += kAmountLine;
    Msg(lines.join(QStringLiteral("\r\n")), prompt::Critical);
    return false;
  }
  if (Text("txtVoid").isEmpty() && !hasAmount) {
    Msg(face_.amountMessage, prompt::Critical);
    return false;
  }
  for (const formtable::StateLine &line : Def().stateLines)
    if (v.Box(line.state).isEmpty() != v.Box(line.id).isEmpty()) {
      Msg(face_.stateMessage, prompt::Critical);
      return false;
    }
  return VerifyOwn();
}

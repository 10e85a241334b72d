// Saving the return shown and the checks before a save: the screen reads
// its boxes into the values of the save and shows what came of it.
#include <initializer_list>
#include <vector>

#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace {

QStringList Required(const QString &party, std::initializer_list<const char *> what) {
  QStringList lines;
  for (const char *w : what) lines << QStringLiteral("- %1 %2 is required.").arg(party, QLatin1String(w));
  return lines;
}

}  // namespace

QStringList ReturnScreen::PayerRequiredLines() const {
  return Required(FaceOf().payerWord, {"name", "address 1", "city", "State", "ZIP", "phone", "Federal identification number"});
}

// The lines of what the recipient lacks: a TIN that is there is not asked
// for, nor a name or an address; a screen without any of them gets every line.
QStringList ReturnScreen::RecipientRequiredLines(bool tinComplete) const {
  using S = formtable::Source;
  const char *street = FaceOf().recipientAddressOne ? "address 1" : "address";
  std::vector<const char *> missing;
  if (!tinComplete) missing.push_back("identification number");
  if (TextOf(S::Name2).isEmpty() && (TextOf(S::FName).isEmpty() || TextOf(S::LName).isEmpty()))
    missing.push_back("name");
  if (TextOf(S::Address).isEmpty()) missing.push_back(street);
  if (TextOf(S::CSZ).isEmpty()) missing.insert(missing.end(), {"city", "State", "ZIP"});
  if (missing.empty()) missing = {"identification number", "name", street, "city", "State", "ZIP"};
  QStringList lines;
  for (const char *w : missing) lines << QStringLiteral("- %1 %2 is required.").arg(FaceOf().recipientWord, QLatin1String(w));
  return lines;
}

formdata::ReturnValues ReturnScreen::Values() const { return formdata::ValuesOf(Def(), doc_); }

// A recipient picked in the upper list gets his return here unless the
// screen shows one that is stored (an unfinished return, or the one just
// saved): the update that follows writes into that return.
bool ReturnScreen::Insert() {
  const std::optional<bool> stored = formdata::IsStored(Def(), doc_);
  if (!stored) {
    Msg(formdata::NotSavedMessage(Def().displayName), prompt::Critical);
    return false;
  }
  return *stored || InsertShown();
}

SaveResult ReturnScreen::Update() { return UpdateShown() ? SaveResult::Saved : SaveResult::NothingKept; }

SaveResult ReturnScreen::SaveNewEmp() { return SaveNewShown() ? SaveResult::Saved : SaveResult::NothingKept; }

result::Result ReturnScreen::DocumentInsert() { return formdata::InsertDocument(Def(), doc_, Values()); }

result::Result ReturnScreen::DocumentUpdate(bool *voidMarked) {
  return formdata::UpdateDocument(Def(), doc_, Values(), Rules(), voidMarked);
}

result::Result ReturnScreen::DocumentSaveNew(formdata::RecipientRow row) {
  return formdata::SaveNewDocument(Def(), doc_, Values(), row, Rules());
}

formdata::OwnCheck ReturnScreen::OwnChecks() const { return formdata::OwnChecksOf(Def().code); }

bool ReturnScreen::VerifyOwn() {
  const formdata::OwnCheck own = OwnChecks();
  return !own || Passes(own(Checked()));
}

bool ReturnScreen::Passes(const formdata::Refused &refused) {
  if (!refused) return true;
  QWidget *box = refused->focus != formtable::Source::Empty ? BoxOf(refused->focus) : Widget(refused->focusBox);
  // The box's own leave told this value's refusal just now (the Save click
  // left the box): the save refuses it without a second notice.
  if (!entryscreen::ToldOnLeave(box)) formdata::Tell(*refused, DisplayName());
  if (box) box->setFocus(Qt::OtherFocusReason);
  return false;
}

bool ReturnScreen::HasAmount(const formdata::ReturnValues &v) const { return formdata::HasEntry(Def(), v); }

// The recipient's TIN and the recipient's required boxes; a form without
// a second name line needs the first and last names.
bool ReturnScreen::VerifyPeople(bool hasAmount) {
  using S = formtable::Source;
  const QString tin = TextOf(S::SSN);
  if (tin != QLatin1String("APPLIED FOR") && !richconst::CheckTin(tin)) return false;
  const bool named = !TextOf(S::Name2).isEmpty() || (!TextOf(S::FName).isEmpty() && !TextOf(S::LName).isEmpty());
  const bool complete = TinComplete() && named && !TextOf(S::CSZ).isEmpty() &&
                        !TextOf(S::Address).isEmpty();
  if (complete) return true;
  ShowRequired(hasAmount);
  return false;
}

bool ReturnScreen::TinComplete() const {
  return TextOf(formtable::Source::SSN).size() == (doc_.tinIsSsn ? 11 : 10);
}

void ReturnScreen::ShowRequired(bool hasAmount) {
  QStringList lines;
  if (TextOf(formtable::Source::Payer).isEmpty()) lines += PayerRequiredLines();
  lines += RecipientRequiredLines(TinComplete());
  lines += AmountRequiredLines(hasAmount);
  Msg(lines.join(QStringLiteral("\r\n")), prompt::Critical);
}

QStringList ReturnScreen::AmountRequiredLines(bool hasAmount) const {
  return hasAmount ? QStringList() : QStringList{FaceOf().amountLine};
}

// The payer and recipient, at least one amount unless the return is void,
// the form's own checks, and each state line's pair of state and state
// number.
bool ReturnScreen::VerifyShown() {
  const formdata::ReturnValues v = Values();
  const bool hasAmount = HasAmount(v);
  if (!VerifyPeople(hasAmount)) return false;
  if (v.Box(QStringLiteral("VOID")).isEmpty() && !hasAmount) {
    Msg(FaceOf().amountMessage, prompt::Critical);
    return false;
  }
  if (!VerifyOwn()) return false;
  // Lines the e-file record carries joined in one field fit it together.
  for (const formtable::Box &b : Def().boxes) {
    if (b.joinedLines.isEmpty() || b.joinedLength <= 0) continue;
    QStringList lines;
    for (const QString &line : b.joinedLines) lines << v.Box(line);
    const qsizetype length = formtable::JoinedLines(lines).size();
    if (length > b.joinedLength) {
      Msg(QStringLiteral("Box \"%1\" holds %2 characters on its lines together (one blank between lines); the "
                         "e-file record holds %3. Please shorten its lines.")
              .arg(b.caption)
              .arg(length)
              .arg(b.joinedLength),
          prompt::Critical);
      return false;
    }
  }
  // A form that states no message for them does not pair its state lines.
  if (FaceOf().stateMessage.isEmpty()) return true;
  for (const formtable::StateLine &line : Def().stateLines)
    if (v.Box(line.state).isEmpty() != v.Box(line.id).isEmpty()) {
      // Refused as the line's number box refuses it when left, that the
      // notice a Save's leave showed is not followed by this one.
      const QWidget *id = ColumnBox(line.id);
      return Passes(formdata::RefusedAt(FaceOf().stateMessage, prompt::Critical, id ? id->objectName() : QString()));
    }
  return true;
}

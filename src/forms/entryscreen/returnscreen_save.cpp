// Saving the return shown and the checks before a save: the screen reads
// its boxes into the values of the save and shows what came of it.
#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/peoplerule.h"
#include "platform/prompt.h"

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

// The payer and recipient, at least one amount unless the return is void,
// the form's own checks, the lines one e-file field carries together, and
// each state line's pair of state and state number.
formdata::Refused ReturnScreen::ShownRefused() const {
  const formdata::ReturnValues v = Values();
  const bool hasAmount = HasAmount(v);
  if (formdata::Refused refused = formdata::PeopleRefused(Checked(), hasAmount)) return refused;
  if (v.Box(QStringLiteral("VOID")).isEmpty() && !hasAmount) return formdata::Refusal(FaceOf().amountMessage, prompt::Critical);
  if (const formdata::OwnCheck own = OwnChecks())
    if (formdata::Refused refused = own(Checked())) return refused;
  // Lines the e-file record carries joined in one field fit it together.
  for (const formtable::Box &b : Def().boxes) {
    if (b.joinedLines.isEmpty() || b.joinedLength <= 0) continue;
    QStringList lines;
    for (const QString &line : b.joinedLines) lines << v.Box(line);
    const qsizetype length = formtable::JoinedLines(lines).size();
    if (length > b.joinedLength)
      return formdata::Refusal(
          QStringLiteral("Box \"%1\" holds %2 characters on its lines together (one blank between lines); the "
                         "e-file record holds %3. Please shorten its lines.")
              .arg(b.caption)
              .arg(length)
              .arg(b.joinedLength),
          prompt::Critical);
  }
  // A form that states no message for them does not pair its state lines.
  if (FaceOf().stateMessage.isEmpty()) return std::nullopt;
  for (const formtable::StateLine &line : Def().stateLines)
    if (v.Box(line.state).isEmpty() != v.Box(line.id).isEmpty()) {
      // Refused as the line's number box refuses it when left, that the
      // notice a Save's leave showed is not followed by this one.
      const QWidget *id = ColumnBox(line.id);
      return formdata::RefusedAt(FaceOf().stateMessage, prompt::Critical, id ? id->objectName() : QString());
    }
  return std::nullopt;
}

bool ReturnScreen::VerifyShown() { return Passes(ShownRefused()); }

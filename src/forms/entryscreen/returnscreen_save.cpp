// Saving the return shown and the checks before a save: the screen reads
// its boxes into the values of the save and shows what came of it.
#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/savejudgement.h"
#include "people/returnsave.h"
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
  return payees::UpdateReturnDocument(Def(), doc_, Values(), Rules(), voidMarked);
}

result::Result ReturnScreen::DocumentSaveNew(formdata::RecipientRow row) {
  return payees::SaveNewReturnDocument(Def(), doc_, Values(), row, Rules());
}

bool ReturnScreen::Passes(const formdata::Refused &refused) {
  if (!refused) return true;
  QWidget *box = refused->focus != formtable::Source::Empty ? BoxOf(refused->focus) : Widget(refused->focusBox);
  // The box's own leave told this value's refusal just now (the Save click
  // left the box): the save refuses it without a second notice. Where a
  // leave told some of its words, the save says only the rest.
  if (!entryscreen::ToldOnLeave(box)) {
    const QString told = entryscreen::ToldWords();
    QStringList lines = refused->text().split(QStringLiteral("\r\n"));
    if (!told.isEmpty()) lines.removeAll(told);
    if (lines.join(QString()).trimmed().isEmpty() || (!told.isEmpty() && told == refused->text())) {
      // Every word of it was told as the box was left.
    } else if (told.isEmpty() || lines.size() == refused->text().split(QStringLiteral("\r\n")).size()) {
      formdata::Tell(*refused, DisplayName());
    } else {
      formdata::Refusal rest(lines.join(QStringLiteral("\r\n")), refused->style, refused->focus);
      rest.title = refused->title;
      formdata::Tell(rest, DisplayName());
    }
  }
  if (box) box->setFocus(Qt::OtherFocusReason);
  entryscreen::ToldAtSave(box);
  return false;
}

// Every rule of the type's save, as the imports and the roll-over judge a
// return by it.
formdata::Refused ReturnScreen::ShownRefused() const { return formdata::SaveRefused(Checked()); }

bool ReturnScreen::VerifyShown() { return Passes(ShownRefused()); }

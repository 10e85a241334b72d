#include "worksession/session.h"

#include "data/dbbatch.h"
#include "data/savefailure.h"
#include "data/statements.h"
#include "forms/formdata/returnsave.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "payees/payeechecks.h"
#include "payees/payeerecord.h"
#include "platform/prompt.h"
#include "work/returndocument.h"

namespace work {

namespace {

const QString kUnsavedSave = UnsavedQuestion(QStringLiteral("Save"));
// The failure of a command on the form in work: a transmittal is no
// return, and is named by its form as its own screen names it ("The W-3
// could not be saved").
QString FailedWords(const formtable::Entry *type, const char *done) {
  const QString what = type && type->transmittal ? QStringLiteral("The ") + type->displayName
                                                 : QStringLiteral("The return");
  return SaveFailure(what + QStringLiteral(" could not be ") + QLatin1String(done));
}
const QString kCountFailed =
    QStringLiteral("The recipient could not be looked up, so the return was not saved. Please try again.");
const QString kPayerHandOffFailed =
    QStringLiteral("The payer could not be handed to the form. Please press New again.");
const QString kHandOffFailed =
    QStringLiteral("The payer and recipient could not be handed to the form. Please choose the recipient again.");

// Whether the payer's return of the payee is stored: the type's return
// (by TIN and PERSID) or the W-2c's correction (by PERSID). Unset when it
// could not be read.
std::optional<bool> ReturnStored(const formtable::Entry &type, PayerId payer, const QString &tin, int persId,
                                 bool byPersId) {
  Recordset snap;
  const bool opened =
      byPersId
          ? db().OpenSnap(snap, sql::Hold::FirstRow,
                          QStringLiteral("SELECT PERSID FROM W2C WHERE PERSID = ? AND COMPFEDID = ?"), {persId, payer})
          : db().OpenSnap(snap, sql::Hold::FirstRow,
                          QStringLiteral("SELECT ") + type.tinColumn + QStringLiteral(" FROM ") + type.table() +
                              QStringLiteral(" WHERE ") + type.tinColumn +
                              QStringLiteral(" = ? AND PERSID = ? AND COMPFEDID = ?"),
                          {tin, persId, payer});
  if (!opened) return std::nullopt;
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  return found;
}

}  // namespace

ScreenMode ModeOf(const Buttons &buttons) {
  switch (buttons.del) {
    case DeleteMode::Cancel: return ScreenMode::Entering;
    case DeleteMode::Undelete: return buttons.save == SaveMode::Save ? ScreenMode::ListedVoid : ScreenMode::Voided;
    case DeleteMode::Delete: break;
  }
  switch (buttons.save) {
    case SaveMode::Update: return ScreenMode::Editing;
    case SaveMode::Edit: return ScreenMode::Saved;
    case SaveMode::Save: break;
  }
  return ScreenMode::Adding;
}

const formtable::Entry *Session::type() const { return formtable::Find(formCode()); }

void Session::beginWindow() {
  screen_ = nullptr;
  picks_ = {};
  setButtons({});
}

int Session::ask(const QString &text, int style) const {
  const auto *t = type();
  return prompt::msgBox(text, style, t ? t->displayName : formCode());
}

void Session::setButtons(Buttons buttons) {
  buttons_ = buttons;
  // The screens follow the entry state of the work, not the buttons.
  setEntering(buttons.del == DeleteMode::Cancel);
  emit buttonsChanged(buttons);
}

void Session::setDeleteByVoid() {
  setDeleteMode(screen_ && screen_->IsVoid() ? DeleteMode::Undelete : DeleteMode::Delete);
}

void Session::chooseReturn() {
  if (buttons_.del != DeleteMode::Cancel) setDeleteByVoid();
  followShownReturn();
}

void Session::searchFor(const QString &tin, int persId) {
  picks_.upperRow = -1;
  emit searchAsked(tin, persId);
}

bool Session::showsStoredVoid() const {
  const auto *t = type();
  if (!t || !screen_ || !screen_->IsVoid()) return false;
  const ReturnDocument doc = screen_->Document();
  QString where = QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ? AND VOID = 'X'");
  sql::Params params{doc.payer, doc.key.persId};
  if (t->numbersReturns()) {
    where += QStringLiteral(" AND ID_CLIENT = ?");
    params << doc.key.idClient.trimmed();
  }
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT COUNT(*) FROM ") + t->table() + where, params))
    return false;
  const bool stored = !snap->eof() && snap->value(0).toLongLong() > 0;
  db().CloseSnap(snap);
  return stored;
}

// ---------------------------------------------------------------- Picks

void Session::pickUpper(int row, const QString &tin, int number) {
  picks_.from = PickedList::Upper;
  picks_.tin = tin;
  picks_.number = number;
  picks_.upperRow = row;
  picks_.lowerRow.reset();  // a filed return picked again is opened again
  emit picksChanged(picks_);
}

void Session::pickLower(int row, const QString &tin, int number) {
  picks_.from = PickedList::Lower;
  picks_.shownIndex.clear();
  picks_.tin = tin;
  picks_.number = number;
  picks_.upperRow.reset();
  picks_.lowerRow = row;
  emit picksChanged(picks_);
}

void Session::setUpperRow(std::optional<int> row) {
  picks_.upperRow = row;
}

void Session::setLowerRow(std::optional<int> row) {
  picks_.lowerRow = row;
}

void Session::setPickedList(PickedList list) {
  picks_.from = list;
  if (list == PickedList::Lower) picks_.shownIndex.clear();
  emit picksChanged(picks_);
}

void Session::clearPickedTin() {
  picks_.tin.clear();
}

void Session::leaveLowerList() {
  if (picks_.from == PickedList::Lower) picks_.from = PickedList::None;
  emit picksChanged(picks_);
}

void Session::setLowerList(int count, bool selected) {
  picks_.lowerCount = count;
  picks_.lowerSelected = selected;
}

void Session::followShownReturn(bool stored) {
  setCurrentReturn(stored && screen_ ? screen_->ShownReturn() : ReturnKey{});
}

// ---------------------------------------------------------------- The screen for the work

void Session::choosePayer(PayerId payer, const QString &text) {
  const auto *t = type();
  if (screen_ && t && !t->transmittal && !t->clearOnPayerChoice) {
    const PayerId shown = screen_->Document().payer;
    if (shown > 0 && shown != payer) screen_->Clear(Clearing::Every);
  }
  setPayer(payer, text);
}

void Session::chooseForm(const QString &code) { setFormCode(code); }

void Session::putPayerInWork(PayerId payer, const QString &text) { setPayer(payer, text); }

void Session::dropPayer() { clearPayer(); }

void Session::takeOverTransmittal(const QString &code, const QString &summarised, PayerId payer,
                                  const QString &text) {
  setFormCode(code);
  setSummarisedForm(summarised);
  if (payer != 0)
    setPayer(payer, text);
  else
    clearPayer();
}

void Session::sumType(const QString &code) { setSummarisedForm(code); }

void Session::listRecipients(const QStringList &upper, const QStringList &lower) { setListed(upper, lower); }

void Session::captionLists(const QString &upper, const QString &lower) { setListCaptions(upper, lower); }

void Session::forgetListing() { clearListing(); }

void Session::setUpForPayer(const QString &payerText) {
  const auto *t = type();
  if (!t) return;
  FormScreen *s = screen_;
  if (t->transmittal) {
    // The transmittal screen is set up for the payer chosen even when no
    // return type was chosen before in this run.
    if (s) {
      s->Clear(Clearing::Every);
      s->ShowPayer(payerText);
    }
    return;
  }
  emit payerChosen(payer());
  setDeleteMode(DeleteMode::Delete);
  if (s && t->clearOnPayerChoice) s->Clear(Clearing::Every);
  // A payer chosen anew shows no return until one is picked: the window
  // offers Save, not an Update of a return no longer shown.
  if (!s || s->Document().key.isNull() || s->ShownPayeeTin().trimmed().isEmpty()) setSaveMode(SaveMode::Save);
  if (s && t->efile == formtable::EFile::None) s->FlashCaption(formtable::NoEFileNotice(*t));
}

void Session::emptyScreen() {
  if (screen_) screen_->Clear(Clearing::Every);
}

void Session::emptyPayee() {
  const auto *t = type();
  if (screen_) screen_->Clear(t && t->cancelClearsAll ? Clearing::Every : Clearing::Payee);
}

bool Session::showsUnsavedEdits() const { return screen_ && screen_->Document().dirty; }

bool Session::keepsUnsavedEdits() { return screen_ && screen_->DataEditted(); }

QString Session::shownPayeeTin() const { return screen_ ? screen_->ShownPayeeTin().trimmed() : QString(); }

PickedList Session::listAfterWrite() const {
  const auto *t = type();
  if (t && screen_ && !t->leftWhileColumn.isEmpty())
    return screen_->Document().value(t->leftWhileColumn) != QLatin1String("0.00") ? PickedList::Lower
                                                                                   : PickedList::Upper;
  return picks_.lowerRow ? PickedList::Lower : PickedList::Upper;
}

// ---------------------------------------------------------------- A pick shown

void Session::showUpperPick() {
  const auto *t = type();
  FormScreen *s = screen_;
  if (!t || !s) return;
  const int number = picks_.number;
  if (t->byPersId) {
    const std::optional<bool> found = ReturnStored(*t, payer(), picks_.tin, number, true);
    if (found) {
      if (*found) {
        s->load({number, QString()});
      } else {
        const payees::PayeeLoad payee = payees::LoadPayee(payer(), number);
        if (payee.status != result::Status::Ok) {
          s->Clear(Clearing::Every);
          emit failed(kHandOffFailed);
          return;
        }
        // The correction's row is made by its first save.
        s->startNew(payee.record);
      }
      s->Focus(FocusPoint::Pick);
      followShownReturn(*found);
    }
    setDeleteMode(DeleteMode::Delete);
    return;
  }
  if (const std::optional<bool> found = ReturnStored(*t, payer(), picks_.tin, number, false)) {
    if (*found) {
      picks_.shownIndex = picks_.upperRow ? QString::number(*picks_.upperRow) : QString();
      if (t->clearBeforeLoad) s->Clear(Clearing::Every);
      s->load({number, QString()}, picks_.tin);
      s->Focus(FocusPoint::Pick);
      followShownReturn();
    } else {
      const payees::PayeeLoad payee = payees::LoadListedRecipient(payer(), picks_.tin, number);
      if (payee.status != result::Status::Ok) {
        s->Clear(Clearing::Every);
        emit failed(kHandOffFailed);
        return;
      }
      s->startNew(payee.record, QStringLiteral("1"));
      s->Focus(FocusPoint::Pick);
      followShownReturn(false);
    }
  }
  setDeleteByVoid();
}

void Session::showLowerPick() {
  const auto *t = type();
  FormScreen *s = screen_;
  if (!t || !s) return;
  const std::optional<bool> found = ReturnStored(*t, payer(), picks_.tin, picks_.number, t->byPersId);
  if (found.value_or(false)) {
    s->load({picks_.number, QString()}, t->byPersId ? QString() : picks_.tin);
    if (t->countGroup) s->ShowCount(Counting::Count);
    s->Focus(FocusPoint::Open);
  }
  if (found && !*found) s->Clear(Clearing::Payee);
  followShownReturn(found.value_or(false));
  setDeleteByVoid();
}

void Session::showReturn(const ReturnKey &key) {
  const auto *t = type();
  FormScreen *s = screen_;
  if (!t || !s || key.isNull()) return;
  const ReturnKey shown = s->ShownReturn();
  if (shown.persId == key.persId && shown.idClient.trimmed() == key.idClient.trimmed()) return;
  s->ChooseReturn(key);
  followShownReturn();
  setDeleteByVoid();
}

// ---------------------------------------------------------------- New

bool Session::startNew(bool &samePayee) {
  samePayee = false;
  const auto *t = type();
  FormScreen *s = screen_;
  if (!t || !s) return true;
  if (s->Document().dirty && ask(kUnsavedSave, prompt::YesNo | prompt::Question) == prompt::Yes) return false;
  const auto shownPayer = [s] { return s->ShownPayerName(); };
  const auto shownPayee = [s] { return s->ShownPayeeTin(); };

  if (shownPayer().isEmpty()) {
    s->Clear(Clearing::Every);
    if (!s->ShowPayer(payerText())) {
      emit failed(kPayerHandOffFailed);
      return false;
    }
    s->Focus(FocusPoint::NewPayee);
  }
  if (shownPayee().isEmpty() && !shownPayer().isEmpty()) {
    if (t->clearEmpWithoutPayee) s->Clear(Clearing::Payee);
    s->Focus(FocusPoint::NewPayee);
  }
  if (!shownPayee().isEmpty() && !shownPayer().isEmpty()) {
    if (t->oneReturnPerPayee() || picks_.upper()) {
      s->Clear(Clearing::Payee);
      s->Focus(FocusPoint::NewPayee);
    } else {
      const int answer = ask(QStringLiteral("Would you like to create a new \r\n") + t->newQuestion,
                             prompt::YesNoCancel | prompt::Question);
      if (answer == prompt::Yes) {
        if (t->countGroup) s->ShowCount(Counting::Count);
        s->Clear(Clearing::NewReturn);
        if (t->countGroup) s->ShowCount(Counting::Hide);
        s->ShowCount(Counting::MarkNew);
        s->Focus(FocusPoint::SamePayee);
        samePayee = true;
      } else if (answer == prompt::No) {
        s->Clear(Clearing::Payee);
        if (t->countGroup) s->ShowCount(Counting::Hide);
        s->Focus(FocusPoint::NewPayee);
      } else {
        return false;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------- Save

SaveResult Session::saveEntered() {
  const auto *t = type();
  FormScreen *s = screen_;
  if (!t || !s || t->transmittal) return SaveResult::NothingKept;
  SaveResult saved = SaveResult::NothingKept;
  if (s->Verify(Checking::Entered)) {
    const FaultToldBySave told;
    DBBatch unit;
    s->WriteBegun();
    saved = s->Write(Writing::SaveNew);
    const bool written = saved != SaveResult::NothingKept;
    if (written && !unit.Commit()) saved = SaveResult::NothingKept;
    s->WriteEnded(saved != SaveResult::NothingKept);
    if (written && saved == SaveResult::NothingKept) emit failed(FailedWords(t, "saved"));
  } else if (t->byPersId) {
    return SaveResult::NothingKept;  // the W-2c's checks leave the screen as it is
  }
  return saved;
}

SaveResult Session::saveListed(bool &verifyFailed) {
  verifyFailed = false;
  const auto *t = type();
  FormScreen *s = screen_;
  if (!t || !s) return SaveResult::NothingKept;
  // A write the file refuses is told once, by the failure of the save.
  const FaultToldBySave told;
  DBBatch unit;
  SaveResult saved = SaveResult::NothingKept;  // what the screen's members kept
  bool statementOk = true;                     // the session's own statements ran
  if (t->transmittal || t->byPersId) {
    s->WriteBegun();
    saved = s->Write(Writing::Update);
  } else {
    const auto known = payer() > 0 ? payees::CountPayeeBySSN(payer(), s->ShownPayeeTin()) : std::nullopt;
    if (!known) {
      emit failed(kCountFailed);
      return SaveResult::NothingKept;
    }
    if (!s->Verify(Checking::Listed)) {
      verifyFailed = true;
      return SaveResult::NothingKept;
    }
    s->WriteBegun();
    if (!*known)
      saved = s->Write(Writing::SaveNew);
    else if (!picks_.upper() || s->Write(Writing::Insert) != SaveResult::NothingKept)
      saved = s->Write(Writing::Update);
    const bool stored = saved != SaveResult::NothingKept;
    if (stored && t->recountAfterSave) {
      s->ShowCount(Counting::Count);
    } else if (stored && t->printedReset != formtable::PrintedReset::None && s->Document().value(QStringLiteral("CORRECTED")) == QLatin1String("X")) {
      // A corrected return counts as not printed.
      const ReturnDocument doc = s->Document();
      statementOk = formdata::MarkNotPrinted(unit, *t, doc.payer, doc.key.persId, doc.key.idClient);
    }
  }
  const bool stored = saved != SaveResult::NothingKept;
  if (!stored || !statementOk || !unit.Commit()) {
    // The screen shows again what it showed before the failure is told.
    s->WriteEnded(false);
    if (stored) emit failed(FailedWords(t, "saved"));
    return SaveResult::NothingKept;
  }
  s->WriteEnded(true);
  return saved;
}

// ---------------------------------------------------------------- Delete, Undelete, Cancel

Session::DeleteOutcome Session::deleteShown() {
  const Picks &pick = picks_;
  const auto *t = type();
  if (!t) return DeleteOutcome::Refused;
  const QString title = t->displayName;
  FormScreen *s = screen_;
  const bool ownDelete = t->byPersId || t->deleteRemovesRow;
  // A return not stored has nothing to delete, and what is typed into it
  // stays; that holds for a payee picked among those without a form filed
  // whatever the payer has filed.
  const bool stored = s && !s->ShownReturn().isNull();
  const bool payeeShown = s && !s->ShownPayeeTin().isEmpty();
  const auto nothingStored = [&] {
    ask(QStringLiteral("This ") + title +
            QStringLiteral(" form has not been saved, so there is nothing to delete. What you typed is still on the "
                           "form."),
        prompt::Information);
    return DeleteOutcome::NotWritten;
  };
  // The payee picked in the upper list, still shown.
  const bool upperPick = pick.upper() && !pick.tin.isEmpty() && payeeShown;
  if (upperPick && !stored) return nothingStored();
  // A filed return is deleted from the list of forms filed.
  if (!pick.lower() && pick.lowerCount >= 1) {
    ask(upperPick ? QStringLiteral("Please select this payee/recipient in the list of forms filed before deleting "
                                      "its tax record.")
                     : QStringLiteral("Please select a payee/recipient before deleting its tax record."),
        prompt::Exclamation);
    return DeleteOutcome::Refused;
  }
  if (!stored && payeeShown) return nothingStored();
  // A stored return is never deleted without the question, and the
  // question is asked only of what the screen shows: with no payee (or,
  // where the form deletes its own row, no payer) shown there is nothing a
  // Yes could delete, and the user is told what to pick instead.
  const bool asks = pick.lowerSelected || (!ownDelete && stored);
  const bool shown = s && (ownDelete ? !s->ShownPayerName().isEmpty() : payeeShown);
  if (asks && !shown) {
    ask(QStringLiteral("Please select a payee/recipient before deleting its tax record."), prompt::Exclamation);
    return DeleteOutcome::Refused;
  }
  if (asks && ask(QStringLiteral("Are you sure you want to delete this ") + title + QStringLiteral(" transaction?"),
                  prompt::YesNo | prompt::Exclamation) != prompt::Yes) {
    s->SetVoid(false);
    return DeleteOutcome::Declined;
  }
  if (!shown) return DeleteOutcome::NotWritten;
  const FaultToldBySave told;
  DBBatch unit;
  bool written = true;
  bool statementOk = true;
  if (ownDelete) {
    s->WriteBegun();
    written = s->Write(Writing::Delete) != SaveResult::NothingKept;
  } else {
    s->WriteBegun();
    // The payee's switch is his own, by his number: another payee may hold
    // the same TIN.
    const int persId = s->Document().key.persId;
    // The emptied return is written void; the screen's update removes it.
    s->Clear(Clearing::Return);
    s->SetVoid(true);
    written = s->Write(Writing::Update) != SaveResult::NothingKept;
    if (written && t->switchResetOnDelete)
      statementOk = formdata::ClearSwitch(unit, *t, payer(), persId);
  }
  if (!written || !statementOk || !unit.Commit()) {
    // The return shows again as it did, without the void mark its click set.
    s->WriteEnded(false);
    s->SetVoid(false);
    if (written) emit failed(FailedWords(t, "deleted"));
    return DeleteOutcome::NotWritten;
  }
  s->WriteEnded(true);
  return DeleteOutcome::Written;
}

bool Session::undeleteShown() {
  FormScreen *s = screen_;
  if (!s) return false;
  // Values typed into the void return are written with its undelete, so
  // they pass the save's checks first, as a return no longer void.
  if (s->Document().dirty) {
    s->SetVoid(false);
    if (!s->Verify(Checking::Listed)) {
      s->SetVoid(true);
      return false;
    }
  }
  s->WriteBegun();
  s->SetVoid(false);
  setDeleteMode(DeleteMode::Delete);
  const FaultToldBySave told;
  DBBatch unit;
  const bool stored = s->Write(Writing::Update) != SaveResult::NothingKept;
  if (!stored || !unit.Commit()) {
    s->WriteEnded(false);
    s->SetVoid(true);
    setDeleteMode(DeleteMode::Undelete);
    if (stored) emit failed(FailedWords(type(), "restored"));
    return false;
  }
  s->WriteEnded(true);
  return true;
}

void Session::cancelEntry() {
  const auto *t = type();
  setDeleteMode(DeleteMode::Delete);
  // The screen shows no payee now: no entry of either list is in work, so
  // the next click on any, the one opened before the New too, opens it.
  picks_.upperRow.reset();
  picks_.lowerRow.reset();
  picks_.tin.clear();
  leaveLowerList();
  if (!screen_) return;
  screen_->Clear(t && t->cancelClearsAll ? Clearing::Every : Clearing::Payee);
}

}  // namespace work

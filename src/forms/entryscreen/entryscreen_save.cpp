// The saves every entry screen of a return type shares: the screen reads
// its boxes into the values of the save, the form table's save writes them,
// and the screen shows what came of it.

#include "forms/entryscreen/entryscreen.h"

#include <utility>

#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "platform/prompt.h"
#include "work/records.h"

// A further return of the payee: the update that follows writes it, and its
// status line says it was added, not updated.
bool EntryScreen::InsertShown() {
  const work::Records::Writer own(Writer());
  if (!Kept(DocumentInsert())) return false;
  inserted_ = true;
  return true;
}

QString EntryScreen::CorrectionGoesOnPaper(const QString &form) {
  return QStringLiteral("This %1 was e-filed. Its correction is not e-filed: the e-file carries first filings "
                        "only.\n\nPrint Copy A of the corrected %1 on the print screen with \"Correction\" ticked, "
                        "and mail it with its 1096.")
      .arg(form);
}

void EntryScreen::AfterSave() {
  DisplayCount();
  Recount();
  FormatAmounts(AmountBoxes());
  SetChanged(false);
}

void EntryScreen::Written(const QString &status) {
  if (writing_) {
    // Said once the command's unit of work is committed.
    pendingStatus_ = status;
    pendingSaved_ = true;
    return;
  }
  if (!status.isEmpty()) ShowStatus(status);
  AfterSave();
  if (!correctionNote_.isEmpty()) Msg(std::exchange(correctionNote_, QString()), prompt::Information);
}

void EntryScreen::WriteBegun() {
  writing_ = true;
  pendingSaved_ = false;
  pendingStatus_.clear();
  beforeWrite_ = doc_;
}

void EntryScreen::WriteEnded(bool kept) {
  if (!writing_) return;
  writing_ = false;
  if (kept) {
    ++keptWrites_;
    if (pendingSaved_) Written(pendingStatus_);
    return;
  }
  // Nothing was kept: the screen shows the return as it did before the
  // command (the boxes a delete emptied, a reload of what the unit wrote
  // undone), its keys those of what is stored, as edited as it was.
  pendingSaved_ = false;
  inserted_ = false;
  newEmpSaved_ = false;
  correctionNote_.clear();
  ShowAgain(beforeWrite_);
}

void EntryScreen::ShowAgain(const work::ReturnDocument &doc) { doc_ = doc; }

bool EntryScreen::UpdateShown() {
  const work::Records::Writer own(Writer());
  const formdata::ReturnValues v = Values();
  // A delete or an undelete that writes the void mark alone writes no box:
  // the notes of what the boxes hold are for a save of them.
  if (!formdata::WritesVoidMarkOnly(Def(), doc_, v)) BeforeSave();
  // A return already e-filed that this update marks CORRECTED: the
  // e-file text carries first filings only, so the user is told where the
  // correction goes once it is kept.
  const bool correcting = v.Box(QStringLiteral("CORRECTED")).trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 &&
                          formdata::EfiledFirstFiling(Def(), doc_);
  bool marking = false;
  const result::Result r = DocumentUpdate(&marking);
  // The screen shows the return as it is stored, its boxes kept for Undelete.
  if (r.ok() && marking) {
    LoadStored(v);
    doc_.heldTin = v.SSN;
  }
  if (!Kept(r)) return false;
  QString status;
  if (marking)
    status = v.Box(QStringLiteral("VOID")) == QLatin1String("X") ? formdata::DeletedMessage(title_)
                                                               : formdata::RestoredMessage(title_);
  else if (!newEmpSaved_)
    status = inserted_ ? formdata::AddedMessage(title_) : formdata::UpdatedMessage(title_);
  if (correcting && !marking) correctionNote_ = CorrectionGoesOnPaper(title_);
  inserted_ = false;
  Written(status);
  return true;
}

bool EntryScreen::SaveNewShown() {
  const work::Records::Writer own(Writer());
  BeforeSave();
  const PayerId company = Payer() > 0 ? Payer() : CompanyKey();
  doc_.payer = company;
  const formdata::ReturnValues v = Values();
  int persId = v.PersID;
  const std::optional<bool> isNew = IsNewPayee(company, v.SSN, CountShown(), persId);
  if (!isNew) return false;
  const auto row = *isNew ? formdata::RecipientRow::Insert : formdata::RecipientRow::Exists;
  // The payer's payee of that TIN is the one the save writes for; a save
  // that fails leaves the document's keys as they were.
  const ReturnKey before = doc_.key;
  doc_.key.persId = persId;
  const result::Result r = DocumentSaveNew(row);
  if (!r.ok()) doc_.key = before;
  if (!Kept(r)) return false;
  newEmpSaved_ = true;
  Written(formdata::AddedMessage(title_));
  return true;
}

// The saves every entry screen of a return type shares: the screen reads
// its boxes into the values of the save, the form table's save writes them,
// and the screen shows what came of it.

#include "forms/entryscreen/entryscreen.h"
#include "forms/formdata/documentsave.h"
#include "work/records.h"

bool EntryScreen::InsertShown() { return Kept(formdata::InsertDocument(Def(), doc_, Values())); }

void EntryScreen::AnnounceReturns() {
  if (CompanyKey() <= 0) return;
  announcing_ = true;
  work::records().returnsWritten(CompanyKey(), FormCode());
  announcing_ = false;
}

void EntryScreen::AfterSave() {
  AnnounceReturns();
  DisplayCount();
  Recount();
  FormatAmounts(AmountBoxes());
  SetChanged(false);
}

bool EntryScreen::UpdateShown(const formdata::SaveRules &rules, bool *marked) {
  BeforeSave();
  const formdata::ReturnValues v = Values();
  bool marking = false;
  const result::Result r = formdata::UpdateDocument(Def(), doc_, v, rules, &marking);
  // The screen shows the return as it is stored, its boxes kept for Undelete.
  if (r.ok() && marking) {
    LoadStored(v);
    doc_.heldTin = v.SSN;
  }
  if (!Kept(r)) return false;
  if (!newEmpSaved_) ShowStatus(formdata::UpdatedMessage(title_));
  AfterSave();
  if (marked) *marked = marking;
  return true;
}

bool EntryScreen::SaveNewShown(const formdata::SaveRules &rules) {
  BeforeSave();
  const PayerId company = Payer() > 0 ? Payer() : CompanyKey();
  doc_.payer = company;
  formdata::ReturnValues v = Values();
  const std::optional<bool> isNew = IsNewPayee(company, v.SSN, CountShown(), v.PersID);
  if (!isNew) return false;
  const auto row = *isNew ? formdata::RecipientRow::Insert : formdata::RecipientRow::Exists;
  if (!Kept(formdata::SaveNewDocument(Def(), doc_, v, row, rules))) return false;
  newEmpSaved_ = true;
  ShowStatus(formdata::AddedMessage(title_));
  AfterSave();
  return true;
}

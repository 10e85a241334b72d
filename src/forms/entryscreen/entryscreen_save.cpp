// The saves every entry screen of a return type shares: the screen reads
// its boxes into the values of the save, the form table's save writes them,
// and the screen shows what came of it.

#include "forms/entryscreen/entryscreen.h"
#include "work/records.h"

bool EntryScreen::InsertShown() {
  formdata::ReturnValues v = Values();
  if (!Kept(formdata::InsertReturn(Def(), v))) return false;
  doc_.key.idClient = v.IDClient;
  return true;
}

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
  const formtable::Entry &form = Def();
  const formdata::ReturnValues v = Values();
  const bool voiding = v.Box(QStringLiteral("VOID")) == QLatin1String("X");
  const bool marking = voiding != formdata::StoredVoid(form, v);
  result::Result r;
  if (marking) {
    // The screen shows the return as it is stored, its boxes kept for Undelete.
    r = formdata::MarkVoid(form, v, voiding);
    if (r.ok()) LoadStored(v);
  } else {
    r = formdata::UpdateReturn(form, v, rules);
  }
  if (!Kept(r)) return false;
  strSSN = v.SSN;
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
  if (!Kept(formdata::SaveNewRecipient(Def(), v, row, rules))) return false;
  newEmpSaved_ = true;
  doc_.key = {v.PersID, v.IDClient};
  strSSN = v.SSN;
  ShowStatus(formdata::AddedMessage(title_));
  AfterSave();
  return true;
}

// The saves every entry screen of a return type shares: the screen reads
// its boxes into the values of the save, the form table's save writes them,
// and the screen shows what came of it.

#include "data/globals.h"
#include "forms/entryscreen/entryscreen.h"

namespace {
PayerId PayerOf(const QString &text) { return text.trimmed().toLongLong(); }
QLineEdit *Edit(QWidget *box) { return qobject_cast<QLineEdit *>(box); }
}  // namespace

PayerId EntryScreen::CompanyKey() const {
  return PayerOf(BoxText(const_cast<EntryScreen *>(this)->Box(ScreenBox::CompanyID)));
}

// A type that keeps one return per payee shows no number.
static void ShowNumber(QWidget *box, const QString &idClient) {
  QLineEdit *number = Edit(box);
  if (!number) return;
  number->setMaxLength(32767);  // the shown number is the return's own, never cut
  number->setText(idClient);
}

bool EntryScreen::InsertShown() {
  formdata::ReturnValues v = Values();
  if (!Kept(formdata::InsertReturn(Def(), v))) return false;
  ShowNumber(Box(ScreenBox::IDClient), v.IDClient);
  return true;
}

void EntryScreen::AfterSave() {
  DisplayCount();
  Recount();
  FormatAmounts(AmountBoxes());
  SetChanged(false);
}

bool EntryScreen::UpdateShown(const formdata::SaveRules &rules, bool *marked) {
  Globals::bFormSaved = false;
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
  if (!Globals::bNewEmpSave) ShowStatus(formdata::UpdatedMessage(title_));
  Globals::bFormSaved = true;
  AfterSave();
  if (marked) *marked = marking;
  return true;
}

bool EntryScreen::SaveNewShown(const formdata::SaveRules &rules) {
  Globals::bFormSaved = false;
  BeforeSave();
  const PayerId company = Payer() > 0 ? Payer() : CompanyKey();
  Edit(Box(ScreenBox::CompanyID))->setText(QString::number(company));
  formdata::ReturnValues v = Values();
  const QWidget *count = Box(ScreenBox::TaxCount);
  const std::optional<bool> isNew = IsNewPayee(company, v.SSN, count && !count->isHidden(), v.PersID);
  if (!isNew) return false;
  const auto row = *isNew ? formdata::RecipientRow::Insert : formdata::RecipientRow::Exists;
  if (!Kept(formdata::SaveNewRecipient(Def(), v, row, rules))) return false;
  Globals::bNewEmpSave = true;
  Edit(Box(ScreenBox::PersID))->setText(QString::number(v.PersID));
  ShowNumber(Box(ScreenBox::IDClient), v.IDClient);
  strSSN = v.SSN;
  ShowStatus(formdata::AddedMessage(title_));
  Globals::bFormSaved = true;
  AfterSave();
  return true;
}

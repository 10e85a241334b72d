#include "forms/formscreen.h"

#include "forms/formdata/documentload.h"
#include "forms/table/entry.h"
#include "payees/payeerecord.h"

void FormScreen::startNew(const payees::PayeeRecord &payee, const QString &number) {
  key_ = {payee.PersID, QString()};
  keyTin_ = payee.SSN;
  ShowNew(payee, number);
}

void FormScreen::load(const ReturnKey &key, const QString &tin) {
  key_ = key;
  keyTin_ = tin;
  const formtable::Entry &type = Type();
  if (type.transmittal) return;
  work::ReturnDocument doc = Document();
  if (formdata::LoadByKey(type, doc, Payer(), key, tin)) Show(doc);
}

ReturnKey FormScreen::ShownReturn() const {
  const formtable::Entry &type = Type();
  return type.transmittal ? ReturnKey{} : formdata::StoredKey(type, Document());
}

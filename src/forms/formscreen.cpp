/*
 * Holds the return key and the followed work shared by the screens, and answers what is shown from
 * the virtual Document, which gives a blank document unless a screen overrides it.
 */
#include "forms/formscreen.h"

#include "forms/formdata/documentload.h"
#include "forms/table/entry.h"
#include "payees/payeerecord.h"
#include "work/returndocument.h"
#include "work/workinhand.h"

namespace {

// The document's text of the type's box of a payer or payee value (the last
// of its boxes that holds it).
QString ShownText(const formtable::Entry &type, const work::ReturnDocument &doc, formtable::Source source) {
  QString column;
  for (const formtable::Box &b : type.boxes)
    if (b.source == source) column = b.column;
  return column.isEmpty() ? QString() : doc.value(column);
}

}  // namespace

// followed_ is a QPointer: when the work is destroyed it becomes null and the payer reads as 0.
PayerId FormScreen::Payer() const { return followed_ ? followed_->payer() : 0; }
void FormScreen::follow(work::WorkInHand *work) { followed_ = work; }
work::WorkInHand *FormScreen::Followed() const { return followed_; }
work::ReturnDocument FormScreen::Document() const { return {}; }
bool FormScreen::IsVoid() const { return Document().value(QStringLiteral("VOID")) == QLatin1String("X"); }

QString FormScreen::ShownPayerName() const { return ShownText(Type(), Document(), formtable::Source::Payer); }
QString FormScreen::ShownPayeeTin() const { return ShownText(Type(), Document(), formtable::Source::SSN); }

void FormScreen::startNew(const payees::PayeeRecord &payee, const QString &number) {
  // The key's number stays empty even when one is given; a save supplies it through SetKey.
  key_ = {payee.PersID, QString()};
  ShowNew(payee, number);
}

void FormScreen::load(const ReturnKey &key, const QString &tin) {
  key_ = key;
  const formtable::Entry &type = Type();
  if (type.transmittal) return;
  work::ReturnDocument doc = Document();
  // key_ has changed by now even if the load fails; Show is then not called, so Key() may name
  // another return than ShownReturn, which reads the document.
  if (formdata::LoadByKey(type, doc, Payer(), key, tin)) Show(doc);
}

ReturnKey FormScreen::ShownReturn() const {
  const formtable::Entry &type = Type();
  return type.transmittal ? ReturnKey{} : formdata::StoredKey(type, Document());
}

#include "forms/formdata/documentsave.h"

namespace formdata {

QString KeyText(formtable::Source source, const work::ReturnDocument &doc) {
  using formtable::Source;
  switch (source) {
    case Source::CompanyID: return doc.payer > 0 ? QString::number(doc.payer) : QString();
    case Source::PersID: return doc.key.persId > 0 ? QString::number(doc.key.persId) : QString();
    case Source::IDClient: return doc.key.idClient;
    default: return {};
  }
}

ReturnValues ValuesOf(const formtable::Entry &form, const work::ReturnDocument &doc) {
  ReturnValues v;
  for (const formtable::Box &b : form.boxes)
    v.box.insert(b.column.toUpper(), IsKeySource(b.source) ? KeyText(b.source, doc) : doc.value(b.column));
  TakeSources(form, v);
  v.CompanyID = doc.payer;
  v.PersID = static_cast<int>(doc.key.persId);
  v.IDClient = doc.key.idClient.trimmed();
  v.ChkSSN = doc.tinIsSsn;
  v.HeldTin = doc.heldTin;
  return v;
}

Result InsertDocument(const formtable::Entry &form, work::ReturnDocument &doc, ReturnValues v) {
  const Result r = InsertReturn(form, v);
  if (r.ok()) doc.key.idClient = v.IDClient;
  return r;
}

bool WritesVoidMarkOnly(const formtable::Entry &form, const work::ReturnDocument &doc, const ReturnValues &v) {
  // A return undeleted while its boxes hold typed values is written whole:
  // the mark alone would drop what was typed. A delete writes the mark
  // alone, keeping the stored boxes for Undelete.
  const bool voiding = v.Box(QStringLiteral("VOID")) == QLatin1String("X");
  return voiding != StoredVoid(form, v) && (voiding || !doc.dirty);
}

Result UpdateDocument(const formtable::Entry &form, work::ReturnDocument &doc, const ReturnValues &v,
                      const SaveRules &rules, bool *voidMarked) {
  const bool voiding = v.Box(QStringLiteral("VOID")) == QLatin1String("X");
  const bool marking = voiding != StoredVoid(form, v);
  const bool markOnly = marking && (voiding || !doc.dirty);
  const Result r = markOnly ? MarkVoid(form, v, voiding) : UpdateReturn(form, v, rules);
  if (voidMarked) *voidMarked = marking;
  if (r.ok()) {
    doc.heldTin = v.SSN;
    if (rules.written) rules.written(doc, false, marking);
  }
  return r;
}

Result SaveNewDocument(const formtable::Entry &form, work::ReturnDocument &doc, ReturnValues v, RecipientRow row,
                       const SaveRules &rules) {
  const Result r = SaveNewRecipient(form, v, row, rules);
  if (r.ok()) {
    doc.key = {v.PersID, v.IDClient};
    doc.heldTin = v.SSN;
    if (rules.written) rules.written(doc, true, false);
  }
  return r;
}

}  // namespace formdata

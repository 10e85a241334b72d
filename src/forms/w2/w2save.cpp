#include "forms/w2/w2save.h"

#include "data/dbbatch.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/savesteps.h"
#include "people/returnsave.h"
#include "totals/modw3.h"

namespace w2save {

const formtable::Entry &Form() { return *formtable::Find(QStringLiteral("W2")); }

namespace {

// The document holds a text for the W-2's box of the value.
bool Holds(const work::ReturnDocument &doc, formtable::Source source) {
  bool held = false;
  for (const formtable::Box &b : Form().boxes)
    if (b.source == source) held = !doc.value(b.column).isEmpty();
  return held;
}

}  // namespace

void RebuildPaperW3(const work::ReturnDocument &doc) {
  modW3::W2ScreenPaperW3(Holds(doc, formtable::Source::Payer) ? doc.payer : 0);
}

formdata::SaveRules Rules() {
  formdata::SaveRules rules;
  rules.beforeUpdate = [](DBBatch &batch, const formdata::ReturnValues &v) {
    formdata::RecordStateID(batch, v, v.State1, v.StateID1, false);
    formdata::RecordStateID(batch, v, v.State2, v.StateID2, false);
  };
  rules.afterUpdate = [](DBBatch &batch, const formdata::ReturnValues &v) {
    batch.Run(QStringLiteral("UPDATE PERSON SET COMP_ID = (SELECT COMP_ID FROM COMPANY WHERE COMPANY.COMPANYID = "
                             "PERSON.COMPANYID) WHERE COMPANYID = ?"),
              QStringLiteral("Update Comp_ID"), {v.CompanyID});
  };
  rules.poolAddressLast = true;
  // A W-2 added counts on the W-3 at once, a change of its void mark takes
  // it out of the totals or puts it back, and a named employee's W-2
  // written again counts as it now reads.
  rules.written = [](const work::ReturnDocument &doc, bool added, bool voidMarked) {
    if (added || voidMarked || Holds(doc, formtable::Source::LName)) RebuildPaperW3(doc);
  };
  return rules;
}

result::Result Insert(work::ReturnDocument &doc) {
  return formdata::InsertDocument(Form(), doc, formdata::ValuesOf(Form(), doc));
}

result::Result Update(work::ReturnDocument &doc, bool *voidMarked) {
  return payees::UpdateReturnDocument(Form(), doc, formdata::ValuesOf(Form(), doc), Rules(), voidMarked);
}

result::Result SaveNew(work::ReturnDocument &doc, formdata::RecipientRow row) {
  return payees::SaveNewReturnDocument(Form(), doc, formdata::ValuesOf(Form(), doc), row, Rules());
}

}  // namespace w2save

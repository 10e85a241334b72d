// The W-2 screen's checks before a save: the W-2's own (w2checks.h) on the
// return document, shown with the W-2's title, the box at fault focused.

#include "data/richconst.h"
#include "forms/w2/frmw2.h"
#include "forms/w2/w2checks.h"

bool frmW2::Passed(const formdata::Refused &refused) {
  if (!refused) return true;
  Msg(refused->message, refused->icon);
  if (QWidget *box = Widget(refused->focus)) box->setFocus(Qt::OtherFocusReason);
  return false;
}

// The boxes that make a W-2 count on the W-3 are the ones that let it be saved.
bool frmW2::HasAmount(const formdata::ReturnValues &v) const { return formdata::HasData(Def(), v); }

// An SSN that cannot be one is told by the SSN rules' own message first.
bool frmW2::VerifyPeople(bool hasAmount) {
  const formdata::CheckedDocument doc(Def(), doc_);
  const QString ssn = doc.TextOf(formtable::Source::SSN);
  if (!ssn.isEmpty() && !richconst::IsValidSSN(ssn)) {
    richconst::ShowInvalidSSN();
    return false;
  }
  return Passed(w2checks::People(doc, hasAmount));
}

bool frmW2::VerifyOwn() { return Passed(w2checks::Own(formdata::CheckedDocument(Def(), doc_))); }

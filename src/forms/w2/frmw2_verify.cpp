// The W-2 screen's checks before a save: the W-2's own (w2checks.h) on the
// return document, shown with the W-2's title, the box at fault focused.

#include "forms/w2/frmw2.h"
#include "forms/w2/w2checks.h"

bool frmW2::Refused(const std::optional<w2checks::Refusal> &refusal) {
  if (!refusal) return false;
  formdata::Tell(*refusal, DisplayName());
  if (QLineEdit *box = refusal->focus == formtable::Source::Empty ? nullptr : BoxOf(refusal->focus)) box->setFocus();
  return true;
}

// The boxes that make a W-2 count on the W-3 are the ones that let it be saved.
bool frmW2::HasAmount(const formdata::ReturnValues &v) const { return formdata::HasData(Def(), v); }

bool frmW2::VerifyPeople(bool hasAmount) { return !Refused(w2checks::People(Values(), hasAmount)); }

// The payer's kind of employer is read from his record as the check runs.
bool frmW2::VerifyOwn() { return !Refused(w2checks::Own(Values(), w2checks::PayerKind(CompanyKey()))); }

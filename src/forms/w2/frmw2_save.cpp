// What a W-2 save adds to the shared save: the payer's state ID numbers,
// the payer's TIN on its payees, and the payer's paper W-3 kept in step.
#include "data/globals.h"
#include "forms/w2/frmw2.h"
#include "data/dbbatch.h"
#include "forms/formdata/saveresult.h"
#include "forms/formdata/savesteps.h"
#include "data/stored.h"
#include "totals/modw3.h"

namespace {

// What a W-2 save writes besides the row: the payer's state ID numbers it
// lacks, and the payer's TIN on its payees.
formdata::SaveRules W2Rules() {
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
  return rules;
}

}  // namespace

formdata::SaveRules frmW2::Rules() const { return W2Rules(); }

bool frmW2::RecordStateIDW2(const QString &state, const QString &stateId) {
  const formdata::ReturnValues v = Values();
  DBBatch batch;
  formdata::RecordStateID(batch, v, state, stateId, true);
  return Kept(formdata::Outcome(batch, formdata::NotSavedMessage(DisplayName())));
}

void frmW2::BeforeSave() { Globals::W2SsnCheck = true; }

// A new employee's W-2 or a further one counts on the paper W-3 at once; a
// void W-2 counts in no total, an undeleted one counts again. (The
// selection window recounts after any other update.)
void frmW2::Saved(bool added, bool voidMarked) {
  if (added || voidMarked) W3Task();
}

void frmW2::W3Task() {
  // Without a payer name on the screen the run only empties TempW3 (and
  // clears the W3 nulls), so no earlier payer's totals stay behind in it.
  modW3::W2ScreenPaperW3(txtAddress1->text().isEmpty() ? 0 : CompanyKey());
}

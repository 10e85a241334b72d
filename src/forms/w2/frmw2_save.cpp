// What a W-2 save adds to the shared save: the payer's state ID numbers,
// the payer's TIN on its payees, and the payer's paper W-3 kept in step.
#include "data/dbobj.h"
#include "data/globals.h"
#include "forms/w2/frmw2.h"
#include "data/dbbatch.h"
#include "forms/formdata/saveresult.h"
#include "data/stored.h"
#include "totals/modw3.h"

namespace {

// The payer's stored number for the state: found, none, or the query failed.
enum class Lookup { Found, None, Failed };
Lookup FindStateID(int companyId, const QString &state) {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {companyId, formdata::Text(state)}))
    return Lookup::Failed;
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  return found ? Lookup::Found : Lookup::None;
}

// The payer's state ID number of a box 15 line: recorded when the payer has
// none for the state yet, or stored anew (replace).
void RecordStateID(DBBatch &batch, const formdata::ScreenValues &v, const QString &state, const QString &stateId,
                   bool replace) {
  if (state.trimmed().isEmpty()) return;
  const Lookup found = FindStateID(v.CompanyID, state);
  if (found == Lookup::Failed) {
    batch.Fail();
    return;
  }
  if (found == Lookup::None) {
    batch.Run(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("New State ID"),
              {formdata::Text(v.FedID), stored::Esc(replace ? v.Payer : v.Payer.trimmed()), formdata::Text(state),
               formdata::Text(stateId), v.CompanyID});
  } else if (replace) {
    batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
              QStringLiteral("Update State ID"), {formdata::Text(stateId), v.CompanyID, formdata::Text(state)});
  }
}

// What a W-2 save writes besides the row: the payer's state ID numbers it
// lacks, and the payer's TIN on its payees.
formdata::SaveRules W2Rules() {
  formdata::SaveRules rules;
  rules.beforeUpdate = [](DBBatch &batch, const formdata::ReturnValues &v) {
    RecordStateID(batch, v, v.State1, v.StateID1, false);
    RecordStateID(batch, v, v.State2, v.StateID2, false);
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
  RecordStateID(batch, v, state, stateId, true);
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

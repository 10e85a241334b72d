/*
 * Writes a W-2 and what hangs on it: the payer's state numbers, the copies in other tables, the
 * switches and the e-file log row. SaveW2 and SaveNewEmpW2 open an outer DBBatch and run InsertW2
 * and then UpdateW2 inside it, so the number CreateW2 gives is in v.IDClient before the update
 * looks the row up. A step that fails marks its batch failed, which undoes the steps before it.
 * The two outer saves also put v's keys back on failure, because those change in memory before the
 * commit.
 */
#include "totals/savew2.h"

#include <QStringList>

#include "data/dbbatch.h"
#include "forms/formdata/saveresult.h"
#include "data/dbobj.h"
#include "data/richconst.h"
#include "forms/formdata/savesteps.h"
#include "payees/payeerecord.h"
#include "payers/stored.h"
#include "totals/modw2.h"

namespace modW2 {

namespace {

const QString kCode = QStringLiteral("W2");

using stored::Esc;
using formdata::AmountText;
using formdata::HasKeys;
using formdata::Text;

Result NotSaved(const QString &message = kMsgW2NotSaved, Status status = Status::Failed) {
  return formdata::NotSaved(message, status);
}
// UpdateW2, MarkVoidW2 and RecordStateIDW2 end their batch through here and make no Commit call of
// their own. SaveW2 and SaveNewEmpW2 commit directly, since they must also restore v when the
// commit fails.
Result Outcome(DBBatch &batch, Status onFailure = Status::Failed) { return formdata::Outcome(batch, kMsgW2NotSaved, onFailure); }

// How a box column is written.
enum class Kind { Text, Trimmed, Amount, Escaped };
struct BoxColumn {
  const char *column;
  Kind kind;
};
// The row update's box columns, in statement order (the payer, employee and
// key columns come from the ScreenValues).
const BoxColumn kBoxes[] = {
    {"WAGES", Kind::Amount},     {"FEDTX_WH", Kind::Amount},  {"SS_WAGES", Kind::Amount},
    {"SSTX_WH", Kind::Amount},   {"MED_WAGES", Kind::Amount}, {"MEDTX_WH", Kind::Amount},
    {"SS_TIPS", Kind::Amount},   {"ALLOC_TIPS", Kind::Amount}, {"ADV_EIC", Kind::Amount},
    {"DEP_BENF", Kind::Amount},  {"NON_AMT", Kind::Amount},   {"BX13_COD1", Kind::Text},
    {"BX13_YR1", Kind::Trimmed}, {"BX13_AMT1", Kind::Amount}, {"BX13_COD2", Kind::Text},
    {"BX13_YR2", Kind::Trimmed}, {"BOX13_LN2", Kind::Amount}, {"BX13_COD3", Kind::Text},
    {"BX13_YR3", Kind::Trimmed}, {"BOX13_LN3", Kind::Amount}, {"BX13_COD4", Kind::Text},
    {"BX13_YR4", Kind::Trimmed}, {"BOX13_LN4", Kind::Amount}, {"OTH_LN1", Kind::Text},
    {"OTH_LN2", Kind::Text},     {"OTH_LN3", Kind::Text},     {"OTH_LN4", Kind::Text},
    {"STAT_EE", Kind::Text},     {"RET_PLN", Kind::Text},     {"SICKPAY", Kind::Text},
    {"STWGS_LN1", Kind::Amount}, {"STWGS_LN2", Kind::Amount}, {"STTX_LN1", Kind::Amount},
    {"STTX_LN2", Kind::Amount},  {"LOC_LN1", Kind::Escaped},  {"LOC_LN2", Kind::Escaped},
    {"LOCWG_LN1", Kind::Amount}, {"LOCWG_LN2", Kind::Amount}, {"LOCTX_LN1", Kind::Amount},
    {"LOCTX_LN2", Kind::Amount},
};

// A column missing from v.Box reads as a null text and is still converted and written by UpdateW2,
// so a caller must fill Box with the whole row, not just the boxes that changed.
QVariant BoxValue(const W2Values &v, const BoxColumn &b) {
  const QString text = v.Box.value(QLatin1String(b.column));
  switch (b.kind) {
    case Kind::Amount: return AmountText(text);
    case Kind::Trimmed: return Text(text.trimmed());
    case Kind::Escaped: return Esc(text);
    case Kind::Text: break;
  }
  return Text(text);
}

// The two structs name the payer's lines differently: the screen's Address1 takes the payer's
// name, Address2 takes v.Address1 and Address3 takes v.Address2. Pairing the fields by name would
// shift the lines by one.
W2Screen ScreenOf(const W2Values &v) {
  W2Screen s;
  s.CompanyID = QString::number(v.CompanyID);
  s.Comp_ID = v.FedID;
  s.Address1 = v.Payer;
  s.Comp2 = v.Payer2;
  s.Address2 = v.Address1;
  s.Address3 = v.Address2;
  s.State_Zip = v.E_CSZ;
  s.PersID = QString::number(v.PersID);
  s.SSN = v.SSN;
  s.FName = v.FName;
  s.MI = v.MI;
  s.LName = v.LName;
  s.Suffix = v.Suffix;
  s.Control = v.Acct;
  s.Emp_Address1 = v.Address;
  s.Emp_Address2 = v.EE_Address2;
  s.Emp_City = v.CSZ;
  s.State1 = v.State1;
  s.StateID1 = v.StateID1;
  s.State2 = v.State2;
  s.StateID2 = v.StateID2;
  return s;
}

// The payer's stored number for the state: found, none, or the query failed.
enum class Lookup { Found, None, Failed };
// A failed query is kept apart from an empty one: taken for None, it would make RecordStateID
// insert a second row for a state that may already have one.
Lookup FindStateID(int companyId, const QString &state) {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {companyId, Text(state)}))
    return Lookup::Failed;
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  return found ? Lookup::Found : Lookup::None;
}

// A blank state leaves the batch untouched. With replace false a stored number is kept even if
// stateId differs; with replace true it is overwritten. Either way a state without a row gets one,
// its payer name trimmed only when replace is false.
void RecordStateID(DBBatch &batch, const W2Values &v, const QString &state, const QString &stateId, bool replace) {
  if (state.trimmed().isEmpty()) return;
  const Lookup found = FindStateID(v.CompanyID, state);
  if (found == Lookup::Failed) {
    batch.Fail();
    return;
  }
  if (found == Lookup::None) {
    batch.Run(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("New State ID"),
              {Text(v.FedID), Esc(replace ? v.Payer : v.Payer.trimmed()), Text(state), Text(stateId), v.CompanyID});
  } else if (replace) {
    batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
              QStringLiteral("Update State ID"), {Text(stateId), v.CompanyID, Text(state)});
  }
}

bool IsNonZero(const QString &text) { return richconst::LeadingAmount(text) != 0.0; }

}  // namespace

// Withheld tax and the second state and local lines do not count: a W-2 with only FEDTX_WH at 500
// gives false, while WAGES at 0.01 gives true. OTH_LN1 is tested as text, so even "0" there
// counts.
bool HasAmountsW2(const W2Values &v) {
  for (const char *c : {"WAGES", "SS_WAGES", "MED_WAGES", "SS_TIPS", "ALLOC_TIPS", "DEP_BENF", "NON_AMT", "BX13_AMT1",
                        "BOX13_LN2", "BOX13_LN3", "BOX13_LN4", "STWGS_LN1", "LOCWG_LN1"})
    if (IsNonZero(v.Box.value(QLatin1String(c)))) return true;
  return !v.Box.value(QStringLiteral("OTH_LN1")).trimmed().isEmpty();
}

Result RecordStateIDW2(const W2Values &v, const QString &state, const QString &stateId, bool replace) {
  if (v.CompanyID <= 0) return NotSaved();
  DBBatch batch;
  RecordStateID(batch, v, state, stateId, replace);
  return Outcome(batch);
}

// v.IDClient changes only when the row was made; until then v still holds the earlier number.
Result InsertW2(W2Values &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return NotSaved();
  const auto id = CreateW2(ScreenOf(v));
  if (!id) return NotSaved();
  v.IDClient = *id;
  return Result::Done();
}

Result UpdateW2(const W2Values &v, int selectorEntries) {
  if (!HasKeys(v)) return NotSaved(kMsgW2NotSaved, Status::NotFound);
  DBBatch batch;
  RecordStateID(batch, v, v.State1, v.StateID1, false);
  RecordStateID(batch, v, v.State2, v.StateID2, false);

  // A changed SSN follows on every W-2 of the employee under this payer.
  if (!v.HeldSSN.isEmpty() && v.HeldSSN != v.SSN)
    batch.Run(QStringLiteral("UPDATE W2 SET EE_SSN = ? WHERE EE_SSN = ? AND PERSID = ? AND COMPFEDID = ? AND "
                             "FEDERALID = ?"),
              QStringLiteral("Update TIN"), {Text(v.SSN), Text(v.HeldSSN), v.PersID, v.CompanyID, Text(v.FedID)});

  // Columns and values grow together through the lambda, so each question mark keeps its own
  // value. A column added without it would shift the values after it.
  QStringList sets;
  sql::Params params;
  const auto set = [&](const QString &column, const QVariant &value) {
    sets << column + QStringLiteral(" = ?");
    params << value;
  };
  set(QStringLiteral("CONTR_NO"), Text(v.Acct));
  set(QStringLiteral("VOID"), Text(v.Void));
  set(QStringLiteral("FEDERALID"), Text(v.FedID));
  set(QStringLiteral("E_NAME"), Esc(v.Payer));
  set(QStringLiteral("E_NAME2"), Esc(v.Payer2));
  set(QStringLiteral("E_ADDRLN1"), Esc(v.Address1));
  set(QStringLiteral("E_ADDRLN2"), Esc(v.Address2));
  set(QStringLiteral("E_CSZ"), Esc(v.E_CSZ));
  set(QStringLiteral("EE_SSN"), Text(v.SSN));
  set(QStringLiteral("EE_FNAME"), Esc(v.FName));
  set(QStringLiteral("EE_LNAME"), Esc(v.LName));
  set(QStringLiteral("EE_MNAME"), Text(v.MI));
  set(QStringLiteral("EE_SUFFIX"), Text(v.Suffix));
  set(QStringLiteral("EE_ADDR1"), Esc(v.Address));
  set(QStringLiteral("EE_ADDR2"), Esc(v.EE_Address2));
  set(QStringLiteral("EMP_CITY"), Esc(v.CSZ));
  set(QStringLiteral("STATE_LN1"), Text(v.State1));
  set(QStringLiteral("E_ID_LN1"), Text(v.StateID1));
  set(QStringLiteral("STATE_LN2"), Text(v.State2));
  set(QStringLiteral("E_ID_LN2"), Text(v.StateID2));
  for (const auto &b : kBoxes) set(QLatin1String(b.column), BoxValue(v, b));
  // The key values come last because the WHERE clause follows the SET list, and in its order:
  // PERSID, COMPFEDID, ID_CLIENT, FEDERALID. FEDERALID is both set and matched from v.FedID, so
  // this statement finds the row only if it already holds that TIN and cannot change it.
  params << v.PersID << v.CompanyID << Text(v.IDClient) << Text(v.FedID);
  if (!batch.Run(QStringLiteral("UPDATE W2 SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE PERSID = ? AND COMPFEDID = ? AND ID_CLIENT = ? AND FEDERALID = ?"),
                 QStringLiteral("Update W2"), params))
    return Outcome(batch);
  // An UPDATE that matches no row is no SQL error, so it has to be caught here. Failing the batch
  // also takes back the state numbers and the SSN change written above.
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Outcome(batch, Status::NotFound);
  }

  if (!v.FedID.isEmpty()) {
    // This answers with a bool rather than through the batch, so its failure has to be passed on
    // by hand or the rest would still be committed.
    if (!UpdatePayerPayeeW2(ScreenOf(v))) batch.Fail();
    formdata::RecordControlID(batch, kCode, v);
  }
  // Refreshes all of the payer's PERSON rows, not just this employee's; where no COMPANY row
  // matches, the subquery gives NULL.
  batch.Run(QStringLiteral("UPDATE PERSON SET COMP_ID = (SELECT COMP_ID FROM COMPANY WHERE COMPANY.COMPANYID = "
                           "PERSON.COMPANYID) WHERE COMPANYID = ?"),
            QStringLiteral("Update Comp_ID"), {v.CompanyID});

  const sql::Params thisW2 = {v.PersID, Text(v.IDClient), v.CompanyID};
  if (HasAmountsW2(v)) {
    formdata::SetFormSwitch(batch, kCode, v, true);
    batch.Run(QStringLiteral("UPDATE W2 SET YEAR = 'X' WHERE PERSID = ? AND ID_CLIENT = ? AND COMPFEDID = ?"),
              QStringLiteral("Set YEAR Switch"), thisW2);
  } else {
    // With two or more entries in the selector another W-2 of the employee may still carry
    // amounts, so the switch is left as it is; with 0 or 1 it is cleared.
    if (selectorEntries < 2) formdata::SetFormSwitch(batch, kCode, v, false);
    batch.Run(QStringLiteral("UPDATE W2 SET YEAR = '', PRINTED = 0 WHERE PERSID = ? AND ID_CLIENT = ? AND "
                             "COMPFEDID = ?"),
              QStringLiteral("Set YEAR Switch"), thisW2);
  }
  formdata::PurgeVoid(batch, kCode, v.CompanyID, v.PersID, v.IDClient);
  formdata::ResetEfileLog(batch, kCode, v.CompanyID, v.Payer, QStringLiteral("SSA"));
  return Outcome(batch);
}

Result SaveW2(W2Values &v, bool firstReturn, int selectorEntries) {
  // Kept because InsertW2 puts a new number into v.IDClient, and that row is gone if the save is
  // undone.
  const QString before = v.IDClient;
  DBBatch batch;
  Result r = Result::Done();
  if (firstReturn) r = InsertW2(v);
  if (r.ok()) r = UpdateW2(v, selectorEntries);
  if (!r.ok()) batch.Fail();
  if (batch.Commit()) return r;
  v.IDClient = before;
  // Both steps may have succeeded and the commit still failed; r would then report success, so
  // NotSaved takes its place. Otherwise the step's own result, such as NotFound, is passed on.
  return r.ok() ? NotSaved() : r;
}

Result SaveNewEmpW2(W2Values &v, bool newPayee) {
  const W2Values before = v;
  DBBatch batch;
  // Every early exit goes through here: the batch is failed and ended first, then the three keys
  // that the steps below may have set are put back, so a retry starts from the same v.
  const auto fail = [&](Result r) {
    batch.Fail();
    batch.Commit();
    v.PersID = before.PersID;
    v.IDClient = before.IDClient;
    v.HeldSSN = before.HeldSSN;
    return r;
  };
  if (v.CompanyID <= 0) return fail(NotSaved());
  if (newPayee) {
    const auto next = payees::NextPersID(v.CompanyID);
    if (!next) return fail(NotSaved());
    // Set before ScreenOf(v) is called, since the new PERSON row takes its number from that copy.
    v.PersID = *next;
    if (!InsertEmpW2(ScreenOf(v))) return fail(NotSaved(kMsgW2NoEmployee));
  } else if (v.PersID <= 0) {
    return fail(NotSaved());
  }
  formdata::UpdatePersonAddress(batch, v);
  formdata::CopyRecipientCSZ(batch, v);
  if (batch.Failed()) return fail(NotSaved());
  if (const Result r = InsertW2(v); !r.ok()) return fail(r);
  // Equal SSNs make UpdateW2 skip the step that carries a changed SSN to the employee's other
  // W-2s; a stale HeldSSN left in v would set it off.
  v.HeldSSN = v.SSN;
  if (const Result r = UpdateW2(v, 0); !r.ok()) return fail(r);
  // Done inside the batch, so the employee stays in the pool if the commit fails.
  formdata::DeletePoolRecipient(batch, v.SSN);
  if (!batch.Commit()) return fail(NotSaved());
  return Result::Done();
}

Result MarkVoidW2(const W2Values &v, bool voided) {
  if (!HasKeys(v)) return NotSaved(kMsgW2NotSaved, Status::NotFound);
  DBBatch batch;
  if (!batch.Run(QStringLiteral("UPDATE W2 SET VOID = ? WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
                 voided ? QStringLiteral("Void W2") : QStringLiteral("Undelete W2"),
                 {voided ? QStringLiteral("X") : QStringLiteral(""), v.CompanyID, v.PersID, Text(v.IDClient)}))
    return Outcome(batch);
  // No row matched the keys, so the answer is NotFound and the purge and log steps below are not
  // reached.
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Outcome(batch, Status::NotFound);
  }
  formdata::PurgeVoid(batch, kCode, v.CompanyID, v.PersID, v.IDClient);
  formdata::ResetEfileLog(batch, kCode, v.CompanyID, v.Payer, QStringLiteral("SSA"));
  return Outcome(batch);
}

}  // namespace modW2

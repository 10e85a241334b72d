/*
 * Writes one 1099-MISC return to the database, with the payee, switch and log rows that depend on
 * it. The entry points open a DBBatch, run their steps through it and turn its outcome into a
 * Result; the combined saves hold an outer batch around the insert and the update, so the steps
 * stand or fall together. A return is selected by payer, payee and ID_CLIENT, and the update asks
 * for both TINs besides. New keys travel back to the caller inside the values struct, which is why
 * the failing paths put the old ones back.
 */
#include "forms/formdata/save1099misc.h"

#include <QStringList>

#include "data/dbbatch.h"
#include "forms/formdata/saveresult.h"
#include "data/dbobj.h"
#include "data/richconst_text.h"
#include "forms/formdata/createreturn.h"
#include "forms/formdata/formtable.h"
#include "forms/formdata/insertemp.h"
#include "forms/formdata/payerpayee.h"
#include "forms/formdata/savesteps.h"
#include "forms/formdata/sourcevalue.h"
#include "payees/payeerecord.h"
#include "payers/stored.h"

namespace formdata {

namespace {

const QString kCode = QStringLiteral("1099MISC");
const QString kAppliedFor = QStringLiteral("APPLIED FOR");

const FormDef &Misc() { return *Form(kCode); }

using stored::Esc;

Result NotKept(const QString &message = kMsg1099MISCNotSaved, Status status = Status::Failed) {
  return formdata::NotSaved(message, status);
}
Result Finish(DBBatch &batch, Status onFailure = Status::Failed) { return formdata::Outcome(batch, kMsg1099MISCNotSaved, onFailure); }

// The return's row: the keys that select it.
const QString kThisReturn = QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?");
// The order follows the three placeholders of kThisReturn; a statement with placeholders before
// that clause must bind their values first.
sql::Params ThisReturn(const ScreenValues &v) { return {v.CompanyID, v.PersID, Text(v.IDClient)}; }

// A state line is tidied only when nothing of it is left: a line that
// holds a state, a state number or an income is kept as it is.
void TidyStateLine(DBBatch &batch, const ScreenValues &v, int line) {
  const QString n = QString::number(line);
  // A state tax keeps the line too. As the other fields are already empty or NULL when the row
  // matches, the update turns NULLs into '' and clears the P_STATEID1B or P_STATEID2B left behind.
  batch.Run(QStringLiteral("UPDATE [1099MISC] SET P_STATE%1 = '', P_STATEID%1 = '', P_STATEID%1B = '', STATEINC%1 = '' ")
                    .arg(n) +
                kThisReturn +
                QStringLiteral(" AND STATETX%1 = '' AND IFNULL(P_STATE%1, '') = '' AND IFNULL(P_STATEID%1, '') = '' "
                               "AND IFNULL(STATEINC%1, '') = ''")
                    .arg(n),
            QStringLiteral("Update StateID"), ThisReturn(v));
}

}  // namespace

bool HasData1099MISC(const Misc1099Values &v) {
  if (v.Corrected == QLatin1String("X")) return true;
  // The texts are compared, not the numbers: "0" does not count, but "0.00" does. A return holding
  // nothing but FedTax "50" has no data here, so an update marks it unfinished.
  for (const QString *box : {&v.Rent, &v.Royal, &v.Other, &v.Boat, &v.MedPay, &v.Compen, &v.Subt, &v.Crop,
                             &v.Parachute, &v.Attorney, &v.Deferrals409A, &v.Income409A, &v.StateInc1})
    if (!box->isEmpty() && *box != QLatin1String("0")) return true;
  return false;
}

Result Insert1099MISC(Misc1099Values &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return NotKept();
  // The screen's insert also keeps the account number.
  FormDef form = Misc();
  // The column is added to a copy, so the shared definition that SaveNewEmp1099MISC creates from
  // stays unchanged. The loop must end right after the insertion, which invalidates the iterator.
  for (auto it = form.create.begin(); it != form.create.end(); ++it)
    if (it->source == Source::E_Phone) {
      form.create.insert(it + 1, {QStringLiteral("ACCT_NO"), Source::Acct});
      break;
    }
  // Numbering the row can change v.IDClient; a failed insert must not leave the caller with the
  // key of a row that does not exist.
  const QString before = v.IDClient;
  if (Create(form, v)) return Result::Done();
  v.IDClient = before;
  return NotKept();
}

Result Update1099MISC(const Misc1099Values &v) {
  if (!HasKeys(v)) return NotKept(kMsg1099MISCNotSaved, Status::NotFound);
  DBBatch batch;

  // A changed TIN follows on every return of the payee under this payer.
  if (!v.HeldTin.isEmpty() && v.HeldTin != v.SSN)
    batch.Run(QStringLiteral("UPDATE [1099MISC] SET R_SSN = ? WHERE R_SSN = ? AND PERSID = ? AND COMPFEDID = ? AND "
                             "FEDERALID = ?"),
              QStringLiteral("Update TIN"), {Text(v.SSN), Text(v.HeldTin), v.PersID, v.CompanyID, Text(v.FedID)});

  // Each column sits beside its value because the placeholders are positional: the loop below
  // builds both lists from one entry, so a new box needs a single line here.
  const struct {
    const char *column;
    QVariant value;
  } boxes[] = {
      {"CORRECTED", Text(v.Corrected)}, {"VOID", Text(v.Void)},          {"P_NAME", Esc(v.Payer)},
      {"P_NAME2", Esc(v.Payer2)},       {"P_ADDRLN1", Esc(v.Address1)},  {"P_ADDRLN2", Esc(v.Address2)},
      {"P_CSZ", Esc(v.E_CSZ)},          {"P_PHONE", Text(v.E_Phone)},    {"FEDERALID", Text(v.FedID)},
      {"R_SSN", Text(v.SSN)},           {"R_FNAME", Esc(v.FName)},       {"R_LNAME", Esc(v.LName)},
      {"R_MNAME", Text(v.MI)},          {"R_SUFFIX", Text(v.Suffix)},    {"R_NAME2", Esc(v.Name2)},
      {"R_ADDR", Esc(v.Address)},       {"R_CSZ", Esc(v.CSZ)},           {"ACCT_NO", Text(v.Acct)},
      {"TIN_2", Text(v.TIN2)},          {"P_STATE1", Text(v.State1)},    {"P_STATEID1", Text(v.StateID1)},
      {"P_STATE2", Text(v.State2)},     {"P_STATEID2", Text(v.StateID2)}, {"RENTS", AmountText(v.Rent)},
      {"ROYALTY", AmountText(v.Royal)},     {"OTHER_INC", AmountText(v.Other)},  {"FEDTX_WH", AmountText(v.FedTax)},
      {"FISH_BOAT", AmountText(v.Boat)},    {"MED_PMTS", AmountText(v.MedPay)},  {"NONEE_COM", AmountText(v.Compen)},
      {"SUB_PMTS", AmountText(v.Subt)},     {"DIR_SALES", Text(v.Sales)},    {"CROP_INS", AmountText(v.Crop)},
      {"PARACHUTE", AmountText(v.Parachute)}, {"ATTORNEYPAID", AmountText(v.Attorney)}, {"STATETX1", AmountText(v.StateTx1)},
      {"STATETX2", AmountText(v.StateTx2)}, {"STATEINC1", AmountText(v.StateInc1)}, {"STATEINC2", AmountText(v.StateInc2)},
      {"Deferral409A", AmountText(v.Deferrals409A)}, {"Income409A", AmountText(v.Income409A)},
  };
  QStringList sets;
  sql::Params params;
  for (const auto &b : boxes) {
    sets << QLatin1String(b.column) + QStringLiteral(" = ?");
    params << b.value;
  }
  // The key values come after all the box values, in the order of the WHERE clause. The row is
  // sought under the new TIN: if A was changed to B, the statement above has already moved it to
  // B, so that one must run first.
  params << Text(v.SSN) << v.PersID << Text(v.IDClient) << v.CompanyID << Text(v.FedID);
  if (!batch.Run(QStringLiteral("UPDATE [1099MISC] SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE R_SSN = ? AND PERSID = ? AND ID_CLIENT = ? AND COMPFEDID = ? AND "
                                    "FEDERALID = ?"),
                 QStringLiteral("Update 1099MISC"), params))
    return Finish(batch);
  // A statement that matches no row still succeeds, so the count tells a missing return. Failing
  // the batch also drops the TIN change made above.
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Finish(batch, Status::NotFound);
  }

  // This call is not given the batch, so its failure has to be handed over for the whole save to
  // be undone.
  if (!UpdatePayerPayee(Misc(), v)) batch.Fail();
  RecordControlID(batch, kCode, v);

  if (HasData1099MISC(v)) {
    SetFormSwitch(batch, kCode, v, true);
    batch.Run(QStringLiteral("UPDATE [1099MISC] SET FINISHED = -1 WHERE R_SSN = ? AND PERSID = ? AND ID_CLIENT = ? "
                             "AND COMPFEDID = ?"),
              QStringLiteral("Set FINISHED Switch"), {Text(v.SSN), v.PersID, Text(v.IDClient), v.CompanyID});
  } else {
    // The switch stays on while the payee has another 1099-MISC.
    const int returns = CountPayeeReturns(batch, kCode, v);
    // The count includes this return: 1 turns the switch off, 2 leaves it on for the other one. A
    // negative count decides nothing and leaves the switch as it is.
    if (returns >= 0 && returns < 2) SetFormSwitch(batch, kCode, v, false);
    batch.Run(QStringLiteral("UPDATE [1099MISC] SET FINISHED = 0, PRINTED = 0 WHERE R_SSN = ? AND PERSID = ? AND "
                             "ID_CLIENT = ? AND COMPFEDID = ?"),
              QStringLiteral("Set FINISHED Switch"), {Text(v.SSN), v.PersID, Text(v.IDClient), v.CompanyID});
  }

  // The return's own ID_CLIENT goes along so that it is spared even when it is void itself.
  PurgeVoid(batch, kCode, v.CompanyID, v.PersID, v.IDClient);
  TidyStateLine(batch, v, 1);
  TidyStateLine(batch, v, 2);
  ResetEfileLog(batch, kCode, v.CompanyID, v.Payer, QStringLiteral("IRS"));
  return Finish(batch);
}

Result Save1099MISC(Misc1099Values &v, bool firstReturn) {
  const QString before = v.IDClient;
  DBBatch batch;
  Result r = Result::Done();
  if (firstReturn) r = Insert1099MISC(v);
  if (r.ok()) r = Update1099MISC(v);
  // A failed step must fail the outer batch as well, or a row just inserted could be kept without
  // its update.
  if (!r.ok()) batch.Fail();
  if (batch.Commit()) return r;
  v.IDClient = before;
  // The step's own answer, such as NotFound, goes before the general one, which is left for a
  // commit that fails after good steps.
  return r.ok() ? NotKept() : r;
}

Result SaveNewEmp1099MISC(Misc1099Values &v, RecipientRow row) {
  const Misc1099Values before = v;
  DBBatch batch;
  // Every failing exit goes through here: it closes the batch as failed and restores the three
  // keys that the steps below may have changed. The other fields of v are not put back.
  const auto fail = [&](Result r) {
    batch.Fail();
    batch.Commit();
    v.PersID = before.PersID;
    v.IDClient = before.IDClient;
    v.HeldTin = before.HeldTin;
    return r;
  };
  if (v.CompanyID <= 0) return fail(NotKept());

  if (row == RecipientRow::Insert) {
    const auto next = payees::NextPersID(v.CompanyID);
    if (!next) return fail(NotKept());
    // InsertEmp and Create take the payee number from v, so it must be set before either runs.
    v.PersID = *next;
    // No return without its payee.
    if (!InsertEmp(Misc(), v)) return fail(NotKept(kMsg1099MISCNoRecipient));
  } else if (v.PersID <= 0) {
    return fail(NotKept());
  }

  // "APPLIED FOR" (or no TIN) names no one in the pool: it matches other
  // recipients' entries, which must neither lend their address nor go.
  const bool fromPool = !v.SSN.trimmed().isEmpty() && v.SSN.compare(kAppliedFor, Qt::CaseInsensitive) != 0;
  if (fromPool) CopyRecipientCSZ(batch, v);
  // The pool copy returns no answer of its own, so the batch is asked before the row is created.
  if (batch.Failed() || !Create(Misc(), v)) return fail(NotKept());
  // With both TINs equal, the update skips its TIN change; an older HeldTin would move the payee's
  // other returns to the new TIN.
  v.HeldTin = v.SSN;  // the new row carries the TIN already
  const Result saved = Update1099MISC(v);
  if (!saved.ok()) return fail(saved);
  UpdatePersonAddress(batch, v);
  // The pool entry goes last, once the return is written, and within the batch, so a failed commit
  // keeps it.
  if (fromPool) DeletePoolRecipient(batch, v.SSN);
  if (!batch.Commit()) return fail(NotKept());
  return Result::Done();
}

Result MarkVoid1099MISC(const Misc1099Values &v, bool voided) {
  if (!HasKeys(v)) return NotKept(kMsg1099MISCNotSaved, Status::NotFound);
  DBBatch batch;
  // The mark's value is bound ahead of the three keys. The TIN is not asked for, unlike in the
  // update, so a TIN edited on the screen but not saved does not hide the return.
  if (!batch.Run(QStringLiteral("UPDATE [1099MISC] SET VOID = ?") + kThisReturn,
                 voided ? QStringLiteral("Void 1099MISC") : QStringLiteral("Undelete 1099MISC"),
                 {voided ? QStringLiteral("X") : QStringLiteral(""), v.CompanyID, v.PersID, Text(v.IDClient)}))
    return Finish(batch);
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Finish(batch, Status::NotFound);
  }
  PurgeVoid(batch, kCode, v.CompanyID, v.PersID, v.IDClient);
  ResetEfileLog(batch, kCode, v.CompanyID, v.Payer, QStringLiteral("IRS"));
  return Finish(batch);
}

}  // namespace formdata

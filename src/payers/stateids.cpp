/*
 * Keeps a payer's state ID numbers in table StateID and carries changes over into the state lines
 * of the payer's returns. Saving and deleting each use one DBBatch for the number and the returns,
 * so they are committed together. Both first ask which tables the database has, because a return
 * type in the form table need not have its table there. Open screens are told through
 * work::records() only about types in which a row was changed.
 */
#include "payers/stateids.h"

#include "data/rowwalk.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "work/records.h"

namespace payers {

namespace {

using stored::Esc;

}  // namespace

StateIdList ListStateIDs(PayerId companyId) {
  StateIdList out;
  if (!rowwalk::Each(QStringLiteral("SELECT State, StateID FROM StateID WHERE CompanyID = ? ORDER BY State"),
                     {companyId}, [&out](const sql::ForwardCursor &row) {
                       out.rows.push_back(
                           {stored::Text(row, QStringLiteral("State")), stored::Text(row, QStringLiteral("StateID"))});
                     })) {
    // Rows gathered before the failure are dropped, so a partial list is not taken for the whole
    // one.
    out.rows.clear();
    out.status = result::Status::Failed;
  }
  return out;
}

StateIdLookup LookupStateID(PayerId companyId, const QString &state) {
  StateIdLookup out;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {companyId, Esc(state)})) {
    out.status = result::Status::Failed;
    return out;
  }
  if (snap->eof())
    out.status = result::Status::NotFound;
  else
    out.stateId = stored::Text(*snap, QStringLiteral("StateID"));
  db().CloseSnap(snap);
  return out;
}

result::Result SaveStateID(PayerId companyId, const QString &tin, const QString &companyName, const QString &state,
                   const QString &stateId) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk || companyId <= 0) return result::Result::Failure();
  const QVariant key = companyId;
  DBBatch batch;
  // The insert runs only when the update succeeded and met no row, which keeps one number per
  // payer and state. tin and companyName are used by the insert alone; a row that exists keeps the
  // ones it has.
  if (batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
                QStringLiteral("Update State ID"), {Esc(stateId), key, Esc(state)}) &&
      batch.RowsAffected() == 0)
    batch.Run(QStringLiteral("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("New State ID"), {key, Esc(tin), Esc(companyName), Esc(state), Esc(stateId)});
  // Every state line of every return type, in the order of the form table.
  for (const formtable::Entry &type : formtable::All()) {
    // The table names in the set are in lower case, hence toLower() on the code.
    if (type.stateLines.empty() || !present.contains(type.code.toLower())) continue;
    bool written = false;
    for (const formtable::StateLine &line : type.stateLines)
      if (batch.Run(QStringLiteral("UPDATE ") + returntables::Quoted(type.code) + QStringLiteral(" SET ") + line.id +
                        QStringLiteral(" = ? WHERE COMPFEDID = ? AND ") + line.state + QStringLiteral(" = ?"),
                    QStringLiteral("Update State ID"), {Esc(stateId), key, Esc(state)}) &&
          batch.RowsAffected() > 0)
        written = true;
    // The returns that took the number are shown anew where they are open.
    if (written) work::records().returnsWritten(companyId, type.code);
  }
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

// The number has to match as well as the state. If the stored number has changed since the caller
// read it, nothing is deleted and the answer is Missing.
result::Result DeleteStateID(PayerId companyId, const QString &state, const QString &stateId) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return result::Result::Failure();
  const QVariant key = companyId;
  DBBatch batch;
  if (!batch.Run(QStringLiteral("DELETE FROM StateID WHERE CompanyID = ? AND State = ? AND StateID = ?"),
                 QStringLiteral("Delete State ID"), {key, Esc(state), Esc(stateId)}))
    return result::Result::Failure();
  if (batch.RowsAffected() == 0) return result::Result::Missing();
  // Find and front() rely on the form table listing W2 with at least one state line. The update
  // goes by payer and state.
  if (present.contains(QStringLiteral("w2"))) {
    // Only the W-2's first state line gives up a deleted number.
    const formtable::StateLine &line = formtable::Find(QStringLiteral("W2"))->stateLines.front();
    if (batch.Run(QStringLiteral("UPDATE W2 SET ") + line.id + QStringLiteral(" = '' WHERE COMPFEDID = ? AND ") +
                      line.state + QStringLiteral(" = ?"),
                  QStringLiteral("Delete State ID"), {key, Esc(state)}) &&
        batch.RowsAffected() > 0)
      work::records().returnsWritten(companyId, QStringLiteral("W2"));
  }
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

}  // namespace payers

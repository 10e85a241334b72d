#include "payers/stateids.h"

#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "payers/returntables.h"
#include "data/stored.h"

namespace payers {

namespace {

using stored::Esc;

// State lines of the returns: the column that takes the number, and the
// column that holds the line's state.
struct StateLine {
  const char *table;
  const char *idColumn;
  const char *stateColumn;
};
constexpr StateLine kStateLines[] = {
    {"1099B", "BOX15_1", "BOX14_1"},         {"1099B", "BOX15_2", "BOX14_2"},
    {"1099DIV", "STATEID", "STATE"},         {"1099DIV", "STATEID2", "STATE2"},
    {"1099INT", "STATEID", "STATE"},         {"1099INT", "STATEID2", "STATE2"},
    {"1099MISC", "P_STATEID1", "P_STATE1"},  {"1099MISC", "P_STATEID2", "P_STATE2"},
    {"1099OID", "STATEID", "STATE"},         {"1099OID", "STATEID2", "STATE2"},
    {"1099R", "TXTSTATELN_1", "TXTSTATE_1"}, {"1099R", "TXTSTATELN_2", "TXTSTATE_2"},
    {"W2", "E_ID_LN1", "STATE_LN1"},         {"W2", "E_ID_LN2", "STATE_LN2"},
    {"W2G", "Box13b", "Box13a"},
};

}  // namespace

StateIdList ListStateIDs(int companyId) {
  StateIdList out;
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT State, StateID FROM StateID WHERE CompanyID = ? ORDER BY State"),
                     {companyId})) {
    out.status = result::Status::Failed;
    return out;
  }
  for (; !snap->eof(); snap->moveNext())
    out.rows.push_back({stored::Text(*snap, QStringLiteral("State")), stored::Text(*snap, QStringLiteral("StateID"))});
  db().CloseSnap(snap);
  return out;
}

StateIdLookup LookupStateID(int companyId, const QString &state) {
  StateIdLookup out;
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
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

result::Result SaveStateID(int companyId, const QString &tin, const QString &companyName, const QString &state,
                   const QString &stateId) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk || companyId <= 0) return result::Result::Failure();
  const QVariant key = companyId;
  DBBatch batch;
  if (batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
                QStringLiteral("Update State ID"), {Esc(stateId), key, Esc(state)}) &&
      batch.RowsAffected() == 0)
    batch.Run(QStringLiteral("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("New State ID"), {key, Esc(tin), Esc(companyName), Esc(state), Esc(stateId)});
  for (const auto &line : kStateLines) {
    const QString table = QString::fromLatin1(line.table);
    if (!present.contains(table.toLower())) continue;
    batch.Run(QStringLiteral("UPDATE ") + returntables::Quoted(table) + QStringLiteral(" SET ") +
                  QString::fromLatin1(line.idColumn) + QStringLiteral(" = ? WHERE COMPFEDID = ? AND ") +
                  QString::fromLatin1(line.stateColumn) + QStringLiteral(" = ?"),
              QStringLiteral("Update State ID"), {Esc(stateId), key, Esc(state)});
  }
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

result::Result DeleteStateID(int companyId, const QString &state, const QString &stateId) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return result::Result::Failure();
  const QVariant key = companyId;
  DBBatch batch;
  if (!batch.Run(QStringLiteral("DELETE FROM StateID WHERE CompanyID = ? AND State = ? AND StateID = ?"),
                 QStringLiteral("Delete State ID"), {key, Esc(state), Esc(stateId)}))
    return result::Result::Failure();
  if (batch.RowsAffected() == 0) return result::Result::Missing();
  if (present.contains(QStringLiteral("w2")))
    batch.Run(QStringLiteral("UPDATE W2 SET E_ID_LN1 = '' WHERE COMPFEDID = ? AND STATE_LN1 = ?"),
              QStringLiteral("Delete State ID"), {key, Esc(state)});
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

}  // namespace payers

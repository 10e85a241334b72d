#pragma once
// A transmittal's row (W3, W3C, [1096]) carries what the user typed on it,
// which the keeper (totals/typedkeep.h) holds in TypedHeld when the row
// goes and gives back to the next row of its key. So no statement removes
// or makes one past the keeper: from work::GuardFacts on, an INSERT into or
// a DELETE from a transmittal's table, and any write of TypedHeld, is
// refused as the engine prepares it (by what it writes, however its text
// was spelled or its table named at run time) outside the keeper's scope
// (work::Scope::Keeper), the innermost one where the test programs hold
// the scopes. The keeper's own functions open it, and so does DiscardKept,
// the road of a removal the user asked for.
#include <QString>

#include "data/keys.h"
#include "platform/sqldatabase.h"
#include "work/factguard.h"

namespace work {

// While one lives, the thread's statements make and remove transmittal
// rows and write what is held of them.
class Keeper {
 public:
  Keeper() : writer_(Scope::Keeper) {}

 private:
  FactWriter writer_;
};

// The table the keeper holds the typed boxes in.
inline constexpr const char *kHeldTable = "TypedHeld";

// The rows `where` names (statement text over the table's own columns, its
// parameters `params`) removed from `table`, the table of the transmittal
// `code` ("W3", "W3C", "1096"), and what is held for the payer's rows of it
// whose key begins with `keyPrefix` (all of them when empty) let go: the
// user deleted them himself. Runner is a unit of work (DBBatch or
// totals::Work); false once it has failed.
template <class Runner>
bool DiscardKept(Runner &r, const QString &code, const QString &table, PayerId payer, const QString &keyPrefix,
                 const QString &where, const sql::Params &params, const QString &label) {
  const Keeper keeper;
  r.Run(QStringLiteral("DELETE FROM TypedHeld WHERE TBL = ? AND COMPFEDID = ? AND substr(ROWKEY, 1, ?) = ?"), label,
        {code, payer, keyPrefix.size(), keyPrefix});
  return r.Run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), label, params);
}

}  // namespace work

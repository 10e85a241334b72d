#pragma once
// A payer's state ID numbers (table StateID), one per payer and state. They
// belong to the payer key, not to a TIN that two payers may share. Saving a
// number also writes it into the state lines of the payer's returns that
// name the state; deleting one clears line 1 of the payer's W-2s for it.
#include <QString>
#include <QVector>

#include "data/keys.h"
#include "data/result.h"

namespace payers {

struct StateIdRow {
  QString State;
  QString StateID;
};

struct StateIdList {
  result::Status status = result::Status::Ok;  // Ok or Failed
  QVector<StateIdRow> rows;    // ordered by state
};
StateIdList ListStateIDs(PayerId companyId);

struct StateIdLookup {
  result::Status status = result::Status::Ok;  // Ok (found), NotFound or Failed
  QString stateId;
};
StateIdLookup LookupStateID(PayerId companyId, const QString &state);

// Stores the number for the state (replacing the payer's number for that
// state, if any) and writes it into the payer's W-2, W-2G, 1099-B, -DIV,
// -INT, -MISC, -OID and -R state lines of that state; one transaction. tin
// and companyName are the payer's TIN and name as the payer screen shows them.
result::Result SaveStateID(PayerId companyId, const QString &tin, const QString &companyName, const QString &state,
                   const QString &stateId);
// Deletes the payer's number stateId for the state and, when one was
// deleted, empties the state ID of line 1 of the payer's W-2s for the state.
// NotFound when no such number was stored (nothing changes).
result::Result DeleteStateID(PayerId companyId, const QString &state, const QString &stateId);

}  // namespace payers

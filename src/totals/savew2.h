#pragma once
// The database side of saving a W-2: what the W-2 screen's InsertW2,
// UpdateW2, SaveNewEmp and its Delete / Undelete write. Each save runs in one
// transaction (joining the caller's when there is one) and answers whether
// it was kept; the screen shows "W-2 form updated." or "New W-2 form added."
// only after an Ok, and stays as it was on a failure.
#include <QMap>
#include <QString>

#include "forms/formdata/formvalues.h"
#include "payers/result.h"

namespace modW2 {

using payers::Result;
using payers::Status;

inline const QString kMsgW2Updated = QStringLiteral("W-2 form updated.");
inline const QString kMsgW2Added = QStringLiteral("New W-2 form added.");
inline const QString kMsgW2NotSaved =
    QStringLiteral("The W-2 form could not be saved. Nothing was changed; please try again.");
inline const QString kMsgW2NoEmployee = QStringLiteral(
    "The new employee could not be added, so the W-2 form was not saved. Nothing was changed; please try again.");

// The W-2 as the screen shows it. The ScreenValues carry the keys, payer and
// employee boxes (SSN, names, Address = street line 1, EE_Address2, CSZ =
// the city line, Acct = the control number, the two box 15 lines); Box holds
// every other column of the row by its W2 column name (upper case), as
// typed: amounts may carry thousands separators.
struct W2Values : formdata::ScreenValues {
  QString HeldSSN;  // the SSN the W-2 was loaded under
  QString Void;     // "X" or empty
  QMap<QString, QString> Box;
};

// The W-2 counts on the W-3 (YEAR 'X'): one of boxes 1, 3, 5, 7, 8, 10, 11,
// a box 12 amount, box 16 or 18 of line 1 reads as a non-zero number, or box
// 14 line 1 holds text.
bool HasAmountsW2(const W2Values &v);

// The employee's next W-2 row (the payee's next free ID_CLIENT, put into
// v.IDClient) with the payer and employee copies and the two box 15 lines.
Result InsertW2(W2Values &v);

// Writes every box into the W-2 (found by its keys and the payer TIN), makes
// a changed SSN follow on the employee's other W-2s of this payer, records
// the payer's state ID numbers it lacks, copies payer and employee into the
// other return tables, records the control number, sets YEAR and the
// employee's W-2 switch, removes the payer's other void W-2s and renews the
// payer's e-file log row. NotFound when the W-2 is not there.
// selectorEntries: the W-2s the screen's form selector lists.
Result UpdateW2(const W2Values &v, int selectorEntries);

// InsertW2 (when firstReturn) and UpdateW2 in one transaction.
Result SaveW2(W2Values &v, bool firstReturn, int selectorEntries);

// A W-2 for an employee who is not yet a payee of the payer (newPayee: the
// PERSON row is made with the payer's next payee number, put into v.PersID)
// or a further W-2 of a payee: the address from last year's pool, the new
// row, the update, the address from the city line, and the employee leaves
// the pool. On failure v keeps its keys.
Result SaveNewEmpW2(W2Values &v, bool newPayee);

// Delete and Undelete: only the W-2's VOID mark is set or cleared, so an
// undeleted W-2 comes back whole. The payer's other void W-2s are removed.
Result MarkVoidW2(const W2Values &v, bool voided);

// The payer's state ID number of a box 15 line, recorded when the payer has
// none for the state yet (the save) or stored anew (replace = true: leaving
// the state ID box). Nothing for an empty state.
Result RecordStateIDW2(const W2Values &v, const QString &state, const QString &stateId, bool replace);

}  // namespace modW2

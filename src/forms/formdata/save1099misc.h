#pragma once
// The database side of saving a 1099-MISC: what the screen's
// Insert1099MISC, Update1099MISC and SaveNewEmp write. Each save runs in
// one transaction and answers whether it was kept; the screen shows its
// status line ("1099-MISC form updated." / "New 1099-MISC form added.")
// only after an Ok, and stays as it was on a failure.
#include <QString>

#include "forms/formdata/formvalues.h"
#include "payers/result.h"

namespace formdata {

using payers::Result;
using payers::Status;

inline const QString kMsg1099MISCUpdated = QStringLiteral("1099-MISC form updated.");
inline const QString kMsg1099MISCAdded = QStringLiteral("New 1099-MISC form added.");
// Shown (title "1099-MISC", critical icon) when a save answers Failed or NotFound.
inline const QString kMsg1099MISCNotSaved =
    QStringLiteral("The 1099-MISC form could not be saved. Nothing was changed; please try again.");
inline const QString kMsg1099MISCNoRecipient = QStringLiteral(
    "The new recipient could not be added, so the 1099-MISC form was not saved. Nothing was changed; please try "
    "again.");

// Every box of the screen, as typed (amounts may carry thousands separators).
struct Misc1099Values : ScreenValues {
  QString HeldTin;  // the TIN the return was loaded under (SetSSN1099MISC)
  QString Void, Corrected, TIN2, Sales;  // marks: "X" or empty
  QString Rent, Royal, Other, FedTax, Boat, MedPay, Compen, Subt, Crop, Parachute, Attorney;
  QString Deferrals409A, Income409A;
  QString StateTx1, StateTx2, StateInc1, StateInc2;
};

// The return has data: CORRECTED, or an amount box that counts (not
// federal tax, not the state tax boxes, not the second state income)
// holding a text other than "" and "0".
bool HasData1099MISC(const Misc1099Values &v);

// A known recipient's first 1099-MISC: the new row, numbered with the
// payee's next free ID_CLIENT (put into v.IDClient). Refused without a
// recipient key. Joins a caller's transaction.
Result Insert1099MISC(Misc1099Values &v);

// Writes every box into the return (found by its keys, TIN and payer TIN),
// follows a changed TIN on the payee's other returns of this payer, copies
// payer and recipient into the other return tables, records the account
// number, sets the finished mark and the payee's switch, removes the
// payer's other void returns, tidies the return's empty state lines and
// renews the payer's e-file log row. NotFound when the return is not there.
Result Update1099MISC(const Misc1099Values &v);

// Insert1099MISC (when firstReturn) and Update1099MISC in one transaction.
Result Save1099MISC(Misc1099Values &v, bool firstReturn);

// Saving for a recipient who is new to the payer. Insert: the payer has no
// PERSON row of the TIN yet; it gets the payer's next payee number
// (v.PersID). Exists: the row and key are there (a recipient being entered
// in the selection window, or a further return). Then the address from last
// year's pool, the first return, the update, the address from the screen's
// city line, and the recipient leaves the pool (a TIN "APPLIED FOR" takes
// nothing from the pool and removes nothing). On failure v keeps its keys.
enum class RecipientRow { Insert, Exists };
Result SaveNewEmp1099MISC(Misc1099Values &v, RecipientRow row);

// Delete and Undelete: the return's VOID mark alone is set or cleared, so
// an undeleted return comes back whole. The payer's other void returns are
// removed; the return itself stays while it can be undeleted.
Result MarkVoid1099MISC(const Misc1099Values &v, bool voided);

}  // namespace formdata

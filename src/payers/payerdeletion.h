#pragma once
// Deletes a payer with everything filed under it: its returns and
// transmittals of every type, payees, account numbers, state ID numbers,
// e-file log rows, import error rows and notes, and records the deletion in
// LogDeleted. All in one transaction: everything goes or nothing does.
#include <QStringList>

#include "data/keys.h"
#include "data/result.h"

namespace payers {

// The question the screen asks first (Yes/No, No the default, critical icon,
// title "Payer Data").
inline const QString kAskDeletePayer = QStringLiteral(
    "Do you want to DELETE this payer?\rThis action will delete ALL its payees' information \ras well as ALL tax "
    "forms.");

// The tables beside the returns, the transmittals and COMPANY that hold
// rows of a payer (his recipients, account and state numbers, e-file log,
// notes, the boxes typed on his transmittals held for their next rows):
// deleting him empties them of his rows, and a wipe of every payer empties
// them whole, so that nothing of a payer reaches the next one given his
// number.
QStringList PayerHeldTables();

// Ok when deleted; NotFound when there is no such payer; Failed when a
// statement failed (nothing deleted, the failure logged).
result::Result DeletePayer(PayerId companyId);

}  // namespace payers

#pragma once
// The selection window's list beside the W-3: one entry per W-2 of the
// payer ("  SSN :  Last, First" and the payee key after four tabs), ordered
// by the payees' W-2 account numbers and then SSN. Listing refreshes the
// account numbers the payees carry and empties RecipientTemp, all in one
// unit of work.
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "totals/modw3.h"

namespace sql {
class Cursor;
}
namespace totals {
class Work;
}

namespace modW3 {

// Gives each payee of the payer the account number of its W-2 (client
// number '1') in PERSON.CONTROLID, and a blank one when it has none; the
// W-3 and W-3c lists stand in that order.
void RefreshW2AccountNumbers(totals::Work &work, PayerId companyId);
// A list entry of a row of SSN, LNAME, FNAME, PERSID.
QString EmployeeEntry(const sql::Cursor &c);

// Nothing when a step failed (nothing is kept then).
std::optional<QStringList> EmployeesW3(PayerId companyId, Filing filing);

}  // namespace modW3

#pragma once
// The selection window's list beside the W-3: one entry per W-2 of the
// payer ("  SSN :  Last, First" and the payee key after four tabs), ordered
// by the payees' W-2 account numbers and then SSN. Listing refreshes the
// account numbers the payees carry and empties RecipientTemp, all in one
// unit of work (payees::RefreshW2AccountNumbers).
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "totals/modw3.h"

namespace sql {
class Cursor;
}

namespace modW3 {

// A list entry of a row of SSN, LNAME, FNAME, PERSID.
QString EmployeeEntry(const sql::Cursor &c);

// Nothing when a step failed (nothing is kept then).
std::optional<QStringList> EmployeesW3(PayerId companyId, Filing filing);

}  // namespace modW3

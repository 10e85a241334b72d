#pragma once
// The selection window's list beside the W-3: one entry per W-2 of the
// payer ("  SSN :  Last, First" and the payee key after four tabs), ordered
// by the payees' W-2 account numbers and then SSN. Listing empties the work
// table RecipientTemp and writes nothing else.
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "totals/modw3.h"

namespace sql {
class ForwardCursor;
}

namespace modW3 {

// A list entry of a row of SSN, LNAME, FNAME, PERSID.
QString EmployeeEntry(const sql::ForwardCursor &c);

// The account number of the W-2 (return 1) of the PERSON row named
// `person` in a query, as an expression; empty when he has none.
QString W2AccountNumberOf(const QString &person);

// Nothing when a step failed (nothing is kept then).
std::optional<QStringList> EmployeesW3(PayerId companyId, Filing filing);

}  // namespace modW3

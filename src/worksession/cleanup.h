#pragma once
// The work session's clean-up when a payer is chosen for a type: discards
// the payer's abandoned returns of the type and brings the type's
// PERSON switch of the payer's payees into line with the returns left: on
// for a payee holding any, finished or not, so that every return kept is
// listed. A return is abandoned while it is unfinished (its YEAR mark empty on
// the W-2 and W-2c, its FINISHED flag false on every other type) and none
// of the boxes the user types holds anything: the shell a New left behind.
// An unfinished return that holds what the user typed was reported saved,
// so only the user's Delete removes it. One unit: when a statement fails
// nothing is kept (the failure is in SQLErrors) and false is answered.
#include "data/keys.h"
#include "forms/table/table.h"

namespace work {

[[nodiscard]] bool CleanUpTaxTable(const formtable::Entry &type, PayerId companyId);

}  // namespace work

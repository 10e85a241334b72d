#pragma once
// Discards a payer's unfinished returns of one type and brings the type's
// PERSON switch of the payer's payees into line with the returns left. A
// return is unfinished while its YEAR mark is empty (W-2, W-2c) or its
// FINISHED flag is false (every other type). One unit: when a statement
// fails nothing is kept (the failure is in SQLErrors) and false is answered.
#include "forms/table/table.h"

namespace selection {

[[nodiscard]] bool CleanUpTaxTable(const formtable::Entry &type, int companyId);

}  // namespace selection

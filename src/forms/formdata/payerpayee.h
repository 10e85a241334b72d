#pragma once
// UpdatePayerPayee<F>: after a return is saved, the payer details shown on
// its screen go into every return of the payer in the other return tables
// (W-2c rows, and 3921/3922 rows outside their own pair, keep theirs). The
// recipient details go to his one save (returnsave.h, SaveRules::recipient).
// The payer's city line, phone and TIN, account numbers, amounts and flags
// are not touched. Runs in its own transaction or joins the caller's.
#include "forms/table/table.h"
#include "forms/formdata/formvalues.h"

namespace formdata {

// True when every statement ran (a table without rows of the pair is no
// failure); false when one failed: nothing is kept, the failure is logged.
[[nodiscard]] bool UpdatePayerPayee(const formtable::Entry &form, const ScreenValues &v);

}  // namespace formdata

#pragma once
// Create<F>: the first return row of a recipient new to the payer (and of
// any further return the screen adds): keys, payer and recipient copies and
// the member's state columns. The screen's update fills the boxes after it.
#include "forms/table/table.h"
#include "forms/formdata/formvalues.h"

namespace formdata {

// Members that number their returns take the payee's next free ID_CLIENT
// into v.IDClient first. True when the row was written; false when the
// keys are missing, the number could not be read (already told) or the
// statement failed (logged, nothing kept). Joins the caller's transaction.
[[nodiscard]] bool Create(const formtable::Entry &form, ScreenValues &v);

}  // namespace formdata

#pragma once
// InsertEmp<F>: the PERSON row of a recipient who is new to the payer,
// under the key already in v.PersID. No city, state or ZIP code: the save
// completes them. Runs in its own transaction or joins the caller's.
#include "forms/table/table.h"
#include "forms/formdata/formvalues.h"

namespace formdata {

// True when the row was written; false when the keys are missing or the
// statement failed (logged under the member's label, nothing kept).
[[nodiscard]] bool InsertEmp(const formtable::Entry &form, const ScreenValues &v);

}  // namespace formdata

#pragma once
// What a 1099-MISC save writes besides the shared update: a state line is
// tidied only when nothing of it is left (a line that holds a state, a
// state number or an income is kept as it is). Joins the save's
// transaction, which notes the payer's 1099-MISCs written.
#include "data/dbbatch.h"
#include "forms/formdata/returnsave.h"
#include "forms/formdata/saveresult.h"

namespace miscsave {

void TidyStateLines(DBBatch &batch, const formdata::ReturnValues &v);

}  // namespace miscsave

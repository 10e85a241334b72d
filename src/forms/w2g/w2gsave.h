#pragma once
// What a W-2G save writes besides the shared update: the form has no void
// mark, so its saved row carries an empty one (a row of an older file may
// hold none), which the payer and recipient report selects on. Joins the
// save's transaction, which notes the payer's W-2Gs written.
#include "data/dbbatch.h"
#include "forms/formdata/returnsave.h"

namespace w2gsave {

void EmptyVoidMark(DBBatch &batch, const formdata::ReturnValues &v);

}  // namespace w2gsave

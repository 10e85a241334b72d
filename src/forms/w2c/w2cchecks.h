#pragma once
// The checks of a new W-2c before its save, on its return document with or
// without a screen: the employee's SSN (not one of another payee of the
// payer, unless the correction is a further one of the employee the
// document holds) and names.
#include "data/keys.h"
#include "forms/formdata/documentcheck.h"
#include "work/returndocument.h"

namespace w2c {

// A further correction of the employee the document holds (a New of the
// employee shown): his payee row is kept; otherwise the correction is a
// new employee's.
bool FurtherCorrection(const work::ReturnDocument &doc);

// Nothing: the correction may be saved. further: FurtherCorrection.
formdata::Refused CheckNew(const formdata::CheckedDocument &doc, PayerId payer, bool further);

}  // namespace w2c

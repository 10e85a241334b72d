#pragma once
// Copies a payer into the payer columns of every return and transmittal
// table that holds its rows, in one transaction: all tables change or none.
// A payer set up with an SSN cannot file W-2s: its W2, W3 and W3C rows are
// deleted and its payees lose their W-2 mark instead.
#include "payers/payerrecord.h"

namespace payers {

// rec is the payer as stored (see Normalised). True when every table was
// written; false when a statement failed (nothing kept, failure logged).
// Inside a caller's DBBatch it joins that batch.
[[nodiscard]] bool PropagatePayer(const PayerRecord &rec);

}  // namespace payers

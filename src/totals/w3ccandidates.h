#pragma once
// The selection window's lists beside the W-3c: the payer's payees with an
// SSN-form TIN and no W-2c yet (upper) and those with a W-2c (lower), each in
// W-2 account-number order and then SSN, one "  SSN :  Last, First" entry
// with the payee key after four tabs. Listing writes nothing.
#include <QStringList>
#include <optional>

#include "data/keys.h"

namespace modW3C {

struct Candidates {
  QStringList upper, lower;
};

// Nothing when a step failed (nothing is kept then).
std::optional<Candidates> CandidatesW3C(PayerId companyId);

}  // namespace modW3C

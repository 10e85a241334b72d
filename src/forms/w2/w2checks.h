#pragma once
// The checks a W-2 passes before it is saved besides the shared ones (an
// amount unless void, the state lines), on the values of its return
// document with or without a screen: the employee and the payer's EIN, the
// employee's SSN and names, the household employer's minimum, and the
// social security and Medicare boxes at the 2014 figures.
#include <optional>

#include "data/keys.h"
#include "forms/formdata/refusal.h"
#include "forms/formdata/returnsave.h"

namespace w2checks {

using formdata::Refusal;

// A valid SSN, the payer's EIN, and an employee at all (hasAmount: the
// return holds an amount, else the list says so too).
std::optional<Refusal> People(const formdata::ReturnValues &v, bool hasAmount);

// The W-2's own checks. payerKind: the payer's kind of employer as his
// record holds it (PayerKind).
std::optional<Refusal> Own(const formdata::ReturnValues &v, const QString &payerKind);

// The payer's kind of employer ("Household Employer", ...); empty when the
// payer has none or his record cannot be read.
QString PayerKind(PayerId payer);

}  // namespace w2checks

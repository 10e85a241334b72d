#pragma once
// The W-2 data module's own rules: the suggested social security and
// Medicare tax, and the amounts of the paper W-3's work table. The W-2's
// payee and return rows, its propagation, print totals and quote passes are
// the form table's (forms/formdata).
#include <QString>
#include <optional>

namespace modW2 {

// Box 4 and box 6 suggested for an amount typed with or without thousands
// separators ("117,000.00"): the amount times 0.062 and times 0.0145,
// unrounded. Text that is no number gives 0.
double CalcSocSecTax(const QString &amount);
double CalcMedicareTax(const QString &amount);

// TempW3's amounts in stored form, as modW3::FormatW3Totals but leaving
// ADV_EIC as its caller stored it.
bool FormatW3Totals();

}  // namespace modW2

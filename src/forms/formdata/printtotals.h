#pragma once
// AddPrintTotals<F>: the payer's totals row on the closing blank form of a
// print run: the payer's names, the number of its finished returns and the
// sum of each amount column, with the marker values of a closing row
// ("YEAR-14", "ZZZ" names) and ROW_KIND "TOTALS". Then the amount columns of
// every row of the print table are put into print form and the member's
// closing updates run on the totals row.
#include <QString>

#include "data/keys.h"
#include "forms/table/table.h"

namespace formdata {

// A sum as the old engine wrote a number into a text column: to the cent,
// no trailing zeros, no exponent ("0", "1234.5").
QString NumberText(double value);

// The print form of an amount text: "0" becomes "-0-", "-0-" stays, a
// number is written with the format's decimals and no separators, any other
// text (empty, letters) stays as it is.
QString FormatPrintAmount(const QString &text, formtable::AmountFormat format);

// Counts and sums the payer's finished returns that are not void; names
// come from the payer's record, so one payer gives one row. No row when the
// payer has no such return. One transaction: true when everything ran.
[[nodiscard]] bool AddPrintTotals(const formtable::Entry &form, PayerId companyId);

}  // namespace formdata

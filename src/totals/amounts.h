#pragma once
// Amounts of the transmittals. Stored amounts are text; sums read them with
// Val as the old engine did. The statement fragments here are the one
// definition of how a sum is written and how a stored total looks.
#include <QString>
#include <QStringList>

namespace totals {

// Sum over the rows of the numeric values of the given columns, as decimal
// text ("0" for a zero sum, "1234.5"). An empty column list sums to "0".
// `prefix` qualifies each column ("w.").
QString SqlSumText(const QStringList &columns, const QString &prefix = {});
// The text of a numeric expression: "0" for zero, else the decimal number.
QString SqlNumberText(const QString &expression);

// A stored total rewritten in W-3 form: empty for an empty text or exactly
// "0", otherwise the number with two decimals ("1234.50").
QString SqlW3Amount(const QString &column);
// A stored total in 1096 form: two decimals always ("0.00" for empty text).
QString SqlAmount1096(const QString &column);
// The amount as the 1096 screen shows it: thousands separators and two
// decimals ("1,234.50"), worked on the decimal text so no digit is lost.
// An empty text stays empty; a text that is no number is returned as it is.
QString FormatAmountText(const QString &text);

}  // namespace totals

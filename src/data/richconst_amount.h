#pragma once
// Amounts as the entry screens read them: text with or without thousands
// separators.
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace richconst {

// The number at the start of the text once its commas are removed (a sign
// and one point allowed); 0 when the text does not start with one.
double LeadingAmount(const QString &text);

// The value of an amount written plainly (digits, commas among the whole
// dollars, at most one point with a digit either side, no sign or blank, at
// most 15 digits), which LeadingAmount reads it as; nothing for any other
// text. The bytes are a stored value's (UTF-8), read where they lie.
std::optional<double> PlainAmount(QStringView text);
std::optional<double> PlainAmount(QByteArrayView utf8);

// One amount as the entry screens take it: digits with at most one decimal
// point, at least one digit; no sign, exponent, formula or other text.
// Blanks around it are allowed; thousands separators are not (take them out
// first where they may stand).
bool IsOneAmount(const QString &text);

// Whether an amount's commas, if it has any, separate its thousands in
// their places: among the whole dollars, one before each three digits
// ("1,234.56", "12,345", "-$1,000"). "12,50", "1,23.00", "1000," and
// "1.234,56" have a comma out of place, which makes no amount.
bool CommasInPlace(QStringView text);

// The largest amount a box takes: 999,999,999.99 on the W-2's screens,
// 9,999,999,999.99 on the others.
enum class AmountLimit { W2, Form1099 };
// The most digits of dollars the limit lets an amount have.
inline int MostDollarDigits(AmountLimit limit) { return limit == AmountLimit::W2 ? 9 : 10; }

// Why a text from outside (an imported cell) is no amount a box takes, or
// empty when it is one; thousands separators and a dollar sign in front
// are allowed ("$1,200.00", as a sheet shows an amount formatted as
// currency), and a leading minus where the box takes one (`minus`). More than two decimals are
// refused rather than rounded away; a minus sign takes one of the places of
// the dollars, as it does in the box. `box` names the box in the reason.
// Without a fault, `stored` (where given) takes the StoredAmount of the text.
QString AmountFault(const QString &text, AmountLimit limit, const QString &box, bool minus = false,
                    QString *stored = nullptr);

// The amount in its stored form, two decimals and no separators, of a text
// that AmountFault passes.
QString StoredAmount(const QString &text);

// Whether a text is an amount in its stored form already, one AmountFault
// passes and StoredAmount gives back unchanged: a long list of amounts
// stored before is checked without reading each one as a number.
bool IsStoredAmount(const QString &text, AmountLimit limit, bool minus = false);

}  // namespace richconst

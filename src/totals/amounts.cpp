/*
 * Builds SQL fragments that turn stored amount texts into sums or display text, and formats a
 * single amount in C++. The fragments are pasted into a query unquoted, so arguments must be
 * column names or SQL expressions, not values, and the connection must know the functions Val and
 * ValSum.
 */
#include "totals/amounts.h"

namespace totals {

// The expression lands in the SQL twice. Zero is spelled out because a real zero cast to text
// would read '0.0'.
QString SqlNumberText(const QString &e) {
  return QStringLiteral("CASE WHEN (%1) = 0 THEN '0' ELSE CAST((%1) AS TEXT) END").arg(e);
}

QString SqlSumText(const QStringList &columns, const QString &prefix) {
  if (columns.isEmpty()) return QStringLiteral("'0'");
  // The columns' own sums added left to right, each read by Val: one
  // aggregate step a row for all of them.
  QStringList parts;
  for (const auto &c : columns) parts << prefix + c;
  // Prefix "t." with columns a and b gives ValSum(t.a, t.b); COALESCE turns a null sum into 0.
  return SqlNumberText(QStringLiteral("COALESCE(ValSum(%1), 0)").arg(parts.join(QStringLiteral(", "))));
}

QString SqlW3Amount(const QString &c) {
  // Only the exact text '0' is blanked; a stored '0.00' still prints as 0.00. The "%.2f" survives
  // arg, as no digit follows its percent sign.
  return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' OR %1 = '0' THEN '' ELSE printf('%.2f', Val(%1)) END")
      .arg(c);
}

QString SqlAmount1096(const QString &c) {
  // Unlike the W-3 form, an empty amount shows here as 0.00.
  return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' THEN '0.00' ELSE printf('%.2f', Val(%1)) END").arg(c);
}

// Works on the digits as text, so long amounts suffer no floating-point error. Text that is not a
// plain number comes back untouched, spaces included. For example "-1234.565" becomes digits
// 123456, rounds to 123457 and returns "-1,234.57".
QString FormatAmountText(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return text;
  qsizetype i = 0;
  bool negative = false;
  if (t[0] == QLatin1Char('-')) {
    negative = true;
    i = 1;
  }
  QString whole, fraction;
  bool point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == QLatin1Char(',') && !point) continue;
    if (c == QLatin1Char('.') && !point) {
      point = true;
      continue;
    }
    // isDigit also accepts digits of other scripts, but the rounding below counts on the codes of
    // 0 to 9.
    if (!c.isDigit() || c.unicode() > 0x7f) return text;
    (point ? fraction : whole) += c;
  }
  if (whole.isEmpty() && fraction.isEmpty()) return text;
  // Round to cents, halves away from zero, on the digits themselves.
  QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + (fraction + QStringLiteral("00")).left(2);
  // The third decimal alone decides. For 9.995 the digits 999 all carry to 000, a 1 goes in front,
  // and the result is 10.00.
  if (fraction.size() > 2 && fraction[2] >= QLatin1Char('5')) {
    int k = int(digits.size()) - 1;
    while (k >= 0 && digits[k] == QLatin1Char('9')) digits[k--] = QLatin1Char('0');
    if (k < 0)
      digits.prepend(QLatin1Char('1'));
    else
      digits[k] = QChar(digits[k].unicode() + 1);
  }
  QString intPart = digits.left(digits.size() - 2);
  while (intPart.size() > 1 && intPart[0] == QLatin1Char('0')) intPart.remove(0, 1);
  QString grouped;
  for (qsizetype k = 0; k < intPart.size(); ++k) {
    // In 1234567 commas fall before positions 1 and 4, where 6 and 3 digits remain.
    if (k > 0 && (intPart.size() - k) % 3 == 0) grouped += QLatin1Char(',');
    grouped += intPart[k];
  }
  const QString cents = digits.right(2);
  // An amount that rounds to nothing loses its sign: "-0.004" gives "0.00".
  const bool zero = intPart == QLatin1String("0") && cents == QLatin1String("00");
  return (negative && !zero ? QStringLiteral("-") : QString()) + grouped + QLatin1Char('.') + cents;
}

}  // namespace totals

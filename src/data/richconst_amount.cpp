#include "data/richconst_amount.h"

#include <algorithm>

#include "data/richconst_text.h"

namespace richconst {

double LeadingAmount(const QString &text) {
  const QString t = RemoveCommas(text).trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  bool point = false;
  for (; end < t.size(); ++end) {
    if (t[end].isDigit()) continue;
    if (t[end] == QLatin1Char('.') && !point) {
      point = true;
      continue;
    }
    break;
  }
  return t.left(end).toDouble();
}

bool IsOneAmount(const QString &text) {
  // Digits with at most one point among them, and a digit at least.
  bool digit = false, point = false;
  for (const QChar c : text.trimmed()) {
    if (c >= u'0' && c <= u'9') digit = true;
    else if (c == u'.' && !point) point = true;
    else return false;
  }
  return digit;
}

namespace {
// The whole dollars of an amount text (digits, at most one point) without
// leading zeros.
QString Dollars(const QString &amount) {
  QString whole = amount.section(QLatin1Char('.'), 0, 0);
  while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
  return whole;
}
}  // namespace

QString AmountFault(const QString &text, AmountLimit limit, const QString &box, bool minus) {
  QString bare = RemoveCommas(text).trimmed();
  if (bare.isEmpty()) return {};
  if (minus && bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
  if (!IsOneAmount(bare)) return QStringLiteral("Invalid amount in %1").arg(box);
  // Zeros past the cents change nothing; any other digit there would be
  // rounded away.
  const QString pastCents = bare.section(QLatin1Char('.'), 1).mid(2);
  if (std::any_of(pastCents.cbegin(), pastCents.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
    return QStringLiteral("More than two decimals in %1").arg(box);
  // Compared by its digits, so no size of number is rounded into range:
  // nine digits of dollars on the W-2's, ten on the others, and the cents
  // rounded as the box rounds them.
  const int most = limit == AmountLimit::W2 ? 9 : 10;
  const QString stored = StoredAmount(bare);
  if (Dollars(bare).size() > most || Dollars(stored).size() > most)
    return QStringLiteral("Amount too large in %1").arg(box);
  return {};
}

QString StoredAmount(const QString &text) {
  const double value = RemoveCommas(text).trimmed().toDouble();
  return QString::number(value == 0 ? 0.0 : value, 'f', 2);  // no "-0.00"
}

bool IsStoredAmount(const QString &text, AmountLimit limit, bool minus) {
  // "-"? dollars (no leading zero but a lone one) "." and two cents.
  const qsizetype n = text.size();
  const qsizetype start = minus && n > 0 && text[0] == u'-' ? 1 : 0;
  const qsizetype dollars = n - start - 3;
  if (dollars < 1 || dollars > (limit == AmountLimit::W2 ? 9 : 10) || text[n - 3] != u'.') return false;
  bool nonZero = false;
  for (qsizetype i = start; i < n; ++i) {
    if (i == n - 3) continue;
    const QChar c = text[i];
    if (c < u'0' || c > u'9') return false;
    nonZero = nonZero || c != u'0';
  }
  if (dollars > 1 && text[start] == u'0') return false;
  return start == 0 || nonZero;  // no "-0.00"
}

}  // namespace richconst

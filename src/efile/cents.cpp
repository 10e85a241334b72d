#include "efile/cents.h"

namespace efile {

Cents AmountToCents(const QString &stored, int width, bool signedField) {
  // The amount as typed: an optional minus, digits, an optional point and
  // decimals; "$" and thousands separators are ignored, blanks around it too.
  const QString text = stored.trimmed();
  if (text.isEmpty() && width > 0) return {QString(width, QLatin1Char('0')), Cents::None};  // most boxes of a return
  bool negative = false, point = false, any = false;
  QString whole, decimals;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char(',') || c == QLatin1Char('$')) continue;
    if (c == QLatin1Char('-') && !negative && !any && !point && whole.isEmpty()) {
      negative = true;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      any = true;
      (point ? decimals : whole) += c;
    } else {
      return {{}, Cents::NotNumber};
    }
  }
  // Only an empty text reads as zero: "$", "," or "-" alone is no amount.
  if (!any && !text.isEmpty()) return {{}, Cents::NotNumber};
  // Round the decimals to whole cents, as the two-decimal format does.
  const bool roundUp = decimals.size() > 2 && decimals.at(2) >= QLatin1Char('5');
  decimals = (decimals + QStringLiteral("00")).left(2);
  qsizetype lead = 0;
  while (lead < whole.size() - 1 && whole.at(lead) == QLatin1Char('0')) ++lead;
  whole = whole.mid(lead);
  if (whole.size() > 16) return {{}, Cents::TooWide};
  const qint64 cents = whole.toLongLong() * 100 + decimals.toLongLong() + (roundUp ? 1 : 0);
  negative = negative && cents != 0;
  if (negative && !signedField) return {{}, Cents::Negative};
  const QString digits = QString::number(cents);
  const int room = negative ? width - 1 : width;
  if (digits.size() > room) return {{}, Cents::TooWide};
  const QString filled = digits.rightJustified(room, QLatin1Char('0'));
  return {negative ? QLatin1Char('-') + filled : filled, Cents::None};
}

}  // namespace efile

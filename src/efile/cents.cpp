#include "efile/cents.h"

#include <QRegularExpression>

namespace efile {

Cents AmountToCents(const QString &stored, int width, bool signedField) {
  QString text = stored.trimmed();
  text.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
  if (text.isEmpty()) text = QStringLiteral("0");
  static const QRegularExpression number(QStringLiteral(R"(^(-)?(\d*)(?:\.(\d*))?$)"));
  static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
  const auto m = number.match(text);
  if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return {{}, Cents::NotNumber};
  // Round the decimals to whole cents, as the two-decimal format does.
  QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
  QString decimals = m.captured(3);
  const bool roundUp = decimals.size() > 2 && decimals.at(2) >= QLatin1Char('5');
  decimals = (decimals + QStringLiteral("00")).left(2);
  whole.remove(leadingZeros);
  if (whole.size() > 16) return {{}, Cents::TooWide};
  const qint64 cents = whole.toLongLong() * 100 + decimals.toLongLong() + (roundUp ? 1 : 0);
  const bool negative = !m.captured(1).isEmpty() && cents != 0;
  if (negative && !signedField) return {{}, Cents::Negative};
  const QString digits = QString::number(cents);
  const int room = negative ? width - 1 : width;
  if (digits.size() > room) return {{}, Cents::TooWide};
  const QString filled = digits.rightJustified(room, QLatin1Char('0'));
  return {negative ? QLatin1Char('-') + filled : filled, Cents::None};
}

}  // namespace efile

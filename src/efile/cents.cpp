#include "efile/cents.h"

#include <algorithm>
#include <array>

namespace efile {

namespace {

// Zeros at a field's width. Most amount boxes of a return are empty, so a
// build hands out the one text of each width rather than making it anew.
QString zeros(int width) {
  static const std::array<QString, 33> made = [] {
    std::array<QString, 33> out;
    for (int w = 0; w < int(out.size()); ++w) out[std::size_t(w)] = QString(w, QLatin1Char('0'));
    return out;
  }();
  return width < int(made.size()) ? made[std::size_t(width)] : QString(width, QLatin1Char('0'));
}

// The amount as typed: an optional minus, digits, an optional point and
// decimals; "$" and thousands separators are ignored, blanks around it too.
// Every amount of every record of a file comes through here: it is read
// digit by digit into whole cents, with nothing made on the way. `text`
// is trimmed and not empty.
template <typename Char>
StoredCents parse(const Char *text, qsizetype size, bool signedField) {
  bool negative = false, point = false, any = false;
  qint64 whole = 0;
  int wholeDigits = 0;  // from the first digit that is not a leading zero
  int decimalDigits = 0, decimals = 0;
  bool roundUp = false;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = char16_t(text[i]);
    if (c == u',' || c == u'$') continue;
    if (c == u'-' && !negative && !any && !point) {
      negative = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      any = true;
      const int d = c - u'0';
      if (point) {
        // Rounded to whole cents, as the two-decimal format does.
        if (++decimalDigits <= 2) decimals = decimals * 10 + d;
        else if (decimalDigits == 3) roundUp = d >= 5;
      } else if (wholeDigits > 0 || d != 0) {
        if (++wholeDigits <= 16) whole = whole * 10 + d;
      }
    } else {
      return {0, Cents::NotNumber};
    }
  }
  // Only an empty text reads as zero: "$", "," or "-" alone is no amount.
  if (!any) return {0, Cents::NotNumber};
  if (wholeDigits > 16) return {0, Cents::TooWide};
  for (int d = decimalDigits; d < 2; ++d) decimals *= 10;
  const qint64 cents = whole * 100 + decimals + (roundUp ? 1 : 0);
  negative = negative && cents != 0;
  if (negative && !signedField) return {0, Cents::Negative};
  return {negative ? -cents : cents, Cents::None};
}

}  // namespace

QString Zeros(int width) { return zeros(width); }

Cents CentsAtWidth(const StoredCents &amount, int width) {
  if (amount.issue != Cents::None) return {{}, amount.issue};
  if (amount.cents == 0 && width > 0) return {zeros(width), Cents::None};
  const bool negative = amount.cents < 0;
  qint64 cents = negative ? -amount.cents : amount.cents;
  char digits[24];
  int count = 0;
  do {
    digits[count++] = char('0' + cents % 10);
    cents /= 10;
  } while (cents > 0);
  const int room = negative ? width - 1 : width;
  if (count > room) return {{}, Cents::TooWide};
  // Made in place and taken as one text; a field wider than any record's
  // the long way.
  if (width > 64) {
    QString filled(width, QLatin1Char('0'));
    if (negative) filled[0] = QLatin1Char('-');
    for (int i = 0; i < count; ++i) filled[width - 1 - i] = QLatin1Char(digits[i]);
    return {filled, Cents::None};
  }
  char filled[64];
  std::fill(filled, filled + width, '0');
  if (negative) filled[0] = '-';
  for (int i = 0; i < count; ++i) filled[width - 1 - i] = digits[i];
  return {QString::fromLatin1(filled, width), Cents::None};
}

Cents AmountToCents(const QString &stored, int width, bool signedField) {
  const QStringView text = QStringView(stored).trimmed();
  if (text.isEmpty() && width > 0) return {zeros(width), Cents::None};  // most boxes of a return
  if (text.isEmpty()) return CentsAtWidth({}, width);
  return CentsAtWidth(parse(text.utf16(), text.size(), signedField), width);
}

StoredCents ReadCents(QByteArrayView stored, bool signedField) {
  // An amount is plain ASCII as typed; a text with any other byte is read
  // as its characters, so that it is trimmed as a text is.
  for (const char c : stored)
    if (static_cast<unsigned char>(c) >= 0x80) {
      const QString text = QString::fromUtf8(stored).trimmed();
      return text.isEmpty() ? StoredCents{} : parse(QStringView(text).utf16(), text.size(), signedField);
    }
  const QByteArrayView text = stored.trimmed();
  return text.isEmpty() ? StoredCents{} : parse(text.data(), text.size(), signedField);
}

qint64 CentsOf(QStringView field) {
  const bool negative = field.startsWith(QLatin1Char('-'));
  const QStringView digits = field.mid(negative ? 1 : 0);
  // Up to 18 digits cannot overflow; anything else is read the long way.
  if (digits.isEmpty() || digits.size() > 18) return field.toLongLong();
  qint64 n = 0;
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return field.toLongLong();
    n = n * 10 + (c.unicode() - '0');
  }
  return negative ? -n : n;
}

}  // namespace efile

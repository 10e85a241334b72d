#include "data/richconst_amount.h"

#include <algorithm>
#include <optional>

#include "data/richconst_text.h"

namespace richconst {

namespace {

char16_t CodeOf(QChar c) { return c.unicode(); }
char16_t CodeOf(char c) { return char16_t(uchar(c)); }

// The value of an amount written plainly: digits, commas among the whole
// dollars, and at most one point with a digit either side of it; no sign,
// no blank, at most 15 digits. Its digits as one whole number are within a
// double's exact range, so that number over a power of ten rounds to the
// same double as the decimal text read as a number does. Unset for any
// other text, which the reading in full takes.
template <typename Text>
std::optional<double> PlainAmountOf(Text t) {
  qint64 whole = 0;
  int digits = 0, decimals = -1;
  for (const auto ch : t) {
    const char16_t c = CodeOf(ch);
    if (c >= u'0' && c <= u'9') {
      whole = whole * 10 + (c - u'0');
      if (++digits > 15) return std::nullopt;
      if (decimals >= 0) ++decimals;
    } else if (c == u',' && decimals < 0) {
      continue;
    } else if (c == u'.' && decimals < 0 && digits > 0) {
      decimals = 0;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || decimals == 0) return std::nullopt;
  static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return double(whole) / kTens[decimals < 0 ? 0 : decimals];
}

}  // namespace

std::optional<double> PlainAmount(QStringView text) { return PlainAmountOf(text); }
std::optional<double> PlainAmount(QByteArrayView utf8) { return PlainAmountOf(utf8); }

bool CommasInPlace(QStringView text) {
  if (!text.contains(u',')) return true;
  QStringView t = text.trimmed();
  // A sign and a dollar sign before the dollars, in either order.
  for (int i = 0; i < 2 && !t.isEmpty(); ++i)
    if (t.front() == u'-' || t.front() == u'+' || t.front() == u'$') t = t.mid(1).trimmed();
  // One walk to the point, the first comma of the dollars found on the way
  // (every amount of a sheet with commas is read here).
  const qsizetype n = t.size();
  qsizetype point = n, first = -1;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = t[i].unicode();
    if (c == u'.') {
      point = i;
      break;
    }
    if (c == u',' && first < 0) first = i;
  }
  for (qsizetype i = point + 1; i < n; ++i)
    if (t[i] == u',') return false;
  // One to three digits, then a comma before each three more.
  if (first < 1 || first > 3 || (point - first) % 4 != 0) return false;
  for (qsizetype i = 0; i < point; ++i) {
    const bool comma = i >= first && (i - first) % 4 == 0;
    if (comma ? t[i] != u',' : (t[i] < u'0' || t[i] > u'9')) return false;
  }
  return true;
}

double LeadingAmount(const QString &text) {
  if (const std::optional<double> plain = PlainAmount(text)) return *plain;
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
// The number of whole dollars' digits of an amount text (digits, at most one
// point) without leading zeros.
qsizetype Dollars(QStringView amount) {
  qsizetype whole = amount.indexOf(u'.');
  if (whole < 0) whole = amount.size();
  qsizetype zeros = 0;
  while (whole - zeros > 1 && amount[zeros] == u'0') ++zeros;
  return whole - zeros;
}

// The stored form of a plain amount ("-"? digits and commas, a point between
// digits, nothing to round past the cents) written from its digits: the same
// text the number would give, without reading it as one. Empty for any other
// text.
QString PlainStoredAmount(QStringView text) {
  QStringView t = text.trimmed();
  const bool negative = !t.isEmpty() && t.front() == u'-';
  if (negative) t = t.mid(1);
  // Beyond fifteen digits a double no longer holds every cent: thirteen
  // places of dollars at most, kept where they are read.
  char16_t dollars[13], cents[2];
  qsizetype nd = 0, nc = 0;
  bool point = false, digitBefore = false, digitAfter = false, nonZero = false;
  for (const QChar c : t) {
    // A comma separates thousands: one after the point is none.
    if (c == u',' && point) return {};
    if (c == u',') continue;
    if (c == u'.' && !point) {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') return {};
    nonZero = nonZero || c != u'0';
    if (!point) {
      digitBefore = true;
      if (nd == 0 && c == u'0') continue;
      if (nd == 13) return {};
      dollars[nd++] = c.unicode();
    } else {
      digitAfter = true;
      if (nc < 2) cents[nc++] = c.unicode();
      else if (c != u'0') return {};  // rounded: left to the number
    }
  }
  if (!digitBefore || (point && !digitAfter)) return {};
  while (nc < 2) cents[nc++] = u'0';
  // Written out in place, then made a text in one allocation.
  char16_t out[1 + 13 + 3];
  qsizetype n = 0;
  if (negative && nonZero) out[n++] = u'-';
  if (nd == 0) out[n++] = u'0';
  for (qsizetype i = 0; i < nd; ++i) out[n++] = dollars[i];
  out[n++] = u'.';
  out[n++] = cents[0];
  out[n++] = cents[1];
  return QString(reinterpret_cast<const QChar *>(out), n);
}
// A text from outside without the dollar sign a sheet shows before an
// amount formatted as currency ("$1,200.00", "-$5", "$-5"); any other text
// as it is. A sign with no amount after it stays, to be refused.
QString WithoutDollarSign(const QString &text) {
  const QStringView t = QStringView(text).trimmed();
  const bool negative = t.startsWith(u'-');
  const QStringView rest = negative ? t.mid(1).trimmed() : t;
  if (!rest.startsWith(u'$') || rest.mid(1).trimmed().isEmpty()) return text;
  return (negative ? QStringLiteral("-") : QString()) + rest.mid(1).trimmed().toString();
}
}  // namespace

namespace {
// The stored form of an amount written as a sheet's cell nearly always is:
// digits, commas before each three of the dollars, at most one point with
// a digit after it and nothing to round past the cents; no blank, sign or
// dollar sign, and within the limit's dollars. Written in one walk of the
// text; empty for any other text, which the full check reads.
QString PlainlyWrittenStored(QStringView t, AmountLimit limit) {
  const qsizetype n = t.size();
  if (n == 0 || t[0] < u'0' || t[0] > u'9') return {};
  char16_t out[13 + 3];
  qsizetype nd = 0, nc = 0, point = n, firstComma = -1;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      if (point == n) {
        if (nd == 0 && c == u'0') continue;
        if (nd == 13) return {};
        out[nd++] = c;
      } else if (nc < 2) {
        out[13 + 1 + nc++] = c;
      } else if (c != u'0') {
        return {};
      }
    } else if (c == u',' && point == n) {
      if (firstComma < 0) firstComma = i;
    } else if (c == u'.' && point == n) {
      point = i;
    } else {
      return {};
    }
  }
  if (point != n && nc == 0) return {};
  // One to three digits, then a comma before each three more.
  if (firstComma >= 0) {
    if (firstComma > 3 || (point - firstComma) % 4 != 0) return {};
    for (qsizetype i = firstComma; i < point; i += 4)
      if (t[i] != u',') return {};
    for (qsizetype i = firstComma + 1; i < point; ++i)
      if ((i - firstComma) % 4 != 0 && t[i] == u',') return {};
  }
  if (std::max<qsizetype>(nd, 1) > MostDollarDigits(limit)) return {};
  while (nc < 2) out[13 + 1 + nc++] = u'0';
  QString s(std::max<qsizetype>(nd, 1) + 3, Qt::Uninitialized);
  QChar *w = s.data();
  if (nd == 0) *w++ = u'0';
  for (qsizetype i = 0; i < nd; ++i) *w++ = out[i];
  *w++ = u'.';
  *w++ = out[14];
  *w = out[15];
  return s;
}
}  // namespace

QString AmountFault(const QString &given, AmountLimit limit, const QString &box, bool minus, QString *stored) {
  if (QString plain = PlainlyWrittenStored(given, limit); !plain.isEmpty()) {
    if (stored) *stored = std::move(plain);
    return {};
  }
  const QString text = WithoutDollarSign(given);
  const auto tooLarge = [&box]() { return QStringLiteral("Amount too large in %1").arg(box); };
  // A comma anywhere but between the thousands makes no amount: dropped,
  // "12,50" would read a hundred times over.
  if (!CommasInPlace(text)) return QStringLiteral("Invalid amount in %1").arg(box);
  // A plain amount, as most are, is judged by its stored form, made once.
  if (minus || !QStringView(text).trimmed().startsWith(u'-')) {
    if (QString plain = PlainStoredAmount(text); !plain.isEmpty()) {
      // A minus sign takes one of the places of the dollars, as in the box
      // (the stored form ends in its point and two cents).
      if (plain.size() - 3 > MostDollarDigits(limit)) return tooLarge();
      if (stored) *stored = std::move(plain);
      return {};
    }
  }
  QString bare = RemoveCommas(text).trimmed();
  if (bare.isEmpty()) {
    if (stored) *stored = StoredAmount(text);
    return {};
  }
  const bool negative = minus && bare.startsWith(QLatin1Char('-'));
  if (negative) bare.remove(0, 1);
  if (!minus && bare.startsWith(QLatin1Char('-')) && IsOneAmount(bare.mid(1)))
    return QStringLiteral("Invalid amount in %1: the box takes no minus sign").arg(box);
  // Commas separate thousands: one after the point makes no amount
  // ("1.234,50" is written the way of another country).
  const qsizetype firstPoint = text.indexOf(u'.');
  if (!IsOneAmount(bare) || (firstPoint >= 0 && text.indexOf(u',', firstPoint) > firstPoint))
    return QStringLiteral("Invalid amount in %1").arg(box);
  // Zeros past the cents change nothing; any other digit there would be
  // rounded away.
  const qsizetype point = bare.indexOf(u'.');
  const QStringView pastCents = point < 0 ? QStringView() : QStringView(bare).mid(point + 1).mid(2);
  if (std::any_of(pastCents.cbegin(), pastCents.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
    return QStringLiteral("More than two decimals in %1").arg(box);
  // Compared by its digits, so no size of number is rounded into range:
  // nine places of dollars on the W-2's, ten on the others (a minus sign
  // takes one), and the cents rounded as the box rounds them.
  const int most = MostDollarDigits(limit) - (negative ? 1 : 0);
  if (Dollars(bare) > most || Dollars(StoredAmount(bare)) > most) return tooLarge();
  if (stored) *stored = StoredAmount(text);
  return {};
}


QString StoredAmount(const QString &given) {
  const QString text = WithoutDollarSign(given);
  if (QString plain = PlainStoredAmount(text); !plain.isEmpty()) return plain;
  const double value = RemoveCommas(text).trimmed().toDouble();
  return QString::number(value == 0 ? 0.0 : value, 'f', 2);  // no "-0.00"
}

bool IsStoredAmount(const QString &text, AmountLimit limit, bool minus) {
  // "-"? dollars (no leading zero but a lone one) "." and two cents.
  const qsizetype n = text.size();
  const qsizetype start = minus && n > 0 && text[0] == u'-' ? 1 : 0;
  const qsizetype dollars = n - start - 3;
  if (dollars < 1 || dollars + start > MostDollarDigits(limit) || text[n - 3] != u'.') return false;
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

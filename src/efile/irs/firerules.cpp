#include "efile/irs/firerules.h"

#include <QDate>
#include <algorithm>
#include <cstring>

#include "data/datereader.h"
#include "data/richconst_text.h"
#include "efile/cents.h"
#include "efile/staging.h"

namespace irs {

namespace {

const QString kNoTin(9, QLatin1Char(' '));

bool appliedFor(const QString &tin) { return tin.compare(QLatin1String("APPLIED FOR"), Qt::CaseInsensitive) == 0; }

bool allDigits(const QString &s) {
  for (const QChar c : s)
    if (!c.isDigit() || c.unicode() > 0x7f) return false;
  return true;
}

}  // namespace

Tin PayerTin(const QString &ssn, const QString &ein) {
  const QString stored = ssn.trimmed().isEmpty() ? ein.trimmed() : ssn.trimmed();
  if (stored.isEmpty() || appliedFor(stored)) return {QStringLiteral(" "), kNoTin};
  const QString digits = richconst::StripAddressChars(stored);
  if (digits.isEmpty() || digits.size() > 9 || !allDigits(digits)) return {{}, {}, false};
  return {{}, richconst::PadLeftZeros(digits, 9)};
}

Tin PayeeTin(const QString &stored) {
  const QString tin = stored.trimmed();
  if (tin.isEmpty() || appliedFor(tin)) return {QStringLiteral(" "), kNoTin};
  const QString digits = richconst::StripAddressChars(tin);
  if (digits.size() != 9 || !allDigits(digits)) return {{}, {}, false};
  if (tin.size() == 10 && tin.at(2) == QLatin1Char('-'))
    return digits.startsWith(QLatin1String("00")) ? Tin{QStringLiteral(" "), kNoTin} : Tin{QStringLiteral("1"), digits};
  if (tin.size() == 11 && tin.at(3) == QLatin1Char('-') && tin.at(6) == QLatin1Char('-'))
    return digits.startsWith(QLatin1String("000")) ? Tin{QStringLiteral(" "), kNoTin} : Tin{QStringLiteral("2"), digits};
  return {{}, {}, false};
}

std::optional<qint64> PlainTinNumber(QByteArrayView stored) {
  // Dashes where an EIN (2) or an SSN (3 and 6) has them, digits between.
  const qsizetype size = stored.size();
  if (size != 10 && size != 11) return std::nullopt;
  qint64 n = 0;
  int digits = 0, leadingZeros = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char c = stored[i];
    if (size == 10 ? i == 2 : i == 3 || i == 6) {
      if (c != '-') return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (c == '0' && leadingZeros == digits) ++leadingZeros;
    n = n * 10 + (c - '0');
    ++digits;
  }
  // An EIN beginning 00 or an SSN beginning 000 is no TIN.
  return leadingZeros >= (size == 10 ? 2 : 3) ? -1 : n;
}

QString ZipCode(const QString &stored) {
  const QString zip = richconst::StripAddressChars(stored);
  if (zip.size() == 9 && zip.endsWith(QLatin1String("0000"))) return zip.left(5) + QString(4, QLatin1Char(' '));
  return zip;
}

QString Phone(const QString &stored) { return richconst::StripAddressChars(stored); }

QString NameLine(const QString &stored) {
  QString name;
  // A character left out between two kept ones that are no blanks stands
  // for a break between words ("HOFFMANN/BAUER"): the line keeps one blank
  // there, so the words stay apart. An apostrophe (stored as a double
  // quote) stands inside a word ("O'NEIL") and leaves none.
  bool gap = false;
  for (const QChar c : stored) {
    const bool kept =
        c.isLetterOrNumber() || c.isMark() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('&');
    if (!kept) {
      gap = gap || !(c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QChar(0x2019) || c == QChar(0x2018));
      continue;
    }
    if (gap && c != QLatin1Char(' ') && !name.isEmpty() && name.back() != QLatin1Char(' ')) name += QLatin1Char(' ');
    gap = false;
    name += c;
  }
  return name.trimmed().toUpper();
}

QString Indicator(const QString &mark, const QString &code) {
  const QString m = mark.trimmed();
  return m.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 || m == code ? code : QStringLiteral(" ");
}

QString RecordDate(const QString &stored) {
  const QString text = stored.trimmed();
  if (text.isEmpty()) return QString(8, QLatin1Char(' '));
  const QDate date = dates::Read(text);
  return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

int DecimalText(QStringView cents, char *out) {
  const auto copied = [out](QLatin1StringView text) {
    std::memcpy(out, text.data(), std::size_t(text.size()));
    return int(text.size());
  };
  // Most amount boxes of a return are empty, their field all zeros.
  if (!cents.isEmpty() && std::all_of(cents.cbegin(), cents.cend(), [](QChar c) { return c == u'0'; }))
    return copied(QLatin1StringView("0.00"));
  const bool negative = cents.startsWith(QLatin1Char('-'));
  const qint64 n = efile::CentsOf(cents.mid(negative ? 1 : 0));
  if (n == 0 && !negative) return copied(QLatin1StringView("0.00"));
  if (n < 0) {
    const QString digits = richconst::PadLeftZeros(QString::number(n), 3);
    const QByteArray text = ((negative ? QStringLiteral("-") : QString()) + richconst::CentsToAmount(digits)).toLatin1();
    return copied(QLatin1StringView(text.left(efile::Stager::kAmountTextRoom)));
  }
  // Every amount of every payee record comes through here: the text is
  // written in one go, "-" and whole units, the point, two digits of cents.
  char text[24];
  char *at = text + sizeof text;
  qint64 rest = n;
  for (int written = 0; written < 3 || rest > 0; ++written) {
    if (written == 2) *--at = '.';
    *--at = char('0' + rest % 10);
    rest /= 10;
  }
  if (negative) *--at = '-';
  return copied(QLatin1StringView(at, text + sizeof text - at));
}

QString DecimalOf(const QString &cents) {
  char text[efile::Stager::kAmountTextRoom];
  return QString::fromLatin1(text, DecimalText(cents, text));
}

}  // namespace irs

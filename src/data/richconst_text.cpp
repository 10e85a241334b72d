#include "data/richconst_text.h"

#include "platform/namefold.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <utility>

namespace richconst {

namespace {

// A set of characters as a mask of the ASCII codes it holds.
std::bitset<0x80> maskOf(QLatin1StringView set) {
  std::bitset<0x80> mask;
  for (const char c : set)
    if (uchar(c) <= 0x7f) mask.set(uchar(c));
  return mask;
}

QString without(const QString &text, const std::bitset<0x80> &mask) {
  // Every character of the text is looked up in the mask (e-file builds
  // strip the texts of every return).
  const auto deleted = [&mask](QChar c) { return c.unicode() <= 0x7f && mask.test(c.unicode()); };
  // Most texts have none of the set: they are given back as they are.
  const auto first = std::find_if(text.cbegin(), text.cend(), deleted);
  if (first == text.cend()) return text;
  // The rest is written into room made once, not grown a character at a time.
  QString out(text.size(), Qt::Uninitialized);
  QChar *to = std::copy(text.cbegin(), first, out.data());
  for (auto it = first; it != text.cend(); ++it)
    if (!deleted(*it)) *to++ = *it;
  out.truncate(to - out.constData());
  return out;
}

QString without(const QString &text, QLatin1StringView set) { return without(text, maskOf(set)); }

QString swapped(const QString &text, QChar from, QChar to) {
  QString out = text;
  out.replace(from, to);
  return out;
}

// The deleted characters of each filter.
constexpr QLatin1StringView kFileNameChars2("!\"$%&()*+/:;<=>?@[\\]^_`{|}~");
constexpr QLatin1StringView kNameChars("!#$%()*+:;<=>?@[]^_`{|}~");
constexpr QLatin1StringView kAddressChars(" !$%'()*+,-:;<=>?@[]^`{|}~");

}  // namespace

QString LastFirst(const QString &last, const QString &first) {
  if (last.isEmpty() || first.isEmpty()) return last + first;
  return last + QStringLiteral(", ") + first;
}

QString EinListName(const QString &last, const QString &first, const QString &middle, const QString &name2) {
  const QString l = last.trimmed(), f = first.trimmed(), n2 = name2.trimmed();
  if (f.isEmpty() && !l.isEmpty()) return l;
  if (!n2.isEmpty()) return n2;
  return l + QStringLiteral(", ") + f + QLatin1Char(' ') + middle;
}

namespace {

// The TIN, then the name as an SSN's line shows it.
QString PersonListLine(const QString &tin, const QString &l, const QString &f, const QString &middle,
                       const QString &n2) {
  // Made in one text of its length, each part copied into its place (an
  // import composes one for every recipient it writes), trimmed where it
  // lies.
  const QStringView blank = u" ";
  std::array<QStringView, 9> parts;
  std::size_t count = 0;
  const auto put = [&](std::initializer_list<QStringView> more) {
    for (const QStringView p : more) parts[count++] = p;
  };
  put({tin, u"   "});
  if (l.isEmpty() && !f.isEmpty())
    put({f, blank, middle, blank, n2});
  else if (!l.isEmpty() && f.isEmpty())
    put({l, blank, n2});
  else if (l.isEmpty())
    put({n2});
  else
    put({l, u", ", f, blank, middle, blank, n2});
  qsizetype size = 0;
  for (std::size_t i = 0; i < count; ++i) size += parts[i].size();
  QString text(size, Qt::Uninitialized);
  QChar *w = text.data();
  for (std::size_t i = 0; i < count; ++i) {
    if (!parts[i].isEmpty())
      std::memcpy(static_cast<void *>(w), parts[i].data(), std::size_t(parts[i].size()) * sizeof(QChar));
    w += parts[i].size();
  }
  return std::move(text).trimmed();
}

}  // namespace

QString ComposedListLine(const QString &tin, const QString &last, const QString &first, const QString &middle,
                         const QString &name2) {
  const QString l = last.trimmed(), f = first.trimmed(), n2 = name2.trimmed();
  // An EIN's name starts one column after an SSN's.
  if (tin.size() == 10) return (tin + QStringLiteral("     ") + EinListName(l, f, middle, n2)).trimmed();
  if (tin.size() == 11) return PersonListLine(tin, l, f, middle, n2);
  return {};
}

QString ShownListLine(const QString &stored, const QString &tin, const QString &last, const QString &first,
                      const QString &middle, const QString &name2) {
  // A stored line ending in a comma (a last name alone written as "last,
  // first", as last year's files hold some) is made again from the names.
  if (!stored.trimmed().isEmpty() && !stored.trimmed().endsWith(u',')) return stored;
  const QString composed = ComposedListLine(tin, last, first, middle, name2);
  if (!composed.isEmpty()) return composed;
  // A TIN of neither form, or none: laid out as an SSN's line.
  return PersonListLine(tin, last.trimmed(), first.trimmed(), middle, name2.trimmed());
}

QString AsciiLower(const QString &text) {
  QString out = text;
  for (QChar &c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return out;
}

QString NameKey(QStringView text) { return sql::NameFolded(text.trimmed()); }

QString EscapeQuotes(const QString &text) { return swapped(text, QLatin1Char('\''), QLatin1Char('"')); }
QString RestoreQuotes(const QString &text) { return swapped(text, QLatin1Char('"'), QLatin1Char('\'')); }

QString StripFileNameChars2(const QString &text) { return without(text, kFileNameChars2); }
QString StripNameChars(const QString &text) { return without(text, kNameChars); }

namespace {
char16_t CodeOf(char c) { return uchar(c); }
char16_t CodeOf(QChar c) { return c.unicode(); }
// Per printable ASCII character: 1 a name keeps it, 2 only where names
// are not stripped, 0 never (the apostrophe, which is escaped).
const std::array<char, 128> kPlainNameChar = [] {
  std::array<char, 128> t{};
  for (char c = ' '; c <= '~'; ++c) t[std::size_t(c)] = c == '\'' ? 0 : kNameChars.contains(QLatin1Char(c)) ? 2 : 1;
  return t;
}();
template <typename View>
bool PlainlyClean(View text, bool strip) {
  if (!text.isEmpty() && (CodeOf(text.front()) == u' ' || CodeOf(text.back()) == u' ')) return false;
  for (const auto ch : text) {
    const char16_t c = CodeOf(ch);
    if (c >= 128 || kPlainNameChar[c] == 0 || (strip && kPlainNameChar[c] != 1)) return false;
  }
  return true;
}
}  // namespace

bool PlainlyCleanName(QByteArrayView utf8, bool strip) { return PlainlyClean(utf8, strip); }

QString CountryCodeFault(const QSet<QByteArray> &listed, const QString &column, const QString &code) {
  const QString trimmed = code.trimmed();
  if (trimmed.isEmpty()) return {};
  QByteArray folded = trimmed.toUtf8();
  for (char &c : folded)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (listed.contains(folded)) return {};
  return QStringLiteral("Unknown country code %1 in %2").arg(trimmed, column);
}
bool PlainlyCleanName(QStringView text, bool strip) { return PlainlyClean(text, strip); }
QString StripAddressChars(const QString &text) {
  static const std::bitset<0x80> mask = maskOf(kAddressChars);
  return without(text, mask);
}
QString RemoveCommas(const QString &text) {
  // Every amount shown with its thousands is read through this.
  if (!text.contains(u',')) return text;
  QString out = text;
  out.remove(u',');
  return out;
}
QString RemoveDashes(const QString &text) { return without(text, QLatin1StringView("-")); }

QString PadLeftZeros(const QString &text, int width) {
  return text.size() >= width ? text : QString(width - text.size(), QLatin1Char('0')) + text;
}

QString PadRightSpaces(const QString &text, int width) {
  return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

QString CentsToAmount(const QString &digits) {
  const QString d = digits.isEmpty() ? QStringLiteral("000") : digits;
  if (d.size() < 2) return QStringLiteral(".") + d;
  return d.left(d.size() - 2) + QLatin1Char('.') + d.right(2);
}

QString ColumnLetters(int column) {
  if (column < 1 || column > 90) return {};
  QString out;
  for (int n = column; n > 0; n = (n - 1) / 26) out.prepend(QLatin1Char(char('A' + (n - 1) % 26)));
  return out;
}

bool HasControlCharacter(const QString &text) {
  for (const QChar c : text) {
    // Of ASCII only the controls are any of these; the table is read for
    // the rest.
    if (c.unicode() < 0x80) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
      continue;
    }
    switch (c.category()) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        return true;
      default:
        break;
    }
  }
  return false;
}

bool HasUnreadableCharacter(const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() < 0x80) continue;
    if (c == QChar::ReplacementCharacter) return true;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return true;
  }
  return false;
}

QString Counted(qint64 n, const QString &noun) {
  return QString::number(n) + u' ' + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace richconst

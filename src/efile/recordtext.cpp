#include "efile/recordtext.h"

#include <algorithm>

namespace efile {

namespace {

bool printable(QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7e; }

// Letters that no decomposition takes to a base letter.
QString spelled(QChar c) {
  switch (c.unicode()) {
    case 0x00C6: return QStringLiteral("AE");  // Æ
    case 0x00E6: return QStringLiteral("ae");
    case 0x0152: return QStringLiteral("OE");  // Œ
    case 0x0153: return QStringLiteral("oe");
    case 0x00DF: return QStringLiteral("ss");  // ß
    case 0x00D8: return QStringLiteral("O");   // Ø
    case 0x00F8: return QStringLiteral("o");
    case 0x0141: return QStringLiteral("L");   // Ł
    case 0x0142: return QStringLiteral("l");
    case 0x0110: return QStringLiteral("D");   // Đ
    case 0x0111: return QStringLiteral("d");
    case 0x0131: return QStringLiteral("i");   // dotless i
    default: return {};
  }
}

// The text with accents taken off and the spelled letters written out;
// characters that stay outside printable ASCII are kept as they are.
QString folded(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (printable(c)) {
      out += c;
    } else if (c.category() == QChar::Mark_NonSpacing) {
      continue;  // the accent of the letter before it
    } else if (const QString s = spelled(c); !s.isEmpty()) {
      out += s;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<QString> PrintableAscii(const QString &text) {
  bool plain = true;
  for (const QChar c : text) plain = plain && printable(c);
  if (plain) return text;
  const QString out = folded(text);
  for (const QChar c : out)
    if (!printable(c)) return std::nullopt;
  return out;
}

QString FirstUnprintable(const QString &text) {
  const QString out = folded(text);
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out.at(i);
    if (printable(c)) continue;
    const char32_t code = c.isHighSurrogate() && i + 1 < out.size() ? QChar::surrogateToUcs4(c, out.at(i + 1)) : c.unicode();
    if (QChar::isPrint(code) && !QChar::isSpace(code)) return QString::fromUcs4(&code, 1);
    return QStringLiteral("U+") + QString::number(uint(code), 16).rightJustified(4, QLatin1Char('0')).toUpper();
  }
  return {};
}

QString SingleBlanks(const QString &text) {
  // Most names have no run of blanks, and are given back as they are.
  const QChar *const chars = text.constData();
  qsizetype i = 1;
  while (i < text.size() && !(chars[i] == u' ' && chars[i - 1] == u' ')) ++i;
  if (i >= text.size()) return text;
  // The name's characters before the run stay; from there each blank
  // after a blank is left out, written once into room of the name's size.
  QString out(text.size(), Qt::Uninitialized);
  QChar *to = std::copy(chars, chars + i, out.data());
  for (; i < text.size(); ++i)
    if (chars[i] != u' ' || to[-1] != u' ') *to++ = chars[i];
  out.truncate(to - out.constData());
  return out;
}

QString JoinLines(const QStringList &lines) {
  QStringList parts;
  for (const QString &l : lines)
    if (const QString t = l.trimmed(); !t.isEmpty()) parts << t;
  return parts.join(QLatin1Char(' '));
}

}  // namespace efile

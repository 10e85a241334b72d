#pragma once
// What the source scans read: a C++ source as its tokens, comments left
// out, each literal's text as the compiler reads it (every escape undone, a raw
// string whole up to its own end, adjacent literals apart), each token
// with the line it starts on.
#include <QList>
#include <QString>

struct SourceToken {
  enum Kind { Word, Number, String, Char, Punct };
  Kind kind;
  QString text;  // a literal's text without its quotes or prefix
  int line;
};

namespace sourcetext {

inline bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

inline int hexValue(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
  if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
  if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
  return -1;
}

// The text an escape stands for, as the compiler reads it: code[at] is the
// character after the backslash; at is left on the escape's last
// character. Octal (\101), hexadecimal (\x41, any number of digits) and
// universal names (\u0041, \U00000041) are undone as well as the simple
// ones, so that no escape hides a word from a scan.
inline QString unescape(const QString &code, qsizetype &at) {
  const qsizetype n = code.size();
  const QChar c = code[at];
  const auto number = [&](int base, int most) {
    char32_t value = 0;
    int digits = 0;
    while (digits < most && at + 1 < n) {
      const int d = hexValue(code[at + 1]);
      if (d < 0 || d >= base) break;
      value = value * char32_t(base) + char32_t(d);
      ++at, ++digits;
    }
    return digits == 0 ? QString(c) : QString::fromUcs4(&value, 1);
  };
  switch (c.unicode()) {
    case 'n': return QStringLiteral("\n");
    case 't': return QStringLiteral("\t");
    case 'r': return QStringLiteral("\r");
    case 'a': return QString(QChar(7));
    case 'b': return QString(QChar(8));
    case 'f': return QString(QChar(12));
    case 'v': return QString(QChar(11));
    case 'x': return number(16, 64);
    case 'u': return number(16, 4);
    case 'U': return number(16, 8);
    default:
      if (c >= QLatin1Char('0') && c <= QLatin1Char('7')) {
        --at;
        return number(8, 3);
      }
      return QString(c);  // \\, \', \", \?
  }
}

}  // namespace sourcetext

inline QList<SourceToken> SourceTokens(const QString &code) {
  using namespace sourcetext;
  QList<SourceToken> out;
  int line = 1;
  const qsizetype n = code.size();
  const auto at = [&](qsizetype i) { return i < n ? code[i] : QChar(); };
  for (qsizetype i = 0; i < n;) {
    const QChar c = code[i];
    if (c == QLatin1Char('\n')) {
      ++line;
      ++i;
      continue;
    }
    if (c.isSpace()) {
      ++i;
      continue;
    }
    // A line joined to the next by a backslash.
    if (c == QLatin1Char('\\') && at(i + 1) == QLatin1Char('\n')) {
      i += 2;
      ++line;
      continue;
    }
    if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
      while (i < n && code[i] != QLatin1Char('\n')) ++i;
      continue;
    }
    if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
      const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype stop = end < 0 ? n : end + 2;
      line += int(QStringView(code).mid(i, stop - i).count(QLatin1Char('\n')));
      i = stop;
      continue;
    }
    if (isWordChar(c) && !c.isDigit()) {
      qsizetype j = i;
      while (j < n && isWordChar(code[j])) ++j;
      const QString word = code.mid(i, j - i);
      // A literal's prefix: u8"...", L'x', R"(...)", u8R"x(...)x".
      static const QStringList prefixes = {"R", "u8R", "uR", "UR", "LR", "u8", "u", "U", "L"};
      if (prefixes.contains(word) && (at(j) == QLatin1Char('"') || (at(j) == QLatin1Char('\'') && !word.endsWith(QLatin1Char('R'))))) {
        if (word.endsWith(QLatin1Char('R'))) {
          const qsizetype open = code.indexOf(QLatin1Char('('), j + 1);
          if (open < 0) break;
          const QString delimiter = code.mid(j + 1, open - j - 1);
          const QString close = QLatin1Char(')') + delimiter + QLatin1Char('"');
          const qsizetype end = code.indexOf(close, open + 1);
          const qsizetype stop = end < 0 ? n : end;
          const QString text = code.mid(open + 1, stop - open - 1);
          out.append({SourceToken::String, text, line});
          line += int(text.count(QLatin1Char('\n')));
          i = end < 0 ? n : end + close.size();
          continue;
        }
        i = j;  // the quote is read below
        goto literal;
      }
      out.append({SourceToken::Word, word, line});
      i = j;
      continue;
    }
    if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
      qsizetype j = i + 1;
      // Digits, letters (hex, suffixes, exponents), points, separators (1'000).
      while (j < n && (isWordChar(code[j]) || code[j] == QLatin1Char('.') ||
                       (code[j] == QLatin1Char('\'') && isWordChar(at(j + 1))) ||
                       ((code[j] == QLatin1Char('+') || code[j] == QLatin1Char('-')) &&
                        (code[j - 1] == QLatin1Char('e') || code[j - 1] == QLatin1Char('E') ||
                         code[j - 1] == QLatin1Char('p') || code[j - 1] == QLatin1Char('P')))))
        ++j;
      out.append({SourceToken::Number, code.mid(i, j - i), line});
      i = j;
      continue;
    }
  literal:
    if (at(i) == QLatin1Char('"') || at(i) == QLatin1Char('\'')) {
      const QChar quote = code[i];
      QString text;
      qsizetype j = i + 1;
      for (; j < n && code[j] != quote && code[j] != QLatin1Char('\n'); ++j) {
        if (code[j] == QLatin1Char('\\') && j + 1 < n) {
          ++j;
          if (code[j] == QLatin1Char('\n')) ++line;
          else text += unescape(code, j);
          continue;
        }
        text += code[j];
      }
      out.append({quote == QLatin1Char('"') ? SourceToken::String : SourceToken::Char, text, line});
      i = j + 1;
      continue;
    }
    // Punctuation: the pairs that read as one.
    static const QStringList pairs = {"::", "->", "<<", ">>", "==", "!=", "<=", ">=", "&&", "||", "|=", "&=", "+=", "-="};
    const QString two = code.mid(i, 2);
    if (pairs.contains(two)) {
      out.append({SourceToken::Punct, two, line});
      i += 2;
      continue;
    }
    out.append({SourceToken::Punct, QString(code[i]), line});
    ++i;
  }
  return out;
}

// A source without its comments, string and character literals kept whole
// (a "//" inside one is no comment, nor is a quote inside a raw string the
// end of anything), each comment's line breaks kept so that line numbers
// stay those of the file.
inline QString WithoutComments(const QString &text) {
  using sourcetext::isWordChar;
  QString out;
  out.reserve(text.size());
  bool inString = false, inChar = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    if (!inString && !inChar && c == QLatin1Char('/') && next == QLatin1Char('/')) {
      while (i < text.size() && text[i] != QLatin1Char('\n')) ++i;
      out += QLatin1Char('\n');
      continue;
    }
    if (!inString && !inChar && c == QLatin1Char('/') && next == QLatin1Char('*')) {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype stop = end < 0 ? text.size() : end + 2;
      for (qsizetype j = i; j < stop; ++j)
        if (text[j] == QLatin1Char('\n')) out += QLatin1Char('\n');
      i = stop - 1;
      continue;
    }
    // A raw string, R"delim( ... )delim", copied whole.
    if (!inString && !inChar && c == QLatin1Char('R') && next == QLatin1Char('"') &&
        (i == 0 || !isWordChar(text[i - 1]) || text.mid(i - 2, 2) == QLatin1String("u8") ||
         ((text[i - 1] == QLatin1Char('u') || text[i - 1] == QLatin1Char('U') || text[i - 1] == QLatin1Char('L')) &&
          (i == 1 || !isWordChar(text[i - 2]))))) {
      const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
      if (open >= 0) {
        const QString close = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
        const qsizetype end = text.indexOf(close, open + 1);
        const qsizetype stop = end < 0 ? text.size() : end + close.size();
        out += text.mid(i, stop - i);
        i = stop - 1;
        continue;
      }
    }
    if (c == QLatin1Char('\\') && (inString || inChar)) {
      out += c;
      if (i + 1 < text.size()) out += text[++i];
      continue;
    }
    // A digit separator (1'000) opens no character literal.
    const bool separator = c == QLatin1Char('\'') && !inString && !inChar && i > 0 && text[i - 1].isLetterOrNumber() &&
                           isWordChar(next) && [&] {
                             qsizetype k = i - 1;
                             while (k > 0 && isWordChar(text[k - 1])) --k;
                             return text[k].isDigit();
                           }();
    if (c == QLatin1Char('"') && !inChar) inString = !inString;
    else if (c == QLatin1Char('\'') && !inString && !separator) inChar = !inChar;
    out += c;
  }
  return out;
}

// A source as one line of its tokens: no comments and no layout (two words
// apart by one blank, nothing else apart), each literal quoted as its text
// reads. A scan's pattern reads it as the compiler does, however the
// source is laid out; lineAt tells the line of a place in it.
struct CompactSource {
  QString text;
  QList<std::pair<qsizetype, int>> starts;  // each token's place and line
  int lineAt(qsizetype place) const {
    int line = 1;
    for (const auto &[at, l] : starts) {
      if (at > place) break;
      line = l;
    }
    return line;
  }
  // Where the tokens of one line of the source are in text (from -1: none).
  std::pair<qsizetype, qsizetype> lineRange(int line) const {
    qsizetype from = -1, to = text.size();
    for (const auto &[at, l] : starts) {
      if (l == line && from < 0) from = at;
      if (l > line) {
        to = at;
        break;
      }
    }
    return {from, to};
  }
  // The compact text of the tokens of one line of the source.
  QString lineText(int line) const {
    const auto [from, to] = lineRange(line);
    return from < 0 ? QString() : text.mid(from, to - from).trimmed();
  }
};

inline CompactSource Compact(const QString &code) {
  CompactSource out;
  bool lastWord = false;
  for (const SourceToken &t : SourceTokens(code)) {
    const bool word = t.kind == SourceToken::Word || t.kind == SourceToken::Number;
    if (word && lastWord) out.text += QLatin1Char(' ');
    out.starts.append({out.text.size(), t.line});
    switch (t.kind) {
      case SourceToken::String: out.text += QLatin1Char('"') + t.text + QLatin1Char('"'); break;
      case SourceToken::Char: out.text += QLatin1Char('\'') + t.text + QLatin1Char('\''); break;
      default: out.text += t.text;
    }
    lastWord = word;
  }
  return out;
}

// The string literals of a source, adjacent ones joined as the compiler
// joins them, with the line each starts on and the token after it (a text
// joined to it in code: "+", "%", "<<"), past the closing parentheses of
// the macro or call that makes a text of it (QStringLiteral("...") + n).
struct Literal {
  int line;
  QString text;
  QString next = {};
};
inline QList<Literal> Literals(const QString &code) {
  QList<Literal> out;
  bool joining = false, seeking = false;
  for (const SourceToken &t : SourceTokens(code)) {
    if (t.kind != SourceToken::String) {
      seeking = seeking || joining;
      joining = false;
      if (seeking && t.text != QLatin1String(")")) {
        out.back().next = t.text;
        seeking = false;
      }
      continue;
    }
    seeking = false;
    if (joining) out.back().text += t.text;
    else out.append({t.line, t.text});
    joining = true;
  }
  return out;
}

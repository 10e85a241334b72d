#pragma once
// What the source scans read: a source file without its comments, string
// and character literals kept whole (a "//" inside one is no comment), each
// comment's line breaks kept so that line numbers stay those of the file.
#include <QString>

inline QString WithoutComments(const QString &text) {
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
    if (c == QLatin1Char('\\') && (inString || inChar)) {
      out += c;
      if (i + 1 < text.size()) out += text[++i];
      continue;
    }
    if (c == QLatin1Char('"') && !inChar) inString = !inString;
    else if (c == QLatin1Char('\'') && !inString) inChar = !inChar;
    out += c;
  }
  return out;
}

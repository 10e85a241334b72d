#pragma once
// The text of the engine's definitions, read as the engine reads them: the
// tokens of a statement, the items of a CREATE TABLE, the column an item
// defines, and a definition's words in one spelling, so that two
// definitions compare equal when the engine reads them alike. For the
// schema's upkeep, its check, the repair and the data layer's list of
// the tables' key references.
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/sqlerrors.h"

namespace sql::schematext {

// A name as the engine compares names: letter case told apart in A to Z
// only, so that a name of other letters (a long s for an s) is another
// name for the check too, as it is for every statement.
inline QString nameKey(const QString &name) {
  QString out = name;
  for (QChar &c : out)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return out;
}

struct Token {
  enum Kind { Space, Word, Quoted, Punct } kind;
  QString text;
};

// Splits statement text into tokens: blanks and comments, words, quoted
// names and strings, and single punctuation characters.
inline QVector<Token> tokenize(const QString &sql) {
  QVector<Token> out;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql[i];
    const qsizetype start = i;
    if (c.isSpace()) {
      while (i < n && sql[i].isSpace()) ++i;
      out.push_back({Token::Space, sql.mid(start, i - start)});
    } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      while (i < n && sql[i] != QLatin1Char('\n')) ++i;
      out.push_back({Token::Space, sql.mid(start, i - start)});
    } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      out.push_back({Token::Space, sql.mid(start, i - start)});
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      ++i;
      while (i < n) {
        if (sql[i] == close) {
          if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      out.push_back({Token::Quoted, sql.mid(start, i - start)});
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
      while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$'))) ++i;
      out.push_back({Token::Word, sql.mid(start, i - start)});
    } else {
      ++i;
      out.push_back({Token::Punct, QString(c)});
    }
  }
  return out;
}

// The name a token stands for, without its quotes.
inline QString unquoted(const Token &t) {
  if (t.kind != Token::Quoted || t.text.size() < 2) return t.text;
  const QChar open = t.text.front();
  QString inner = t.text.mid(1, t.text.size() - 2);
  if (open == QLatin1Char('"')) inner.replace(QLatin1String("\"\""), QLatin1String("\""));
  if (open == QLatin1Char('`')) inner.replace(QLatin1String("``"), QLatin1String("`"));
  return inner;
}

struct TableText {
  QStringList items;  // column definitions and table constraints, in order
  QString tail;       // what follows the closing parenthesis
};

inline TableText splitCreateTable(const QString &createSql) {
  const QVector<Token> tokens = tokenize(createSql);
  TableText out;
  int depth = 0;
  QString current;
  bool inside = false;
  qsizetype i = 0;
  for (; i < tokens.size(); ++i) {
    const Token &t = tokens[i];
    if (!inside) {
      if (t.kind == Token::Punct && t.text == QLatin1String("(")) {
        inside = true;
        depth = 1;
      }
      continue;
    }
    if (t.kind == Token::Punct && t.text == QLatin1String("(")) ++depth;
    if (t.kind == Token::Punct && t.text == QLatin1String(")")) {
      if (--depth == 0) {
        out.items << current;
        ++i;
        break;
      }
    }
    if (depth == 1 && t.kind == Token::Punct && t.text == QLatin1String(",")) {
      out.items << current;
      current.clear();
      continue;
    }
    current += t.text;
  }
  for (; i < tokens.size(); ++i) out.tail += tokens[i].text;
  if (!inside) throw Error(err::InvalidOperation, QStringLiteral("The table's definition cannot be read."));
  return out;
}

// The column an item of a table definition defines; empty for a table
// constraint.
inline QString columnNameOf(const QString &item) {
  for (const Token &t : tokenize(item)) {
    if (t.kind == Token::Space) continue;
    if (t.kind == Token::Word) {
      static const QStringList constraintWords = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                  QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                                  QStringLiteral("FOREIGN")};
      if (constraintWords.contains(t.text.toUpper())) return {};
    }
    return unquoted(t);
  }
  return {};
}

// A definition (or one item of one) in one spelling: blanks and comments
// gone, words in capitals, quoted names unquoted (in capitals: the engine
// compares names without regard to case), texts as they stand.
inline QString spelled(const QString &text) {
  QStringList words;
  for (const Token &t : tokenize(text)) {
    if (t.kind == Token::Space) continue;
    if (t.kind == Token::Quoted && !t.text.startsWith(QLatin1Char('\''))) words << unquoted(t).toUpper();
    else if (t.kind == Token::Word) words << t.text.toUpper();
    else words << t.text;
  }
  return words.join(QLatin1Char(' '));
}

// Whether a definition makes a virtual table: its first two words, read
// past blanks and comments as the engine reads them, are CREATE VIRTUAL.
// Only the head of the text is read (a table's definition can be long).
inline bool makesVirtualTable(const QString &sql) {
  const qsizetype n = sql.size();
  qsizetype i = 0;
  const auto word = [&]() -> QString {
    for (;;) {
      while (i < n && sql[i].isSpace()) ++i;
      if (i + 1 < n && sql[i] == QLatin1Char('-') && sql[i + 1] == QLatin1Char('-')) {
        while (i < n && sql[i] != QLatin1Char('\n')) ++i;
      } else if (i + 1 < n && sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        i = end < 0 ? n : end + 2;
      } else {
        break;
      }
    }
    const qsizetype start = i;
    while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_'))) ++i;
    return sql.mid(start, i - start);
  };
  return word().compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0 &&
         word().compare(QLatin1String("VIRTUAL"), Qt::CaseInsensitive) == 0;
}

// Whether the definition held reads as made, each mark ("?") of made
// standing for one value a run wrote into its text: a number, a string or
// NULL, and nothing else (no name, no expression). Without marks, the two
// are spelled alike.
inline bool madeWith(const QString &held, const QString &made) {
  // Each token as spelled reads it: a name (a word or a quoted name) in
  // capitals, a string or a punctuation mark as it stands.
  struct Read {
    enum Kind { Name, Number, String, Punct } kind;
    QString text;
  };
  const auto read = [](const QString &text) {
    QVector<Read> out;
    for (const Token &t : tokenize(text)) {
      switch (t.kind) {
        case Token::Space: break;
        case Token::Word: {
          bool digits = true;
          for (const QChar c : t.text) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
          out.push_back({digits ? Read::Number : Read::Name, t.text.toUpper()});
          break;
        }
        case Token::Quoted:
          if (t.text.startsWith(QLatin1Char('\''))) out.push_back({Read::String, t.text});
          else out.push_back({Read::Name, unquoted(t).toUpper()});
          break;
        case Token::Punct: out.push_back({Read::Punct, t.text}); break;
      }
    }
    return out;
  };
  const QVector<Read> have = read(held), want = read(made);
  qsizetype h = 0;
  for (const Read &w : want) {
    if (h >= have.size()) return false;
    const Read &t = have[h];
    if (w.kind != Read::Punct || w.text != QLatin1String("?")) {
      // A number and a name of digits alone read alike, as spelled reads them.
      if ((t.kind == Read::String) != (w.kind == Read::String) || (t.kind == Read::Punct) != (w.kind == Read::Punct) ||
          t.text != w.text)
        return false;
      ++h;
    } else if (t.kind == Read::String || t.kind == Read::Number ||
               (t.kind == Read::Name && t.text == QLatin1String("NULL"))) {
      ++h;
    } else if (t.kind == Read::Punct && t.text == QLatin1String("-") && h + 1 < have.size() &&
               have[h + 1].kind == Read::Number) {
      h += 2;
    } else {
      return false;
    }
  }
  return h == have.size();
}

// A column's definition in one spelling, as spelled gives it, with the
// numbers a type names after it left out ("TEXT(10)" reads as "TEXT"): the
// engine gives a column its kind by the type's words alone and keeps every
// value whole whatever width the type names.
inline QString spelledColumn(const QString &item) {
  const QVector<Token> tokens = tokenize(item);
  QString kept;
  qsizetype i = 0;
  const auto skipSpace = [&] {
    while (i < tokens.size() && tokens[i].kind == Token::Space) kept += tokens[i++].text;
  };
  skipSpace();
  if (i < tokens.size()) kept += tokens[i++].text;  // the column's name
  skipSpace();
  bool typed = false;
  while (i < tokens.size() && tokens[i].kind == Token::Word && !tokens[i].text.front().isDigit()) {
    static const QStringList constraintWords = {
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("NOT"),     QStringLiteral("NULL"),
        QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),   QStringLiteral("DEFAULT"), QStringLiteral("COLLATE"),
        QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"), QStringLiteral("AS")};
    if (constraintWords.contains(tokens[i].text.toUpper())) break;
    kept += tokens[i++].text;
    typed = true;
    skipSpace();
  }
  if (typed && i < tokens.size() && tokens[i].text == QLatin1String("(")) {
    // The type's numbers: signed whole numbers, one or two, and nothing else.
    qsizetype j = i + 1;
    bool numbers = true;
    while (j < tokens.size() && tokens[j].text != QLatin1String(")")) {
      const Token &t = tokens[j];
      const bool number = t.kind == Token::Word && t.text.front().isDigit();
      if (!(t.kind == Token::Space || number || t.text == QLatin1String(",") || t.text == QLatin1String("+") ||
            t.text == QLatin1String("-")))
        numbers = false;
      ++j;
    }
    if (numbers && j < tokens.size()) i = j + 1;
  }
  for (; i < tokens.size(); ++i) kept += tokens[i].text;
  return spelled(kept);
}

}  // namespace sql::schematext

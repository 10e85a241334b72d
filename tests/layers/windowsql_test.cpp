// The windows run no SQL on payers, payees or returns: every read and write
// of COMPANY, PERSON or a return table is a data module's, so that a write
// is announced and a read is written once. The test reads the string
// literals of every window source as the compiler reads them (adjacent
// literals joined, escapes undone, raw strings whole), reads each as the
// engine reads a statement (any letter case, quoted and qualified names,
// a single-quoted name, comments as blanks)
// and fails on one that names such a table after FROM, JOIN, UPDATE or
// INTO, or leaves the name there to the code around it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "sourcewalk.h"
#include "forms/table/table.h"
#include "sourcetext.h"

namespace {

// A window's source: a folder of windows (ui, screens, the shell, the
// dialogs, the selection window, the entry screens) or a type's screen.
bool WindowSource(const QString &path) {
  const QStringList parts = path.split(QLatin1Char('/'));
  for (qsizetype i = 0; i + 1 < parts.size(); ++i)
    if (parts[i] == QLatin1String("ui") || parts[i] == QLatin1String("screens")) return true;
  static const QStringList windows = {QStringLiteral("shell"), QStringLiteral("dialogs"), QStringLiteral("selection")};
  if (windows.contains(parts.front())) return true;
  if (path.startsWith(QLatin1String("forms/entryscreen/"))) return true;
  return path.startsWith(QLatin1String("forms/")) && parts.back().startsWith(QLatin1String("frm"));
}

QStringList RecordTables() {
  QStringList names{QStringLiteral("COMPANY"), QStringLiteral("PERSON")};
  for (const formtable::Entry &type : formtable::All())
    if (!type.transmittal) names << type.code;
  for (const formtable::TargetTable &t : formtable::TargetTables()) names << t.code;
  names.removeDuplicates();
  return names;
}

// A statement's text read as the engine reads it: words in any letter
// case, names quoted "x", [x] or `x`, qualified main.x, texts 'x' (a name
// where a name stands), comments as blanks, and the placeholders %1 of
// .arg() apart.
struct SqlToken {
  enum Kind { Word, Name, Text, Placeholder, Dot, Comma, Other } kind;
  QString text;
};

QList<SqlToken> SqlTokens(const QString &sql) {
  QList<SqlToken> out;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
      // A comment is a blank to the engine, to the end of its line.
      const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
      i = end < 0 ? sql.size() : end + 1;
    } else if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? sql.size() : end + 2;
    } else if (c == QLatin1Char('\'')) {
      qsizetype j = i + 1;
      while (j < sql.size()) {
        if (sql[j] == QLatin1Char('\'') && j + 1 < sql.size() && sql[j + 1] == QLatin1Char('\'')) j += 2;
        else if (sql[j] == QLatin1Char('\'')) break;
        else ++j;
      }
      // A text where a name stands is read as the name: FROM 'PERSON'.
      out.append({SqlToken::Text, sql.mid(i + 1, j - i - 1).replace(QStringLiteral("''"), QStringLiteral("'"))});
      i = j + 1;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      const qsizetype end = sql.indexOf(close, i + 1);
      const qsizetype stop = end < 0 ? sql.size() : end;
      out.append({SqlToken::Name, sql.mid(i + 1, stop - i - 1).trimmed()});
      i = stop + 1;
    } else if (c == QLatin1Char('%') && i + 1 < sql.size() &&
               (sql[i + 1].isDigit() || (sql[i + 1] == QLatin1Char('L') && i + 2 < sql.size() && sql[i + 2].isDigit()))) {
      // %1, and %L1 (localized, which .arg() fills with a text too).
      qsizetype j = i + 1 + (sql[i + 1] == QLatin1Char('L'));
      while (j < sql.size() && sql[j].isDigit()) ++j;
      out.append({SqlToken::Placeholder, sql.mid(i, j - i)});
      i = j;
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
      qsizetype j = i;
      while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$'))) ++j;
      out.append({SqlToken::Word, sql.mid(i, j - i)});
      i = j;
    } else {
      out.append({c == QLatin1Char('.') ? SqlToken::Dot : c == QLatin1Char(',') ? SqlToken::Comma : SqlToken::Other, c});
      ++i;
    }
  }
  return out;
}

bool IsWord(const SqlToken &t, const char *word) {
  return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Whether a literal is a statement or a piece of one: its first word is
// one of a statement's, or it spells such a word in capitals anywhere. A
// message ("Copied from W2 forms") is neither.
bool IsStatement(const QList<SqlToken> &tokens) {
  static const char *const words[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH",   "FROM",
                                      "JOIN",   "INTO",   "WHERE",  "AND",    "OR",      "ORDER",  "GROUP",
                                      "SET",    "VALUES", "LEFT",   "INNER",  "CROSS",   "ON",     "UNION"};
  for (qsizetype i = 0; i < tokens.size(); ++i)
    for (const char *w : words)
      if (IsWord(tokens[i], w) && (i == 0 || tokens[i].text == QLatin1String(w))) return true;
  return false;
}

// What a statement names a record table in: FROM W2, update [1099misc],
// INSERT OR IGNORE INTO main."PERSON", FROM a, Person ... And a table named
// by the code around the literal, which may be any of them: a literal that
// ends after FROM, JOIN, UPDATE or INTO (a name joined to it) or puts a
// placeholder there (a name given by .arg()), or ends in the first letters
// of a record table's name that the code joined to it completes
// ("FROM W" + n).
bool OnRecords(const QString &sql, const QStringList &records, bool joinedInCode = false) {
  const QList<SqlToken> t = SqlTokens(sql);
  if (!IsStatement(t)) return false;
  static const QRegularExpression placeholder(QStringLiteral("^%L?\\d+$"));
  const bool nameCut = joinedInCode && !sql.isEmpty() && (sql.back().isLetterOrNumber() || sql.back() == u'_');
  // A name at `at`: left to the code, or a record table's.
  const auto named = [&](qsizetype at) {
    if (at >= t.size()) return true;
    if (nameCut && at == t.size() - 1 && t[at].kind == SqlToken::Word &&
        std::any_of(records.begin(), records.end(),
                    [&](const QString &r) { return r.startsWith(t[at].text, Qt::CaseInsensitive); }))
      return true;
    if (at + 2 < t.size() && (t[at].kind == SqlToken::Word || t[at].kind == SqlToken::Name) &&
        t[at + 1].kind == SqlToken::Dot)
      at += 2;  // schema.table
    const SqlToken &n = t[at];
    if (n.kind == SqlToken::Placeholder) return true;
    if (n.kind != SqlToken::Word && n.kind != SqlToken::Name && n.kind != SqlToken::Text) return false;
    return placeholder.match(n.text).hasMatch() || records.contains(n.text, Qt::CaseInsensitive);
  };
  static const char *const notAliases[] = {"WHERE", "JOIN",  "ON",    "LEFT",    "INNER", "CROSS",
                                           "ORDER", "GROUP", "SET",   "VALUES",  "UNION", "LIMIT",
                                           "USING", "NATURAL", "OUTER", "SELECT", "DEFAULT"};
  const auto alias = [&](qsizetype at) {
    return at < t.size() && t[at].kind == SqlToken::Word &&
           std::none_of(std::begin(notAliases), std::end(notAliases), [&](const char *w) { return IsWord(t[at], w); });
  };
  for (qsizetype i = 0; i < t.size(); ++i) {
    const bool from = IsWord(t[i], "FROM");
    if (!from && !IsWord(t[i], "JOIN") && !IsWord(t[i], "INTO") && !IsWord(t[i], "UPDATE")) continue;
    qsizetype at = i + 1;
    // UPDATE OR IGNORE (ROLLBACK, ABORT, REPLACE, FAIL) W2
    if (IsWord(t[i], "UPDATE") && at + 1 < t.size() && IsWord(t[at], "OR")) at += 2;
    if (named(at)) return true;
    if (!from) continue;
    // The other tables of FROM a [AS] x, b ... (a subquery skipped whole).
    while (at < t.size()) {
      if (t[at].text == QLatin1String("(") && t[at].kind == SqlToken::Other) {
        for (int depth = 0; at < t.size(); ++at) {
          if (t[at].kind != SqlToken::Other) continue;
          depth += t[at].text == QLatin1String("(") ? 1 : t[at].text == QLatin1String(")") ? -1 : 0;
          if (depth == 0) break;
        }
      } else if (at + 2 < t.size() && t[at + 1].kind == SqlToken::Dot) {
        at += 2;
      }
      ++at;
      if (at < t.size() && IsWord(t[at], "AS")) ++at;
      if (alias(at)) ++at;
      if (at >= t.size() || t[at].kind != SqlToken::Comma) break;
      if (named(++at)) return true;
    }
  }
  return false;
}

// Whether the code joins a text to the literal: what follows it there.
bool JoinedInCode(const Literal &l) {
  return l.next == QLatin1String("+") || l.next == QLatin1String("%") || l.next == QLatin1String("<<");
}

// Window statements whose table its code names, each on tables that hold no
// payer, payee or return: the literal (blanks at its ends aside), and why.
struct Named {
  const char *source, *literal, *why;
};
const Named kNamedByCode[] = {
    {"payers/ui/payerscreen.cpp", "FROM", "a lookup list (States, countries) its callers name"},
    {"payees/ui/lookuplists.cpp", "SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1",
     "a lookup list its callers name"},
    {"payees/ui/lookuplists.cpp", "SELECT %1, %2 FROM %3 ORDER BY %4", "a code list its callers name"},
    {"efile/ui/frmtaxefile.cpp", "DELETE FROM %1", "the e-file run's work tables PayeeCntErr and TempPayeeErr"},
    {"data/ui/reportrunners.cpp", "SELECT * FROM \"%1\" LIMIT 0", "a report's row source: a view or print table"},
    {"data/ui/reportrunners.cpp", "SELECT %1 FROM \"%2\"", "a report's row source: a view or print table"},
    {"print/ui/printruns.cpp", "SELECT count(*) FROM", "a form's print table"},
    {"print/ui/printruns.cpp", "SELECT COALESCE(MAX(rowid), 0) FROM", "a form's print table"},
};

TEST(WindowSql, NoWindowRunsSqlOnPayersPayeesOrReturns) {
  const QStringList records = RecordTables();
  int windows = 0;
  QStringList found, used;
  for (const SourceFile *f : sourcewalk::Files()) {
    const QString &path = f->path;
    if (!WindowSource(path)) continue;
    ++windows;
    for (const Literal &l : Literals(f->text)) {
      if (!OnRecords(l.text, records, JoinedInCode(l))) continue;
      bool named = false;
      for (const Named &n : kNamedByCode)
        if (path == QLatin1String(n.source) && l.text.trimmed() == QLatin1String(n.literal)) {
          named = true;
          used << QStringLiteral("%1: %2").arg(path, l.text.trimmed());
        }
      if (!named) found << QStringLiteral("%1:%2: %3").arg(path).arg(l.line).arg(l.text);
    }
  }
  EXPECT_GT(windows, 50) << "the window sources were not found under " << sourcewalk::Root().toStdString();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  for (const Named &n : kNamedByCode)
    EXPECT_TRUE(used.contains(QStringLiteral("%1: %2").arg(QLatin1String(n.source), QLatin1String(n.literal))))
        << "no longer needed: " << n.source << ", " << n.literal;
}

// Window code that slips a statement past a scan of table names alone, one
// way each (the files of fixtures/windowsql): each is found.
TEST(WindowSql, EveryPlantedStatementIsFound) {
  const QStringList records = RecordTables();
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/windowsql");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 15) << "the planted sources were not found under " << fixtures.toStdString();
  for (const QString &name : planted) {
    SCOPED_TRACE(name.toStdString());
    QFile file(fixtures + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bool found = false;
    for (const Literal &l : Literals(QString::fromUtf8(file.readAll())))
      found = found || OnRecords(l.text, records, JoinedInCode(l));
    EXPECT_TRUE(found);
  }
}

// The reading itself: a statement split over literals is still found; a
// comment, a message naming a form or another table is not.
TEST(WindowSql, TheReadingFindsStatementsAcrossJoinedLiterals) {
  const QStringList records = RecordTables();
  const auto flagged = [&](const char *source) {
    for (const Literal &l : Literals(QString::fromLatin1(source)))
      if (OnRecords(l.text, records, JoinedInCode(l))) return true;
    return false;
  };
  EXPECT_TRUE(flagged("q(QStringLiteral(\"SELECT a \"\n   \"FROM Person WHERE x = ?\"));"));
  EXPECT_TRUE(flagged("run(\"UPDATE [1099MISC] SET PRINTED = 0\");"));
  EXPECT_TRUE(flagged("run(\"DELETE FROM W2 WHERE COMPFEDID = ?\");"));
  EXPECT_FALSE(flagged("run(\"SELECT * FROM W3C\"); run(\"SELECT State FROM States\");"));
  EXPECT_TRUE(flagged("run(\"SELECT \" + columns + \" FROM W2\");"));
  EXPECT_TRUE(flagged("run(QStringLiteral(\"DELETE FROM W\") + QString::number(n));"));
  EXPECT_FALSE(flagged("run(QStringLiteral(\"SELECT x FROM States\") + where);"));
  EXPECT_FALSE(flagged("// SELECT * FROM COMPANY\nsay(\"Copied from W2 forms\");"));
  EXPECT_FALSE(flagged("run(\"select State from States where Code = 'FROM W2'\");"));
  EXPECT_FALSE(flagged("run(\"SELECT x FROM PersonTemp\"); say(\"Pick one from person to person\");"));
}

}  // namespace

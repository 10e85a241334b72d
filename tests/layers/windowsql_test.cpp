// The windows run no SQL on payers, payees or returns: every read and write
// of COMPANY, PERSON or a return table is a data module's, so that a write
// is announced and a read is written once. The test reads the string
// literals of every window source (adjacent literals joined) and fails on
// one that names such a table after FROM, JOIN, UPDATE or INTO.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "forms/table/table.h"

namespace {

const QString kSources = QStringLiteral(VANTREL_SOURCE_DIR);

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

// What a statement names a record table in: FROM W2, UPDATE [1099MISC],
// INSERT INTO "PERSON" ... And a table named by the code around the
// literal, which may be any of them: a literal that ends after FROM, JOIN,
// UPDATE or INTO (a name joined to it) or puts a placeholder there (a name
// given by .arg()).
QRegularExpression StatementOnRecords() {
  QStringList names;
  for (const QString &n : RecordTables()) names << QRegularExpression::escape(n);
  return QRegularExpression(QStringLiteral("\\b(FROM|JOIN|UPDATE|INTO)\\s*([\\[\"]?\\s*$|\\s[\\[\"]?%\\d|\\s[\\[\"]?(?i:(%1))(?![A-Za-z0-9_]))")
                                .arg(names.join(QLatin1Char('|'))));
}

// The text of the string literals, adjacent ones joined, with the line each
// starts on. Comments are left out.
struct Literal {
  int line;
  QString text;
};
QList<Literal> Literals(const QString &source) {
  QList<Literal> out;
  int line = 1;
  bool joining = false;  // only blanks since the last literal closed
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    if (c == QLatin1Char('\n')) ++line;
    if (c == QLatin1Char('/') && i + 1 < source.size() && source[i + 1] == QLatin1Char('/')) {
      while (i < source.size() && source[i] != QLatin1Char('\n')) ++i;
      ++line;
      continue;
    }
    if (c == QLatin1Char('\'')) {  // a character literal
      i += source[i + 1] == QLatin1Char('\\') ? 3 : 2;
      joining = false;
      continue;
    }
    if (c != QLatin1Char('"')) {
      if (!c.isSpace()) joining = false;
      continue;
    }
    QString text;
    for (++i; i < source.size() && source[i] != QLatin1Char('"'); ++i) {
      if (source[i] == QLatin1Char('\\')) ++i;
      if (i < source.size()) text += source[i];
    }
    if (joining && !out.isEmpty())
      out.back().text += text;
    else
      out.append({line, text});
    joining = true;
  }
  return out;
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
  const QRegularExpression onRecords = StatementOnRecords();
  int windows = 0;
  QStringList found, used;
  QDirIterator it(kSources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = QDir(kSources).relativeFilePath(it.next());
    if (!WindowSource(path)) continue;
    ++windows;
    QFile file(it.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    for (const Literal &l : Literals(QString::fromUtf8(file.readAll()))) {
      if (!onRecords.match(l.text).hasMatch()) continue;
      bool named = false;
      for (const Named &n : kNamedByCode)
        if (path == QLatin1String(n.source) && l.text.trimmed() == QLatin1String(n.literal)) {
          named = true;
          used << QStringLiteral("%1: %2").arg(path, l.text.trimmed());
        }
      if (!named) found << QStringLiteral("%1:%2: %3").arg(path).arg(l.line).arg(l.text);
    }
  }
  EXPECT_GT(windows, 50) << "the window sources were not found under " << kSources.toStdString();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  for (const Named &n : kNamedByCode)
    EXPECT_TRUE(used.contains(QStringLiteral("%1: %2").arg(QLatin1String(n.source), QLatin1String(n.literal))))
        << "no longer needed: " << n.source << ", " << n.literal;
}

// Window code that slips a statement past a scan of table names alone, one
// way each (the files of fixtures/windowsql): each is found.
TEST(WindowSql, EveryPlantedStatementIsFound) {
  const QRegularExpression onRecords = StatementOnRecords();
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/windowsql");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 6) << "the planted sources were not found under " << fixtures.toStdString();
  for (const QString &name : planted) {
    SCOPED_TRACE(name.toStdString());
    QFile file(fixtures + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bool found = false;
    for (const Literal &l : Literals(QString::fromUtf8(file.readAll()))) found = found || onRecords.match(l.text).hasMatch();
    EXPECT_TRUE(found);
  }
}

// The reading itself: a statement split over literals is still found; a
// comment, a message naming a form or another table is not.
TEST(WindowSql, TheReadingFindsStatementsAcrossJoinedLiterals) {
  const QRegularExpression onRecords = StatementOnRecords();
  const auto flagged = [&](const char *source) {
    for (const Literal &l : Literals(QString::fromLatin1(source)))
      if (onRecords.match(l.text).hasMatch()) return true;
    return false;
  };
  EXPECT_TRUE(flagged("q(QStringLiteral(\"SELECT a \"\n   \"FROM Person WHERE x = ?\"));"));
  EXPECT_TRUE(flagged("run(\"UPDATE [1099MISC] SET PRINTED = 0\");"));
  EXPECT_TRUE(flagged("run(\"DELETE FROM W2 WHERE COMPFEDID = ?\");"));
  EXPECT_FALSE(flagged("run(\"SELECT * FROM W3C\"); run(\"SELECT State FROM States\");"));
  EXPECT_TRUE(flagged("run(\"SELECT \" + columns + \" FROM W2\");"));
  EXPECT_FALSE(flagged("// SELECT * FROM COMPANY\nsay(\"Copied from W2 forms\");"));
}

}  // namespace

// A next number (a payer's, a payee's) is the highest any table holds plus
// one: a return or a recipient may still hold a number whose payer or
// recipient row is gone, and a number read from COMPANY or PERSON alone
// would hand it to a new one, who then owns those rows. Every such read
// goes through richconst::HighestPayerNumberSql and HighestPayeeNumberSql;
// the scan reads every source's literals (as the compiler reads them) and
// fails on a new highest-number read from COMPANY or PERSON alone.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "sourcewalk.h"
#include "sourcetext.h"

namespace {

// MAX(CompanyID) or MAX(PersID), in any letter case, with a table alias,
// read FROM COMPANY or PERSON (quoted or qualified) and no other table.
bool ReadsHighestFromOneTable(const QString &sql) {
  static const QRegularExpression highest(
      QStringLiteral("\\bMAX\\s*\\(\\s*(?:\\w+\\s*\\.\\s*)?[\"\\[`]?(?:COMPANYID|PERSID)[\"\\]`]?\\s*\\)"
                     "(?:(?!\\bFROM\\b).)*\\bFROM\\s+(?:main\\s*\\.\\s*)?[\"\\[`']?(?:COMPANY|PERSON)[\"\\]`']?"
                     "(?:\\s+(?:AS\\s+)?(?!WHERE\\b|ORDER\\b|GROUP\\b|LIMIT\\b)\\w+)?\\s*(?:$|;|\\)|WHERE\\b|ORDER\\b|GROUP\\b|LIMIT\\b)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QString text = sql;
  text.replace(QRegularExpression(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"), QRegularExpression::DotMatchesEverythingOption),
               QStringLiteral(" "));
  return highest.match(text).hasMatch();
}

// Reads of the highest number that hand out none, and why.
struct Allowed {
  const char *source, *literal, *why;
};
const Allowed kAllowed[] = {
    {"rollover/payeepass.cpp", "SELECT MAX(PersID) FROM PERSON WHERE CompanyID = ?;",
     "the recipients stored before the pass, found by their TINs: no number is given from it"},
};

TEST(NextNumberReads, NoNextNumberIsReadFromCompanyOrPersonAlone) {
  QStringList found, used;
  int sources = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    const QString &path = f->path;
    ++sources;
    for (const Literal &l : Literals(f->text)) {
      if (!ReadsHighestFromOneTable(l.text)) continue;
      bool allowed = false;
      for (const Allowed &a : kAllowed)
        if (path == QLatin1String(a.source) && l.text.trimmed() == QLatin1String(a.literal)) {
          allowed = true;
          used << QStringLiteral("%1: %2").arg(path, l.text.trimmed());
        }
      if (!allowed) found << QStringLiteral("%1:%2: %3").arg(path).arg(l.line).arg(l.text);
    }
  }
  EXPECT_GT(sources, 300) << "the sources were not found under " << sourcewalk::Root().toStdString();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  for (const Allowed &a : kAllowed)
    EXPECT_TRUE(used.contains(QStringLiteral("%1: %2").arg(QLatin1String(a.source), QLatin1String(a.literal))))
        << "no longer needed: " << a.source << ", " << a.literal;
}

// The reading: each way of writing such a read is found; a read that joins
// another table, or of another column, is not.
TEST(NextNumberReads, TheReadingFindsEveryWayOfWritingIt) {
  for (const char *sql :
       {"SELECT MAX(COMPANYID) FROM COMPANY", "select max( companyid ) from company;",
        "SELECT IFNULL(MAX(PersID), 0) FROM PERSON WHERE CompanyID = ?", "SELECT MAX(p.PersID) FROM main.\"PERSON\" p WHERE x",
        "SELECT COALESCE(MAX(PersID), 0) FROM [PERSON] AS p WHERE CompanyID = ?", "SELECT MAX(CompanyID) FROM/**/COMPANY",
        "SELECT MAX(\"CompanyID\") FROM 'COMPANY'"})
    EXPECT_TRUE(ReadsHighestFromOneTable(QString::fromLatin1(sql))) << sql;
  for (const char *sql : {"SELECT MAX(CompanyID) FROM v2013COMPANY", "SELECT MAX(ID_CLIENT) FROM PERSON",
                          "SELECT MAX(m.PERSID) FROM RVXrollover m WHERE m.CompanyID = n.Grp",
                          "SELECT MAX(n) FROM (SELECT MAX(CompanyID) AS n FROM W2 UNION ALL SELECT 1)"})
    EXPECT_FALSE(ReadsHighestFromOneTable(QString::fromLatin1(sql))) << sql;
}

}  // namespace

// Box 14 of the W-3 is the federal tax withheld of the W-2s marked
// third-party sick pay. The W-3's views, its save, its builds, its paper
// and the wage file's Third_Party_Tax each count their own W-2s, and every
// one of them takes what a W-2 gives the box from modW3::SqlSickPayTax
// (summed by modW3::SqlSickPaySum): a road that tests the mark in its own
// statement sums by a rule of its own, which the next change to the rule
// leaves behind. The scan reads every source's literals (as the compiler
// reads them) and fails on a statement testing the W-2's sick-pay mark
// anywhere else.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "sourcewalk.h"
#include "sourcetext.h"

namespace {

// The W-2's sick-pay mark (SICKPAY, alone or qualified, in any letter case;
// not the W-3's SICKPAYTX nor the W-2c's PRE_/CORR_SICKPAY) compared in a
// statement with a mark or a parameter (a print table's SICKPAY column set
// from a subquery is no test of it).
bool TestsTheSickPayMark(const QString &sql) {
  static const QRegularExpression mark(
      QStringLiteral("(?<![\\w])[\"\\[`]?SICKPAY[\"\\]`]?\\s*(?:(?:=|==|<>|!=)\\s*['\"?:@$]|(?:IN|IS|LIKE)\\b)"),
      QRegularExpression::CaseInsensitiveOption);
  return mark.match(sql).hasMatch();
}

// The one place the mark is read for box 14.
const struct {
  const char *source, *literal;
} kDefinition{"totals/modw3.cpp", "CASE WHEN %1.SICKPAY = 'X' THEN %1.FEDTX_WH END"};

TEST(SickPaySums, OnlyTheW3sOwnRuleTestsTheSickPayMark) {
  QStringList found;
  bool defined = false;
  int sources = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    const QString &path = f->path;
    ++sources;
    for (const Literal &l : Literals(f->text)) {
      if (!TestsTheSickPayMark(l.text)) continue;
      if (path == QLatin1String(kDefinition.source) && l.text == QLatin1String(kDefinition.literal)) {
        defined = true;
        continue;
      }
      found << QStringLiteral("%1:%2: %3").arg(path).arg(l.line).arg(l.text);
    }
  }
  EXPECT_GT(sources, 300) << "the sources were not found under " << sourcewalk::Root().toStdString();
  EXPECT_TRUE(defined) << "the rule is no longer where the scan looks for it: " << kDefinition.source;
  EXPECT_TRUE(found.isEmpty()) << "a sum of the sick-pay W-2s of its own:\n" << found.join(QLatin1Char('\n')).toStdString();
}

// The reading: each way a statement tests the mark is found (the ones the
// wage file, the chosen W-2s' paper and the W-3 build wrote before they
// took the rule); the W-3's box 14 and the W-2c's marks are not the mark.
TEST(SickPaySums, TheReadingFindsEveryWayOfTestingTheMark) {
  for (const char *sql : {" AND W2.SICKPAY = 'X'", "SELECT SUM(Val(FEDTX_WH)) FROM PrintW2 WHERE %1 AND SICKPAY = 'X'",
                          "CASE WHEN w.SICKPAY = 'X' THEN w.FEDTX_WH END", "WHERE sickpay<>''", "AND \"SICKPAY\" IN ('X')",
                          "WHERE [SickPay] IS NOT NULL"})
    EXPECT_TRUE(TestsTheSickPayMark(QString::fromLatin1(sql))) << sql;
  for (const char *sql : {"SELECT SICKPAYTX FROM W3", "SICKPAYTX = ?", "PRE_SICKPAY = 'X'", "CORR_SICKPAY <> ''",
                          "SELECT SICKPAY FROM W2", "UPDATE TempPrintW3 SET SICKPAY = (SELECT MAX(w.SICKPAYTX) FROM W3 w)"})
    EXPECT_FALSE(TestsTheSickPayMark(QString::fromLatin1(sql))) << sql;
}

}  // namespace

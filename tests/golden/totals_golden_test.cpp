// Golden 1096 and list-report rows: a payer with returns of every type, the
// 1096 rows the builders make of them (paper, e-file and all methods, and
// the 1096 print rows), the list reports' totals rows of every type and one
// type's summary rows, compared with tests/golden/totals/ and
// tests/golden/reports/. VANTREL_WRITE_GOLDEN=1 writes them instead (see
// golden.h).
//
// Every column of every return holds a distinct amount (golden::AmountFor)
// but the marks that decide whether a return counts, so a sum that takes
// one column more or less, or another one, changes the rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/table/table.h"
#include "golden.h"
#include "print/transmittals.h"
#include "registeredforms.h"
#include "reports/modpayerinfo.h"
#include "reports/reportforms.h"
#include "totals/mod1096.h"
#include "totalsfixture.h"

namespace {

using Columns = QMap<QString, QVariant>;

// The return types with a 1096, in the order of the 1096 screen (the
// table-only 1099-H, which keeps no returns, aside).
const QStringList k1096Types = [] {
  QStringList types;
  for (const QString &code : MOD1096::TypeColumns())
    if (formtable::Find(code)) types << code;
  return types;
}();

class GoldenTotals : public TotalsFixture {
 protected:
  void SetUp() override {
    TotalsFixture::SetUp();
    // The types of the 1096 and of the list reports (a type the 1096 prints
    // no square for has its lists all the same).
    QStringList codes = k1096Types + QStringList{QStringLiteral("W2")};
    for (const reports::ReportForm &f : reports::ReportForms())
      if (!codes.contains(f.code)) codes << f.code;
    for (const QString &code : codes) {
      // Payer 1: on paper, e-filed, void, not finished; payer 2: on paper.
      Return(code, 1, 1, 1, true, "N");
      Return(code, 1, 2, 2, true, "Y");
      Return(code, 1, 3, 3, true, "N", "X");
      Return(code, 1, 4, 4, false, "N");
      Return(code, 2, 1, 5, true, "N");
    }
  }
  // A return whose every column but its marks is a distinct amount; the
  // 1099-MISC, whose summary is pinned, has its names.
  static void Return(const QString &code, int payer, int persId, int n, bool finished, const char *efile,
                     const char *voidMark = "") {
    Columns row{{"COMPFEDID", payer}, {"PERSID", persId}, {"ID_CLIENT", "1"}, {"EFILE", efile}, {"VOID", voidMark}};
    // The W-2 counts by its year mark, every other return by its finished mark.
    if (code == QLatin1String("W2"))
      row.insert(QStringLiteral("YEAR"), finished ? "X" : "");
    else
      row.insert(QStringLiteral("FINISHED"), finished ? -1 : 0);
    if (code == QLatin1String("1099MISC")) {
      const char *first[] = {"Ann", "Bo", "Cy", "Di", "Ed"};
      row.insert(Columns{{"P_NAME", payer == 1 ? "O\"Brien Co" : "Payer 2"},
                  {"R_SSN", QStringLiteral("%1%1%1-%1%1-%1%1%1%1").arg(6 - n)},
                  {"R_FNAME", first[n - 1]},
                  {"R_MNAME", n == 1 ? "q" : ""},
                  {"R_LNAME", n == 2 ? "" : "Lee"},
                         {"R_NAME2", n == 2 ? "Bo\"s Shop" : ""}});
    }
    golden::PutReturn(code, row, n);
  }
};

TEST_F(GoldenTotals, Form1096RowsOfEveryType) {
  QStringList out;
  for (const QString &code : k1096Types) {
    EXPECT_EQ(MOD1096::Build1096(1, code), MOD1096::Stored::Created) << code.toStdString();
    EXPECT_EQ(MOD1096::Build1096Efile(1, code), MOD1096::Stored::Created) << code.toStdString();
    EXPECT_EQ(MOD1096::Build1096(2, code), MOD1096::Stored::Created) << code.toStdString();
    // Every method together, as the 1096 screen shows it.
    ASSERT_EQ(MOD1096::Build1096Type(1, code), MOD1096::View::Rows) << code.toStdString();
    out << golden::Rows(QStringLiteral("Temp1096 of all methods, ") + code, QStringLiteral("SELECT * FROM Temp1096"));
  }
  out << golden::Rows(QStringLiteral("[1096]"), QStringLiteral("SELECT * FROM [1096] ORDER BY COMPFEDID, FILING, rowid"));
  // The 1096 print rows of payer 1, both methods summed.
  ASSERT_TRUE(print::BuildPrint1096(1, print::Filing::All, {}));
  out << golden::Rows(QStringLiteral("TempPrint1096 of payer 1, all methods"),
                      QStringLiteral("SELECT * FROM TempPrint1096 ORDER BY rowid"));
  EXPECT_GOLDEN(QStringLiteral("totals/1096.txt"), out);
}

// The product's types' rows in reports/totals.txt; a build with types of
// its own keeps theirs in a file of their own (its second goldens' folder),
// so the product's file serves both builds.
TEST_F(GoldenTotals, ListReportTotalsOfEveryType) {
  const std::vector<const formtable::Entry *> added = registeredforms::AddedEntries();
  QStringList product, own;
  for (const reports::ReportForm &f : reports::ReportForms()) {
    ASSERT_EQ(modPayerInfo::CreatePayerTotals(f, {std::nullopt, {}}), reports::Built::Ready) << f.code.toStdString();
    const bool isAdded = std::find(added.cbegin(), added.cend(), &f.type()) != added.cend();
    (isAdded ? own : product) << golden::Rows(f.code + QStringLiteral(" totals (") + f.totalsQuery + QLatin1Char(')'),
                                              QStringLiteral("SELECT * FROM %1").arg(sql::quoteIdentifier(f.totalsQuery)));
    modPayerInfo::ClearPayerTotals(f);
  }
  EXPECT_GOLDEN(QStringLiteral("reports/totals.txt"), product);
  if (!added.empty()) EXPECT_GOLDEN(QStringLiteral("reports/totals_added.txt"), own);
}

TEST_F(GoldenTotals, ListReportSummaryOf1099Misc) {
  const reports::ReportForm &f = *reports::ReportFormByText(QStringLiteral("1099-MISC"));
  QStringList out;
  // Every payer by TIN; payer 1 alone by last name.
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {std::nullopt, QStringLiteral("TIN")}), reports::Built::Ready);
  out << golden::Rows(f.query + QStringLiteral(", all payers by TIN"),
                      QStringLiteral("SELECT * FROM %1").arg(sql::quoteIdentifier(f.query)));
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {1, QStringLiteral("Last Name")}), reports::Built::Ready);
  out << golden::Rows(f.query + QStringLiteral(", payer 1 by last name"),
                      QStringLiteral("SELECT * FROM %1").arg(sql::quoteIdentifier(f.query)));
  EXPECT_GOLDEN(QStringLiteral("reports/summary_1099misc.txt"), out);
}

}  // namespace

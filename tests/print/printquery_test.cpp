// The saved queries the report files read, and the sort orders.
#include "data/statements.h"
#include "print/printbuild.h"
#include "print/printcounts.h"
#include "print/printforms.h"
#include "print/printquery.h"
#include "printfixture.h"
#include "testrows.h"

using namespace print;

namespace {

class PrintQueryTest : public PrintFixture {};

TEST_F(PrintQueryTest, TheSavedQueryReadsThePrintCopyWithItsApostrophes) {
  testrows::AddReturn("1099A", 1, 2, "0", {{"R_LNAME", "O\"Brien"}, {"P_NAME", "Joe\"s \"Farm\""}, {"BALANCE", "5"}});
  testrows::AddReturn("1099A", 1, 1, "0", {{"R_LNAME", "Adams"}});
  const PrintForm &f = *FindPrintForm("1099A");
  ASSERT_TRUE(AddReturns(f, 1, {{2, "0"}, {1, "0"}}));
  ASSERT_TRUE(AddClosingRow(f, 1, Closing::First, {true, false, false}));
  Exec("CREATE TEMP VIEW TempPrint99A AS SELECT 1 AS Old");  // a query of an earlier run
  ASSERT_TRUE(PrepareTempPrint(f));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'view'"), 0)
      << "the query is the connection's own: the file holds no view";
  EXPECT_EQ(Rows("SELECT R_LNAME, P_NAME, BALANCE, ROW_KIND FROM TempPrint99A"),
            (QStringList{"O'Brien|Joe's 'Farm'|5|", "Adams|Payer 1||", "|||VOID"}))
      << "rows in the order they were added (one stored without its payer's copies prints his record's); the void "
         "filler's markers not among them";
  EXPECT_EQ(Text("SELECT R_LNAME FROM Print99A WHERE ROW_KIND = 'VOID'"), "ZZZ") << "the table keeps its markers";
  EXPECT_EQ(Text("SELECT R_LNAME FROM [1099A] WHERE PERSID = 2"), "O\"Brien") << "the stored return is not rewritten";
  ASSERT_TRUE(PrepareTempPrint(f)) << "a second preparation replaces the query again";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SQLErrors"), 0);
}

// A run prepares the query for every job: the query already made is kept,
// so the statements prepared by the jobs before stay prepared.
TEST_F(PrintQueryTest, APreparedQueryIsKeptForTheNextJob) {
  testrows::AddReturn("1099A", 1, 1, "0", {{"R_LNAME", "O\"Hara"}});
  const PrintForm &f = *FindPrintForm("1099A");
  ASSERT_TRUE(AddReturns(f, 1, {{1, "0"}}));
  ASSERT_TRUE(PrepareTempPrint(f));
  sql::Database &d = db().Connection();
  EXPECT_EQ(Text("SELECT R_LNAME FROM TempPrint99A"), "O'Hara");
  const int kept = d.cachedStatementCount();
  ASSERT_GT(kept, 0);
  ASSERT_TRUE(ClearPrintTable(f));
  ASSERT_TRUE(AddReturns(f, 1, {{1, "0"}, {1, "0"}}));
  ASSERT_TRUE(PrepareTempPrint(f));
  EXPECT_GE(d.cachedStatementCount(), kept) << "no schema change threw the prepared statements away";
  EXPECT_EQ(Rows("SELECT R_LNAME FROM TempPrint99A"), (QStringList{"O'Hara", "O'Hara"}));
  // A query left with other text by anything else is made anew.
  Exec("DROP VIEW TempPrint99A");
  Exec("CREATE TEMP VIEW TempPrint99A AS SELECT 1 AS Old");
  ASSERT_TRUE(PrepareTempPrint(f));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrint99A"), 2);
}

TEST_F(PrintQueryTest, TheCountsLineCountsPayeesAndTheListedReturns) {
  for (int i = 1; i <= 12; ++i) AddPerson(1, i, QStringLiteral("123-45-%1").arg(6700 + i), "A", "B");
  EXPECT_EQ(PrintCountsCaption(1, 3, 2), "Total payees: 12     Filed: 5     Printed: 2");
  EXPECT_EQ(PrintCountsCaption(1, 0, 0), "Total payees: 12     Filed: 0     Printed: 0");
  EXPECT_EQ(PrintCountsCaption(2, 4, 1), "Total payees: 0     Filed: 0     Printed: 0") << "a payer without payees";
  EXPECT_EQ(PrintCountsCaption(1, 40000, 30000), "Total payees: 12     Filed: 70000     Printed: 30000");
}

}  // namespace

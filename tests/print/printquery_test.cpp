// The saved queries the report files read, and the sort orders.
#include <QFile>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "data/statements.h"
#include "print/printbuild.h"
#include "print/printcounts.h"
#include "print/printforms.h"
#include "print/printquery.h"
#include "platform/sqldatabase.h"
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

// A file an earlier release printed from holds that release's saved query
// in the file itself: the open takes it for the program's and drops it
// without a word; a view under that name with another body is the file's
// own, named, and the file refused as it was.
TEST_F(PrintQueryTest, AQueryAnEarlierReleaseLeftInTheFileGoesAtTheOpenAndNoOtherView) {
  testrows::AddReturn("1099A", 1, 1, "0", {{"R_LNAME", "Adams"}});
  const PrintForm &f = *FindPrintForm("1099A");
  ASSERT_TRUE(AddReturns(f, 1, {{1, "0"}}));
  ASSERT_TRUE(PrepareTempPrint(f));
  // The earlier release made the same query in the file, over its table.
  const QString earlier = Text("SELECT sql FROM sqlite_temp_master WHERE name = 'TempPrint99A'")
                              .replace(QStringLiteral("FROM main."), QStringLiteral("FROM "));
  ASSERT_TRUE(earlier.startsWith("CREATE VIEW")) << earlier.toStdString();
  DBObj::Instance().CloseDB();
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  DBObj::SetProgramListRows(basedb::ProgramListRows());
  DBObj::SetLeftViews(EarlierQueries);
  const QByteArray whole = databaseBytes();
  const struct {
    const char *name;
    QString view;
    bool program;
  } cases[] = {
      {"as the last release made it", earlier, true},
      {"as a release made it before a void filler printed its mark alone",
       "CREATE VIEW \"TempPrint99A\" AS SELECT * FROM \"Print99A\" ORDER BY rowid", true},
      {"spelled otherwise", QString(earlier).replace("CREATE VIEW", "create   view"), true},
      {"another body under its name", QString(earlier).replace("ORDER BY rowid", "WHERE 0"), false},
      {"over another table", "CREATE VIEW TempPrint99A AS SELECT * FROM W2 ORDER BY rowid", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray planted = plantedInto(whole, {c.view});
    ASSERT_FALSE(planted.isEmpty());
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    if (c.program) {
      ASSERT_TRUE(d.OpenDB()) << "a file an earlier release printed from was refused";
      prompts_->verifyDone();
      EXPECT_EQ(Count("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'view'"), 0) << "the query stayed in the file";
      ASSERT_TRUE(PrepareTempPrint(f));
      EXPECT_EQ(Text("SELECT R_LNAME FROM TempPrint99A"), "Adams");
      d.CloseDB();
      continue;
    }
    prompts_->message(QStringLiteral("the view TempPrint99A is none of the program's"), prompt::No);
    EXPECT_FALSE(d.OpenDB());
    prompts_->verifyDone();
    EXPECT_EQ(databaseBytes(), planted) << "the refused file was written";
  }
  DBObj::SetLeftViews({});
  DBObj::SetProgramListRows({});
  DBObj::SetProgramSchema({});
  openDatabase();
}

TEST_F(PrintQueryTest, TheCountsLineCountsPayeesAndTheListedReturns) {
  for (int i = 1; i <= 12; ++i) AddPerson(1, i, QStringLiteral("123-45-%1").arg(6700 + i), "A", "B");
  EXPECT_EQ(PrintCountsCaption(1, 3, 2), "Total payees: 12     Filed: 5     Printed: 2");
  EXPECT_EQ(PrintCountsCaption(1, 0, 0), "Total payees: 12     Filed: 0     Printed: 0");
  EXPECT_EQ(PrintCountsCaption(2, 4, 1), "Total payees: 0     Filed: 0     Printed: 0") << "a payer without payees";
  EXPECT_EQ(PrintCountsCaption(1, 40000, 30000), "Total payees: 12     Filed: 70000     Printed: 30000");
}

}  // namespace

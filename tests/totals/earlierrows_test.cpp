// A file of an earlier version holds W-3 and 1096 rows its version built by
// a rule of its own of which returns are e-filed. The open rebuilds them
// once by today's (only a mark of Y is e-filed), what the user typed on
// them kept; a rebuild that fails leaves the file to the next open.
#include "totals/earlierrows.h"

#include "data/dbobj.h"
#include "totalsfixture.h"

namespace {

class EarlierRowsTest : public TotalsFixture {
 protected:
  void SetUp() override {
    TotalsFixture::SetUp();
    DBObj::SetEarlierFileUpkeep(totals::RebuildEveryPayersRows);
    // Seven W-2s and three 1099-MISCs marked as earlier versions and other
    // tools leave them: five and two not e-filed.
    int persId = 0;
    for (const char *mark : {"N", "", "0", "1", " Y", "Y", "y"})
      AddW2(1, ++persId, {{"EFILE", mark}, {"WAGES", "100"}});
    persId = 0;
    for (const char *mark : {"N", "0", "Y"}) AddReturn("1099MISC", 1, ++persId, {{"EFILE", mark}, {"RENTS", "10"}});
    // The rows the earlier rule built (only N not e-filed), a box typed on each.
    Put("W3", {{"COMPFEDID", 1}, {"FILING", "P"}, {"TOT_FORMS", 1}, {"WAGES", "100.00"}, {"CTRL_NO", "C-9"}});
    Put("W3", {{"COMPFEDID", 1}, {"FILING", "E"}, {"TOT_FORMS", 6}, {"WAGES", "600.00"}, {"BOX13", "note"}});
    Put("1096", {{"COMPFEDID", 1}, {"FILING", "P"}, {"1099MISC", "X"}, {"totCount", 1}, {"TotalAmt", "10.00"},
                 {"CHKFINAL", "X"}});
    Put("1096", {{"COMPFEDID", 1}, {"FILING", "E"}, {"1099MISC", "X"}, {"totCount", 2}, {"TotalAmt", "20.00"},
                 {"CHKFINAL", "X"}});
  }
  void TearDown() override {
    DBObj::SetEarlierFileUpkeep({});
    TotalsFixture::TearDown();
  }
  static QStringList Stored() {
    return Rows("SELECT FILING || ' ' || TOT_FORMS || ' ' || WAGES || ' ' || IFNULL(CTRL_NO, '') || ' ' || "
                "IFNULL(BOX13, '') FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING") +
           Rows("SELECT FILING || ' ' || totCount || ' ' || TotalAmt || ' ' || IFNULL(CHKFINAL, '') FROM [1096] WHERE "
                "COMPFEDID = 1 ORDER BY FILING");
  }
  static bool HoldsTheKeepersTable() { return Count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TypedHeld'") == 1; }
};

TEST_F(EarlierRowsTest, TheOpenRebuildsThemOnceByTodaysRuleKeepingWhatWasTyped) {
  const QStringList rebuilt = {"E 2 200.00  note", "P 5 500.00 C-9 ", "E 1 10.00 X", "P 2 20.00 X"};
  reopenAfter({QStringLiteral("DROP TABLE TypedHeld")});
  ASSERT_TRUE(db().IsOpen());
  EXPECT_TRUE(HoldsTheKeepersTable());
  EXPECT_EQ(Stored(), rebuilt);

  // Once: a file of this version is not rebuilt at its next open.
  Exec("UPDATE W3 SET TOT_FORMS = 9 WHERE FILING = 'P'");
  reopenAfter({});
  EXPECT_EQ(Stored().value(1), "P 9 500.00 C-9 ");
}

TEST_F(EarlierRowsTest, ARebuildThatFailsLeavesTheFileToTheNextOpen) {
  const QStringList before = Stored();
  DBObj::SetEarlierFileUpkeep([] {
    totals::RebuildEveryPayersRows();
    return false;
  });
  reopenAfter({QStringLiteral("DROP TABLE TypedHeld")});
  ASSERT_TRUE(db().IsOpen());
  EXPECT_FALSE(HoldsTheKeepersTable());
  EXPECT_EQ(Stored(), before) << "nothing of the rebuild is kept";

  DBObj::SetEarlierFileUpkeep(totals::RebuildEveryPayersRows);
  reopenAfter({});
  EXPECT_TRUE(HoldsTheKeepersTable());
  EXPECT_EQ(Stored().value(1), "P 5 500.00 C-9 ");
}

}  // namespace

// The W-3c of a payer and year made from its W-2c forms: totals against
// sums worked by hand, the payer's row renewed or removed, and a failed
// build that keeps the W-3c as it was.
#include "data/dbbatch.h"
#include "totals/w3cbuild.h"
#include "totalsfixture.h"

namespace {

// These tests put W-2c rows into the database, run the W-3c build in a batch of its own and
// compare the stored W3C rows, read back as text, with literals worked out by hand. AddW2C
// supplies the forms, Build runs and commits, and W3C reads the result for one payer and year. The
// forms have to be in place before Build, since a later change shows only after another build.
class W3CBuildTest : public TotalsFixture {
 protected:
  // A W-2c of payer 1: completed (YEAR 'X') unless told otherwise.
  static void AddW2C(int persId, const char *id, const char *year, QMap<QString, QVariant> columns) {
    // These four inserts replace any value the test gave under the same names; only YEAR is left
    // to the caller.
    columns.insert(QStringLiteral("COMPFEDID"), 1);
    columns.insert(QStringLiteral("PERSID"), persId);
    columns.insert(QStringLiteral("ID_CLIENT"), QLatin1String(id));
    columns.insert(QStringLiteral("YR_CORR"), QLatin1String(year));
    // The key's presence decides, not its value: a test passing an empty YEAR keeps it, and so
    // gets an uncompleted form.
    if (!columns.contains(QStringLiteral("YEAR"))) columns.insert(QStringLiteral("YEAR"), QStringLiteral("X"));
    Put(QStringLiteral("W2C"), columns);
  }
  static bool Build(int companyId, const QString &year) {
    DBBatch batch;
    totals::BuildW3C(batch, companyId, year);
    // A failure inside the build is seen here, as a commit that returns false.
    return batch.Commit();
  }
  static QString W3C(const QString &columns, const QString &year, int companyId = 1) {
    // Column names cannot be bound as parameters, so they are pasted into the text; payer and year
    // are bound. A missing row reads as an empty string, a row with two empty columns as "|".
    return Rows(QStringLiteral("SELECT %1 FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?").arg(columns),
                {companyId, year})
        .join(QStringLiteral("\n"));
  }
};

TEST_F(W3CBuildTest, TotalsAreTheCountedFormsSumsBoxByBox) {
  // Box 12: D and S (any case) are deferred compensation on line A and on
  // line D alike; EE is not; CC is box 12b.
  AddW2C(1, "1", "2014",
         {{"E_NAME", "First Co"}, {"E_CSZ", "Springfield, IL 62701"}, {"E_FEDIDNO", "12-3456781"},
          {"WAGES", "1000"}, {"CORR_WAGE", "1100.5"}, {"FEDTX_WH", "100"},
          {"CODE12A", "d"}, {"AMT12A", "200"}, {"CORR_CODE12A", "D"}, {"CORR_AMT12A", "250"},
          {"CODE12B", "cc"}, {"AMT12B", "30"}, {"CORR_CODE12B", "CC"}, {"CORR_AMT12B", "40"},
          {"CODE12D", "S"}, {"AMT12D", "50"}, {"CORR_CODE12D", "EE"}, {"CORR_AMT12D", "999"}});
  AddW2C(2, "1", "2014", {{"E_NAME", "Second Co"}, {"WAGES", "500"}, {"CODE12A", "s"}, {"AMT12A", "10"},
                          {"DEPENDENT", "5"}, {"CORR_DEPEND", "5"}});
  // The forms that must not count carry large amounts of their own, so a wrong total tells which
  // slipped in: with this void one, WAGES would be 9277.00 instead of 1500.00.
  AddW2C(2, "2", "2014", {{"WAGES", "7777"}, {"CODE12A", "D"}, {"AMT12A", "7777"}, {"VOID", "X"}});
  AddW2C(3, "1", "2014", {{"WAGES", "8888"}, {"CODE12A", "D"}, {"AMT12A", "8888"}, {"YEAR", ""}});
  AddW2C(3, "2", "2013", {{"WAGES", "9999"}});

  ASSERT_TRUE(Build(1, QStringLiteral("2014")));
  // No form here gives a contact, so "Pat Doe" has to come from outside the W-2c rows.
  EXPECT_EQ(W3C(QStringLiteral("FORMCOUNT, E_NAME, E_CSZ, E_FEDIDNO, CONTACT"), QStringLiteral("2014")),
            "2|First Co|Springfield, IL 62701|12-3456781|Pat Doe")
      << "void and uncompleted forms do not count; the first form's employer lines";
  // CODE1 reported is 200 + 50 from the first form and 10 from the second, 260.00; corrected is
  // 250.00, the 999 under EE being left out.
  const struct {
    const char *reported, *corrected, *expected;
  } boxes[] = {
      {"WAGES", "CORR_WAGE", "1500.00|1100.50"},
      {"FEDTX_WH", "CORR_FDTX", "100.00|0.00"},  // one side summed: the other shows 0.00
      {"SS_WAGES", "CORR_SSWG", "|"},            // nothing on either side: both empty
      {"DEP_CARE", "CORR_DEP", "5.00|5.00"},
      {"CODE1", "CORR_CODE1", "260.00|250.00"},
      {"HIRE_WAGE", "CORR_HIRE_WAGE", "30.00|40.00"},
      {"ADV_EIC", "CORR_EIC", "|"},
  };
  for (const auto &b : boxes)
    EXPECT_EQ(W3C(QStringLiteral("%1, %2").arg(QLatin1String(b.reported), QLatin1String(b.corrected)),
                  QStringLiteral("2014")),
              QLatin1String(b.expected))
        << b.reported;
  EXPECT_EQ(W3C(QStringLiteral("CHK941, NONEAPPLY, CHK943"), QStringLiteral("2014")), "X|X|")
      << "the payer's kind of payer and of employer";
  EXPECT_EQ(W3C(QStringLiteral("COUNT(*)"), QStringLiteral("2013")), "0") << "only the year built";
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TempW3C")), QStringList{"0"});
}

TEST_F(W3CBuildTest, ThePayersRowOfTheYearIsRenewedOrRemovedAndNoOtherRowChanges) {
  Put(QStringLiteral("W3C"), {{"COMPFEDID", 1}, {"YR_CORR", "2014"}, {"WAGES", "1.00"}, {"DESC1", "typed"}});
  // This row and the next each share just one half of the key, year or payer, with the row built,
  // so a statement matching on one half alone would change them.
  Put(QStringLiteral("W3C"), {{"COMPFEDID", 1}, {"YR_CORR", "2013"}, {"WAGES", "3.00"}});
  Put(QStringLiteral("W3C"), {{"COMPFEDID", 2}, {"YR_CORR", "2014"}, {"WAGES", "2.00"}});
  AddW2C(1, "1", "2014", {{"WAGES", "40"}});

  ASSERT_TRUE(Build(1, QStringLiteral("2014")));
  EXPECT_EQ(W3C(QStringLiteral("WAGES, DESC1, FORMCOUNT"), QStringLiteral("2014")), "40.00|typed|1")
      << "the summed boxes renewed, the typed ones kept";

  // The form stays in W2C but no longer counts, so the second build finds a row to remove and
  // nothing to sum.
  Exec(QStringLiteral("UPDATE W2C SET YEAR = ''"));
  ASSERT_TRUE(Build(1, QStringLiteral("2014")));
  EXPECT_EQ(W3C(QStringLiteral("COUNT(*)"), QStringLiteral("2014")), "0") << "no counted form: the row goes";
  EXPECT_EQ(W3C(QStringLiteral("WAGES"), QStringLiteral("2013")), "3.00");
  EXPECT_EQ(W3C(QStringLiteral("WAGES"), QStringLiteral("2014"), 2), "2.00");
}

TEST_F(W3CBuildTest, ABuildThatFailsKeepsTheW3CAsItWas) {
  Put(QStringLiteral("W3C"), {{"COMPFEDID", 1}, {"YR_CORR", "2014"}, {"WAGES", "1.00"}});
  AddW2C(1, "1", "2014", {{"WAGES", "40"}});
  const QStringList before = Rows(QStringLiteral("SELECT * FROM W3C"));
  // The trigger fires on UPDATE alone, so the W3C row put in above is needed for the build to
  // fail. ABORT undoes only the refused statement; earlier steps of the build are undone by the
  // batch.
  Exec(QStringLiteral("CREATE TRIGGER fail_w3c BEFORE UPDATE ON W3C BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_FALSE(Build(1, QStringLiteral("2014")));
  EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM W3C")), before);
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TempW3C")), QStringList{"0"});
}

}  // namespace

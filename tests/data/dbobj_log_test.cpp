/*
 * Runs statements that fail through the database object and reads back the rows they leave in
 * SQLErrors. Execute returns true when a statement fails, so the tests expect true for a rejected
 * statement and false for one that ran. The fixture opens the database before each test, and
 * rows() then reads the whole log in Entry order.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "data/statements.h"
#include "programfolder_fixture.h"

namespace {

// One row of the log: one slice of a failed statement, with partOf holding the entry of that
// statement's first slice.
struct LogRow {
  qint64 entry, partOf, sqlNum;
  int err;
  QString when, calledFrom, procedure, slice, error;
};

class SqlErrorLogTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
  }
  // A statement of exactly n characters that the engine rejects.
  static QString failing(int n) {
    // The opening text has 37 characters and the closing quote is one more, so n must be at least
    // 38; for 40, two letters fill the gap.
    QString s = "SELECT * FROM NoSuchTable WHERE x = '";
    s += QString(n - s.size() - 1, QLatin1Char('a'));
    s += "'";
    return s;
  }
  std::vector<LogRow> rows() {
    std::vector<LogRow> out;
    Recordset s;
    // Unlike Execute, OpenSnap returns true on success. The order by Entry lets the tests find a
    // row by its index.
    EXPECT_TRUE(db().OpenSnap(s, sql::Hold::Compared, "SELECT * FROM SQLErrors ORDER BY Entry"));
    for (; !s->eof(); s->moveNext())
      out.push_back({s->value("Entry").toLongLong(), s->value("PartOf").toLongLong(), s->value("SQLNum").toLongLong(),
                     s->value("Err").toInt(), s->text("When"), s->text("CalledFrom"), s->text("Procedure"),
                     s->text("strSQL"), s->text("Error")});
    db().CloseSnap(s);
    return out;
  }
};

TEST_F(SqlErrorLogTest, StatementsAreKeptInSlicesOf100) {
  const struct {
    int length;
    std::vector<int> slices;
  } cases[] = {{40, {40}}, {100, {100}}, {101, {100, 1}}, {250, {100, 100, 50}}};
  // The log is not cleared between cases, so entries run on: the cases start at 1, 2, 3 and 5, and
  // the 250 characters fill entries 5 to 7, each with PartOf 5.
  qint64 nextEntry = 1;
  for (const auto &c : cases) {
    const QString stmt = failing(c.length);
    ASSERT_EQ(stmt.size(), c.length);
    EXPECT_TRUE(db().Execute(stmt, "Update E_CSZ"));
    const auto all = rows();
    ASSERT_EQ(all.size(), size_t(nextEntry - 1 + qint64(c.slices.size())));
    QString joined;
    for (size_t i = 0; i < c.slices.size(); ++i) {
      const LogRow &r = all[size_t(nextEntry - 1) + i];
      EXPECT_EQ(r.entry, nextEntry + qint64(i));
      EXPECT_EQ(r.partOf, nextEntry);
      EXPECT_EQ(r.sqlNum, qint64(i) + 1);
      EXPECT_EQ(r.slice.size(), c.slices[i]);
      EXPECT_EQ(r.err, 3078);
      EXPECT_EQ(r.procedure, "Execute");
      EXPECT_EQ(r.calledFrom, "Update E_CSZ");
      EXPECT_EQ(r.when, QDate::currentDate().toString(Qt::ISODate));
      EXPECT_TRUE(r.error.isEmpty());
      joined += r.slice;
    }
    EXPECT_EQ(joined, stmt);
    nextEntry += qint64(c.slices.size());
  }
}

TEST_F(SqlErrorLogTest, BoundValuesNeverReachTheLog) {
  EXPECT_TRUE(db().Execute("UPDATE NoSuchTable SET SSN = ? WHERE Pwd = ?", "Save payee", {"123-45-6789", "s3cret"}));
  const auto all = rows();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].slice, "UPDATE NoSuchTable SET SSN = ? WHERE Pwd = ?");
}

TEST_F(SqlErrorLogTest, EntriesGoPastSixteenBits) {
  // 40000 lies above 32767, the largest signed sixteen-bit number, and the next failure must
  // continue from it.
  ASSERT_FALSE(db().Execute("INSERT INTO SQLErrors (\"When\", Entry, SQLNum, Err, PartOf) VALUES (?, ?, 1, 1, ?)",
                            "Seed", {QDate(2015, 1, 2), 40000, 40000}));
  EXPECT_TRUE(db().Execute("DELETE FROM NoSuchTable", "Clear"));
  const auto all = rows();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].entry, 40001);
  EXPECT_EQ(all[1].partOf, 40001);
}

TEST_F(SqlErrorLogTest, AnEmptyStatementAddsNoRow) {
  EXPECT_TRUE(db().Execute("", "Nothing"));
  EXPECT_TRUE(rows().empty());
}

TEST_F(SqlErrorLogTest, AMissingLogTableLosesOnlyTheLog) {
  // False here means the drop succeeded; the failure after it must still be reported and must not
  // bring the table back.
  ASSERT_FALSE(db().Execute("DROP TABLE SQLErrors", "Drop"));
  EXPECT_TRUE(db().Execute("DELETE FROM NoSuchTable", "Clear"));
  EXPECT_FALSE(db().TableExists("SQLErrors"));
}

}  // namespace

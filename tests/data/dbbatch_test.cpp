#include "data/dbbatch.h"

#include "data/columnscache.h"
#include "data/statements.h"
#include "programfolder_fixture.h"

namespace {

class DBBatchTest : public ProgramFolderTest {
 protected:
  qint64 Count(const char *text) { return db().GetDBHandle()->scalar(QString::fromLatin1(text)).toLongLong(); }
};

TEST_F(DBBatchTest, AFailureInsideANestedBatchUndoesEverythingAndIsLoggedAfterTheUndo) {
  openDatabase();
  {
    DBBatch outer;
    ASSERT_TRUE(outer.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'a', 'NY')", "outer"));
    {
      DBBatch inner;
      EXPECT_TRUE(inner.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('2', 'b', 'NY')", "inner"));
      EXPECT_FALSE(inner.Run("INSERT INTO NoSuchTable VALUES (1)", "inner step"));
      EXPECT_FALSE(inner.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('3', 'c', 'NY')", "inner"))
          << "nothing runs after a failure";
      EXPECT_FALSE(inner.Commit());
    }
    outer.Fail();
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SQLErrors WHERE CalledFrom = 'inner step'"), 1);
  EXPECT_EQ(db().GetDBHandle()->transactionDepth(), 0);

  DBBatch kept;
  ASSERT_TRUE(kept.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'a', 'NY')", "kept"));
  EXPECT_EQ(kept.RowsAffected(), 1);
  EXPECT_TRUE(kept.Commit());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 1);
}

// A joined batch adds no save point to the caller's transaction; its
// failure is the caller's to undo, and is logged once the caller's undo is
// over. Outside any transaction it is a batch of its own.
TEST_F(DBBatchTest, AJoinedBatchRunsInTheCallersTransaction) {
  openDatabase();
  {
    DBBatch outer;
    ASSERT_TRUE(outer.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'a', 'NY')", "outer"));
    {
      DBBatch joined(DBBatch::Nested::Joined);
      EXPECT_EQ(db().GetDBHandle()->transactionDepth(), 1);
      EXPECT_TRUE(joined.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('2', 'b', 'NY')", "joined"));
      EXPECT_FALSE(joined.Run("INSERT INTO NoSuchTable VALUES (1)", "joined step"));
      EXPECT_FALSE(joined.Commit());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 2) << "the caller undoes a joined batch";
    outer.Fail();
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SQLErrors WHERE CalledFrom = 'joined step'"), 1);

  {
    DBBatch alone(DBBatch::Nested::Joined);
    EXPECT_EQ(db().GetDBHandle()->transactionDepth(), 1);
    ASSERT_TRUE(alone.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'a', 'NY')", "alone"));
    EXPECT_FALSE(alone.Run("INSERT INTO NoSuchTable VALUES (1)", "alone step"));
    EXPECT_FALSE(alone.Commit());
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 0) << "alone, a failed batch undoes itself";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SQLErrors WHERE CalledFrom = 'alone step'"), 1);
  EXPECT_EQ(db().GetDBHandle()->transactionDepth(), 0);
}

}  // namespace

namespace {

// A run reads a table's columns once; the next run sees a column added
// between the two.
TEST_F(DBBatchTest, ColumnsAreReadOncePerRunAndAfreshAfterIt) {
  openDatabase();
  sql::Database &d = *db().GetDBHandle();
  d.exec("CREATE TABLE RunScratch (A TEXT)");
  const auto names = [] {
    QStringList out;
    for (const sql::ColumnDef &c : dbcolumns::Of(QStringLiteral("runscratch"))) out << c.name;
    return out;
  };
  {
    dbcolumns::RunScope run;
    EXPECT_EQ(names(), QStringList{"A"});
    d.exec("ALTER TABLE RunScratch ADD COLUMN B TEXT");
    {
      dbcolumns::RunScope nested;
    }
    EXPECT_EQ(names(), QStringList{"A"}) << "kept while the outer run lives";
  }
  EXPECT_EQ(names(), (QStringList{"A", "B"}));
  EXPECT_THROW(dbcolumns::Of(QStringLiteral("NoSuchTable")), sql::Error);
}

}  // namespace

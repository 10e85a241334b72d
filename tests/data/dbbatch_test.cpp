#include "data/dbbatch.h"

#include "data/rowswrite.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "data/appinfo.h"
#include "data/columnscache.h"
#include "data/savefailure.h"
#include "data/statements.h"
#include "platform/transaction.h"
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

namespace {

// Another connection to the file holds its write lock for `holdMs` (a
// shell's BEGIN IMMEDIATE), on a thread of its own.
class HeldLock {
 public:
  HeldLock(const QString &path, int holdMs) {
    thread_ = std::thread([this, path, holdMs] {
      auto other = sql::Database::open(path, appinfo::DatabasePassword());
      {
        sql::Transaction tx(*other);
        held_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      }
      other->close();
    });
    while (!held_) std::this_thread::yield();
  }
  ~HeldLock() { thread_.join(); }

 private:
  std::atomic<bool> held_{false};
  std::thread thread_;
};

// A unit waits for a lock another connection holds a moment; one held past
// the wait fails at its beginning, said as the lock, where it once read
// "please try again" alone.
TEST_F(DBBatchTest, AUnitWaitsForALockAndAFailedOneNamesItsCause) {
  openDatabase();
  {
    const HeldLock lock(databasePath(), 300);
    DBBatch unit;
    EXPECT_FALSE(unit.FailedToBegin()) << "a lock let go within the wait is waited for";
    EXPECT_TRUE(unit.Run("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'a', 'NY')", "waited"));
    EXPECT_TRUE(unit.Commit());
  }
  {
    // Held past the connections' wait of two seconds.
    const HeldLock lock(databasePath(), 3500);
    DBBatch unit;
    EXPECT_TRUE(unit.FailedToBegin());
    EXPECT_FALSE(unit.Commit());
    EXPECT_EQ(SaveFailure("The import stopped while beginning").text(),
              "The import stopped while beginning: the database file stayed locked by another program or "
              "connection. Nothing was changed; please try again.");
  }
  {
    DBBatch unit;
    EXPECT_FALSE(unit.Run("INSERT INTO NoSuchTable VALUES (1)", "failing"));
    EXPECT_FALSE(unit.Commit());
    EXPECT_EQ(SaveFailure("The payer could not be saved").text(),
              "The payer could not be saved. Nothing was changed; please try again.")
        << "the lock told of an earlier unit is not this one's";
  }
  {
    // A table the program's own cursor still reads cannot be dropped: that
    // is no other program's lock, and not told as one.
    DBBatch unit;
    ASSERT_TRUE(unit.Run("CREATE TABLE read_on (x)", "made"));
    ASSERT_TRUE(unit.Run("INSERT INTO read_on (x) VALUES (1), (2)", "made"));
    {
      auto c = db().GetDBHandle()->forwardQuery("SELECT x FROM read_on");
      ASSERT_FALSE(c->eof());
      EXPECT_FALSE(unit.Run("DROP TABLE read_on", "dropped"));
    }
    EXPECT_FALSE(unit.Commit());
    EXPECT_EQ(SaveFailure("The import stopped while posting the returns").text(),
              "The import stopped while posting the returns: a table it had to change was still being read by the "
              "program itself. Nothing was changed; please try again.");
  }
  DBBatch kept;
  EXPECT_TRUE(kept.Commit());
  EXPECT_EQ(SaveFailure("The payer could not be saved").text(),
            "The payer could not be saved. Nothing was changed; please try again.");
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT COUNT(*) FROM StateID").toInt(), 1);
}

// Rows rewritten by their rowids while another statement of the
// connection is still reading (a forward cursor over a work table, as an
// import's post holds one over its spilled rows): every write takes, the
// first a run makes and each after it, where the engine refuses to name
// again a function it named before while a statement is active.
TEST_F(DBBatchTest, RowsWrittenByRowidWhileAnotherStatementReads) {
  openDatabase();
  {
    DBBatch add;
    for (const char *state : {"NY", "TX", "IL"})
      ASSERT_TRUE(add.Run(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'a', '%1')")
                              .arg(QLatin1String(state)),
                          "add"));
    ASSERT_TRUE(add.Commit());
  }
  std::vector<qint64> rowids;
  for (auto c = db().Connection().forwardQuery("SELECT rowid FROM StateID ORDER BY rowid"); !c->eof(); c->moveNext())
    rowids.push_back(c->value(0).toLongLong());
  ASSERT_EQ(rowids.size(), 3u);
  const auto write = [&](const QByteArray &name) {
    DBBatch batch;
    const bool ok = WriteRowsByRowid(
        batch, QStringLiteral("StateID"), QStringLiteral("CompName = ?1"), 1, rowids.size(),
        [&](std::size_t row) { return rowids[row]; },
        [&](std::size_t, int) { return std::pair{QByteArrayView(name), false}; }, QStringLiteral("rename"));
    return ok && batch.Commit();
  };
  ASSERT_TRUE(write("before")) << "the functions named with no statement reading";
  auto reading = db().Connection().forwardQuery("SELECT State FROM StateID ORDER BY rowid");
  ASSERT_FALSE(reading->eof());
  EXPECT_TRUE(write("while read")) << "a write while the cursor stands on its first row";
  EXPECT_TRUE(write("again")) << "and another after it";
  reading.reset();
  EXPECT_EQ(db().Connection().scalar("SELECT group_concat(CompName) FROM StateID").toString(), "again,again,again");
}

}  // namespace

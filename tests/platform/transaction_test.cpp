#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/sqldatabase.h"
#include "platform/transaction.h"

namespace {

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath("t.db");
    db = sql::Database::create(path, "k");
    db->exec("CREATE TABLE t (v INTEGER)");
  }
  int count() { return db->scalar("SELECT count(*) FROM t").toInt(); }

  QTemporaryDir dir;
  QString path;
  std::unique_ptr<sql::Database> db;
};

TEST_F(TransactionTest, UncommittedWorkIsUndone) {
  {
    sql::Transaction tx(*db);
    for (int i = 0; i < 5; ++i) db->exec("INSERT INTO t VALUES (?)", {i});
  }
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(db->transactionDepth(), 0);
}

TEST_F(TransactionTest, PagesWrittenOutOfTheCacheAreStillUndone) {
  {
    sql::Transaction tx(*db);
    for (int i = 0; i < 2000; ++i) {
      db->exec("INSERT INTO t VALUES (?)", {i});
      if (i % 500 == 0) db->flushCache();
    }
    EXPECT_EQ(count(), 2000);
  }
  EXPECT_EQ(count(), 0);
  db->close();
  db = sql::Database::open(path, "k");
  EXPECT_EQ(count(), 0);
}

TEST_F(TransactionTest, CommittedWorkSurvivesReopening) {
  {
    sql::Transaction tx(*db);
    db->exec("INSERT INTO t VALUES (1)");
    tx.commit();
  }
  db->close();
  db = sql::Database::open(path, "k");
  EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, InnerScopesJoinTheOuterOne) {
  {
    sql::Transaction outer(*db);
    db->exec("INSERT INTO t VALUES (1)");
    {
      sql::Transaction inner(*db);
      db->exec("INSERT INTO t VALUES (2)");
      inner.commit();
    }
    {
      sql::Transaction failed(*db);
      db->exec("INSERT INTO t VALUES (3)");
    }
    EXPECT_EQ(count(), 2) << "the failed inner scope is undone, the committed one kept";
    EXPECT_EQ(db->transactionDepth(), 1);
  }
  EXPECT_EQ(count(), 0) << "nothing reaches the file until the outermost commits";
}

// A pass's page cache is its own size while it runs and the connection's
// again after, also when the pass ends by an exception.
TEST_F(TransactionTest, PageCacheScopeSetsTheSizeBack) {
  const qint64 before = db->scalar("PRAGMA cache_size").toLongLong();
  ASSERT_NE(before, -2048);
  {
    sql::PageCacheScope small(*db, 2048);
    EXPECT_EQ(db->scalar("PRAGMA cache_size").toLongLong(), -2048);
  }
  EXPECT_EQ(db->scalar("PRAGMA cache_size").toLongLong(), before);
  try {
    sql::Transaction tx(*db);
    sql::PageCacheScope small(*db, 2048);
    db->exec("INSERT INTO t VALUES (1)");
    db->exec("INSERT INTO no_such_table VALUES (1)");
  } catch (const sql::Error &) {
  }
  EXPECT_EQ(db->scalar("PRAGMA cache_size").toLongLong(), before);
  EXPECT_EQ(count(), 0);
}

// The process' resident memory in MB.
double ResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// A pass in a smaller cache gives back what the pages let go took, also
// where the heap holds other things above them: the pass's own room is
// not taken beside them.
TEST_F(TransactionTest, PageCacheScopeGivesBackThePagesItLetsGo) {
  db->exec("CREATE TABLE b (v BLOB)");
  db->exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 6000) "
           "INSERT INTO b SELECT randomblob(3000) FROM k");
  sql::PageCacheScope large(*db, 65536);
  ASSERT_EQ(db->scalar("SELECT count(*) FROM b WHERE length(v) = 3000").toInt(), 6000);
  // Live above the pages in the heap, so their room is not at its end.
  std::vector<std::unique_ptr<char[]>> above;
  for (int i = 0; i < 64; ++i) {
    above.push_back(std::make_unique<char[]>(64));
    above.back()[0] = char(i);
  }
  const double full = ResidentMb();
  {
    sql::PageCacheScope small(*db, 1024);
    EXPECT_LT(ResidentMb(), full - 12) << "the 20 MB of pages let go stay resident";
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <QTemporaryDir>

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

}  // namespace

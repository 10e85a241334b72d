/*
 * Checks that a BulkJournalScope moves a database from its write-ahead log to a truncating
 * rollback journal for one bulk pass, and back once the scope ends. Where another connection holds
 * a read, or a transaction is already open, the scope must report itself inactive. The rows are
 * counted afterwards to show that the pass was kept or undone whole.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "platform/bulkjournal.h"
#include "platform/sqlcursor.h"
#include "platform/transaction.h"

namespace {

const QByteArray kKey = "test1234";

QString modeOf(sql::Database &db) { return db.scalar("PRAGMA journal_mode").toString().toLower(); }

TEST(BulkJournalTest, APassWritesThroughTheJournalAndTheFileKeepsItsLogAfter) {
  QTemporaryDir dir;
  const QString path = dir.filePath("w.db");
  auto db = sql::Database::create(path, kKey);
  db->exec("CREATE TABLE t (id INTEGER, name TEXT)");
  ASSERT_EQ(modeOf(*db), "wal");
  {
    const sql::BulkJournalScope journal(*db);
    EXPECT_TRUE(journal.active());
    EXPECT_EQ(modeOf(*db), "truncate");
    // Declared after the scope, so it is destroyed first: SQLite cannot switch into or out of WAL
    // while a transaction is open.
    sql::Transaction tx(*db);
    for (int i = 0; i < 2000; ++i) db->exec("INSERT INTO t VALUES (?, ?)", {i, QString(300, 'x')});
    db->flushCache();
    tx.commit();
  }
  EXPECT_EQ(modeOf(*db), "wal");
  EXPECT_FALSE(QFile::exists(path + "-journal")) << "no journal file is left beside the file";
  {
    // A pass undone leaves what was there.
    const sql::BulkJournalScope journal(*db);
    // Never committed, so the delete is undone when the block ends, and the 2000 rows counted
    // after reopening prove it.
    sql::Transaction tx(*db);
    db->exec("DELETE FROM t");
    db->flushCache();
  }
  db->close();
  auto again = sql::Database::open(path, kKey);
  EXPECT_EQ(again->scalar("SELECT count(*) FROM t").toInt(), 2000);
  EXPECT_EQ(again->integrityCheck(), "ok");
}

TEST(BulkJournalTest, WhileAnotherConnectionReadsThePassKeepsTheLog) {
  QTemporaryDir dir;
  const QString path = dir.filePath("w.db");
  auto db = sql::Database::create(path, kKey);
  db->exec("CREATE TABLE t (id INTEGER)");
  db->exec("INSERT INTO t VALUES (1)");
  auto reader = sql::Database::open(path, kKey);
  auto rows = reader->forwardQuery("SELECT id FROM t");  // holds a read
  ASSERT_FALSE(rows->eof());
  {
    const sql::BulkJournalScope journal(*db);
    EXPECT_FALSE(journal.active());
    EXPECT_EQ(modeOf(*db), "wal");
    sql::Transaction tx(*db);
    db->exec("INSERT INTO t VALUES (2)");
    tx.commit();
  }
  rows.reset();
  EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 2);
  // Inside a transaction nothing changes either.
  sql::Transaction tx(*db);
  const sql::BulkJournalScope inside(*db);
  EXPECT_FALSE(inside.active());
}

}  // namespace

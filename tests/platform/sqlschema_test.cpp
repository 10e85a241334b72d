/*
 * Exercises how sql::Database changes the shape of existing tables: a column redefined, a column
 * added, a table made like another, and an attribute number kept for a table. Every test gets a
 * new database file in a temporary folder, where SetUp puts one table with a two-column key, an
 * index, a view and two rows; the names and counts expected later rest on these. Failures are
 * compared as error numbers through errorOf, and results are mostly read back with plain SQL, so a
 * test doesn't take the changing call's word for it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include <sqlite3.h>

#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "tableattributes.h"

namespace {

const QByteArray kKey = "test1234";

// Gives 0 when fn throws nothing, so expecting a particular error also fails if the call succeeds.
// Exceptions other than sql::Error pass through to gtest.
int errorOf(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const sql::Error &e) {
    return e.number();
  }
  return 0;
}

class SqlSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here leaves SetUp, and gtest then skips the test body, so no test goes on
    // with a null db.
    ASSERT_TRUE(dir.isValid());
    db = sql::Database::create(dir.filePath("s.db"), kKey);
    // A table named like one of its columns, a name that needs quotes, a
    // comment and a key: what the rebuild must carry over unharmed.
    db->exec("CREATE TABLE \"StateID\" (\n"
             "  \"Comp_ID\" TEXT(10) COLLATE NOCASE NOT NULL, -- the payer, (a comment)\n"
             "  \"StateID\" TEXT(8) COLLATE NOCASE DEFAULT 'x,y',\n"
             "  \"941-CHKBX\" TEXT(1) COLLATE NOCASE,\n"
             "  Amount DOUBLE,\n"
             "  CONSTRAINT \"PrimaryKey\" PRIMARY KEY (\"Comp_ID\", \"StateID\")\n"
             ")");
    db->exec("CREATE INDEX \"StateID.Amount\" ON \"StateID\" (Amount)");
    db->exec("CREATE VIEW v AS SELECT Comp_ID, StateID FROM StateID");
    db->exec("INSERT INTO StateID VALUES ('1', 'CA-1', 'X', 10.5)");
    // Stored in lower case: a later search for 'NY-2' finds this row only while the column keeps
    // COLLATE NOCASE.
    db->exec("INSERT INTO StateID VALUES ('2', 'ny-2', '', 3)");
  }
  // An unknown name gives an empty definition, not a failure. A check that a field is empty
  // therefore needs a partner on a filled one, such as size 20.
  sql::ColumnDef column(const QString &table, const QString &name) {
    for (const auto &c : db->columns(table))
      if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return {};
  }

  // Must stay declared before db: members are destroyed in reverse order, so the database object
  // goes before its folder is removed.
  QTemporaryDir dir;
  std::unique_ptr<sql::Database> db;
};

TEST_F(SqlSchemaTest, ANewColumnDefinitionKeepsRowsKeysIndexesAndTheOtherColumns) {
  // Table and column are both named in another case than they were created with; the stored
  // spelling must win. The size goes from 8 to 20 and the default 'x,y' is dropped.
  db->replaceColumnDefinition("stateid", {"STATEID", sql::ColumnType::Text, 20, {}, false, true});

  QStringList names;
  for (const auto &c : db->columns("StateID")) names << c.name;
  EXPECT_EQ(names, QStringList({"Comp_ID", "StateID", "941-CHKBX", "Amount"})) << "order and spelling kept";
  EXPECT_EQ(column("StateID", "StateID").size, 20);
  EXPECT_TRUE(column("StateID", "StateID").defaultValue.isEmpty()) << "the new definition replaces the old";
  EXPECT_TRUE(column("StateID", "Comp_ID").required);
  // Also shows that the rebuild leaves no helper table in the list.
  EXPECT_EQ(db->tableNames(), QStringList({"StateID"}));

  EXPECT_EQ(db->scalar("SELECT count(*) FROM StateID").toInt(), 2);
  EXPECT_EQ(db->scalar("SELECT Amount FROM StateID WHERE StateID = 'CA-1'").toDouble(), 10.5);
  EXPECT_EQ(db->scalar("SELECT \"941-CHKBX\" FROM StateID WHERE Comp_ID = '1'").toString(), "X");
  EXPECT_EQ(db->scalar("SELECT Comp_ID FROM StateID WHERE StateID = 'NY-2'").toString(), "2")
      << "the column still compares without regard to case";
  // Repeats both key values of the first row; Comp_ID '1' with another StateID would be accepted.
  EXPECT_EQ(errorOf([&] { db->exec("INSERT INTO StateID (Comp_ID, StateID) VALUES ('1', 'CA-1')"); }),
            sql::err::DuplicateKey)
      << "the key survives";
  EXPECT_EQ(db->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'StateID.Amount'").toInt(), 1);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM v").toInt(), 2) << "saved queries still read the table";
}

TEST_F(SqlSchemaTest, AFailedRebuildChangesNothing) {
  db->exec("INSERT INTO StateID (Comp_ID, StateID, Amount) VALUES ('3', 'TX', NULL)");
  // The stored CREATE text includes the comment and quoting, so comparing it catches even a change
  // that the columns list would not show.
  const QString before = db->scalar("SELECT sql FROM sqlite_master WHERE name = 'StateID'").toString();
  // Amount made required while a row holds none: the copy into the rebuilt table fails.
  EXPECT_EQ(errorOf([&] { db->replaceColumnDefinition("StateID", {"Amount", sql::ColumnType::Double, 8, {}, true, true}); }),
            sql::err::RequiredValue);
  EXPECT_EQ(db->scalar("SELECT sql FROM sqlite_master WHERE name = 'StateID'").toString(), before);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM StateID").toInt(), 3);
  EXPECT_EQ(db->tableNames(), QStringList({"StateID"}));
}

TEST_F(SqlSchemaTest, MissingTablesAndColumnsAreItemsNotFound) {
  const sql::ColumnDef c{"X", sql::ColumnType::Text, 5, {}, false, true};
  EXPECT_EQ(errorOf([&] { db->replaceColumnDefinition("Nothing", c); }), sql::err::ItemNotFound);
  // The table exists here and only column X is absent, unlike the call above.
  EXPECT_EQ(errorOf([&] { db->replaceColumnDefinition("StateID", c); }), sql::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { db->replaceColumnDefinition("StateID", {"PrimaryKey", sql::ColumnType::Text, 5, {}, false, true}); }),
            sql::err::ItemNotFound)
      << "a table constraint is no column";
  EXPECT_EQ(errorOf([&] { db->addColumn("Nothing", c); }), sql::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { db->setTableAttributes("Nothing", 2); }), sql::err::ItemNotFound);
}

TEST_F(SqlSchemaTest, ATableMadeLikeAnotherKeepsItsColumnsButTheLeftOut) {
  db->exec("CREATE TABLE Totals (\"Key\" INTEGER NOT NULL, \"941-CHKBX\" TEXT(1) COLLATE NOCASE DEFAULT '', "
           "Amount TEXT(20) COLLATE NOCASE DEFAULT '', Filing TEXT(1))");
  db->exec("CREATE INDEX Totals_Key ON Totals (\"Key\")");
  db->exec("INSERT INTO Totals (\"Key\") VALUES (1)");
  db->createTableLike("WorkTotals", "totals", {"FILING"});

  QStringList names;
  for (const auto &c : db->columns("WorkTotals")) names << c.name;
  EXPECT_EQ(names, QStringList({"Key", "941-CHKBX", "Amount"}));
  for (const char *name : {"Key", "941-CHKBX", "Amount"}) {
    const sql::ColumnDef copy = column("WorkTotals", name), source = column("Totals", name);
    EXPECT_EQ(copy.type, source.type) << name;
    EXPECT_EQ(copy.size, source.size) << name;
    EXPECT_EQ(copy.defaultValue, source.defaultValue) << name;
    EXPECT_EQ(copy.required, source.required) << name;
  }
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM WorkTotals").toInt(), 0) << "no rows come with it";
  // For an index, tbl_name holds the table it belongs to, so this would find a copied index under
  // any name.
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM sqlite_master WHERE tbl_name = 'WorkTotals' AND type = 'index'").toInt(), 0);
  db->exec("INSERT INTO WorkTotals (\"Key\") VALUES (2)");
  // quote() gives NULL for a null and '' for empty text, which toString() alone would not tell
  // apart.
  EXPECT_EQ(db->scalar("SELECT quote(Amount) FROM WorkTotals").toString(), "''") << "the defaults hold";
  // SQLite reads a double-quoted name that matches no column as a string; that string is not
  // empty, so the count would be 0, not 1.
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM WorkTotals WHERE \"941-chkbx\" = ''").toInt(), 1);

  EXPECT_EQ(errorOf([&] { db->createTableLike("Other", "Nothing"); }), sql::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { db->createTableLike("Other", "Totals", {"NoSuchColumn"}); }), sql::err::ItemNotFound);
  // Neither failed call may leave a table behind.
  EXPECT_FALSE(db->hasTable("Other"));
}

TEST_F(SqlSchemaTest, AddedColumnsGiveOldRowsTheirDefault) {
  db->addColumn("StateID", {"Flag", sql::ColumnType::Text, 2, "-1", false, true});
  EXPECT_EQ(db->scalar("SELECT Flag FROM StateID WHERE Comp_ID = '1'").toString(), "-1");
  EXPECT_EQ(column("StateID", "flag").size, 2);
}

TEST_F(SqlSchemaTest, TableAttributesAreKeptOutOfTheTableList) {
  // A table never marked reads as 0, the same as one set back to 0.
  EXPECT_EQ(TableAttributes(*db, "StateID"), 0);
  db->setTableAttributes("stateid", 2);
  db->setTableAttributes("StateID", 2);
  EXPECT_EQ(TableAttributes(*db, "StateID"), 2);
  db->setTableAttributes("StateID", 0);
  EXPECT_EQ(TableAttributes(*db, "STATEID"), 0);
  EXPECT_EQ(db->tableNames(), QStringList({"StateID"}));
  // A mark already as asked is not written again: a start that finds every
  // table marked so writes nothing.
  const auto written = [&] { return sqlite3_total_changes(sql::Engine::handle(*db)); };
  // sqlite3_total_changes counts rows changed since the connection opened, set-up included, so
  // only the difference matters.
  const int before = written();
  db->setTableAttributes("stateid", 0);
  EXPECT_EQ(written(), before);
  db->setTableAttributes("StateID", 2);
  // Going from 0 to 2 may change one row only; a separate DELETE and INSERT would count as two.
  EXPECT_EQ(written(), before + 1);
}

}  // namespace

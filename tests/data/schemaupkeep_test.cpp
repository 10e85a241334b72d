/*
 * Each test puts a database file into a known state, runs the upgrade functions of Globals,
 * CreateY14W2C or the open itself on it, and reads the outcome back through column definitions,
 * scalar queries and the statements in sqlite_master. OlderSchemaTest swaps the fixture's file for
 * a handwritten old schema, while BaseSchemaTest keeps the one the fixture supplies. Files are
 * built or altered through a direct sql::Database handle while the program's own connection is
 * closed, and checked through db() after openDatabase. Repeated runs are judged by comparing the
 * schema text before and after, so a change in spelling or order counts as well.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "data/schemaupkeep.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "programfolder_fixture.h"
#include "work/records.h"

namespace {

// A database file of an older release: narrow columns not yet upgraded,
// a LogFile without its flags, rows in every table.
class OlderSchemaTest : public ProgramFolderTest {
 protected:
  // The base SetUp must run first, since the removal below asserts that it left a file to replace.
  // The new file is closed before openDatabase, so the program meets it as it would a file already
  // on disk.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(QFile::remove(databasePath()));
    auto f = sql::Database::create(databasePath(), appinfo::DatabasePassword());
    // The tables stand at different stages on purpose. W2 and PrintW2 have a fourth line of 10
    // characters and no B column, W2G already has all seven B columns, and PrintW2G has none and
    // holds Box14 as a DOUBLE. SQLErrors is there so that a test can tell whether an upgrade
    // logged a failure.
    f->execScript(R"(
      CREATE TABLE "SQLErrors" ("When" DATETIME NOT NULL, "Entry" INTEGER NOT NULL, "CalledFrom" TEXT(50),
        "SQLNum" INTEGER NOT NULL, "strSQL" TEXT(100), "Procedure" TEXT(50), "Err" INTEGER NOT NULL,
        "Error" TEXT(100), "PartOf" INTEGER NOT NULL, CONSTRAINT "PrimaryKey" PRIMARY KEY ("Entry", "PartOf"));
      CREATE TABLE "W2" ("COMPFEDID" INTEGER NOT NULL, "PERSID" INTEGER NOT NULL, "OTH_LN3" TEXT(20) COLLATE NOCASE,
        "Oth_Ln4" TEXT(10) COLLATE NOCASE, "WAGES" TEXT(15) COLLATE NOCASE,
        CONSTRAINT "PrimaryKey" PRIMARY KEY ("COMPFEDID", "PERSID"));
      CREATE INDEX "W2.WAGES" ON "W2" ("WAGES");
      INSERT INTO W2 VALUES (1, 1, 'third', 'fourth line', '100.00');
      INSERT INTO W2 VALUES (1, 2, NULL, NULL, '5.00');
      CREATE TABLE "PrintW2" ("EE_SSN" TEXT(11) COLLATE NOCASE, "OTH_LN4" TEXT(10) COLLATE NOCASE);
      INSERT INTO PrintW2 VALUES ('123-45-6789', 'print line');
      CREATE TABLE "W2G" ("ID" INTEGER, "Box1" TEXT(13) COLLATE NOCASE, "Box2" TEXT(13), "Box7" TEXT(13),
        "Box14" TEXT(13), "Box15" TEXT(13), "Box16" TEXT(13), "Box17" TEXT(13),
        "BOX1B" TEXT(8), "Box2B" TEXT(8), "Box7B" TEXT(8), "Box14B" TEXT(8), "Box15B" TEXT(8),
        "Box16B" TEXT(8), "Box17B" TEXT(8));
      INSERT INTO W2G (ID, Box1) VALUES (1, '1234.56');
      CREATE TABLE "PrintW2G" ("ID" INTEGER, "Box1" TEXT(8) COLLATE NOCASE, "Box2" TEXT(8), "Box7" TEXT(8),
        "Box14" DOUBLE, "Box15" TEXT(8), "Box16" TEXT(8), "Box17" TEXT(8));
      INSERT INTO PrintW2G VALUES (7, '1.00', '2.00', '7.00', 14.5, '15', '16', '17');
      CREATE TABLE "LogFile" ("ComputerName" TEXT(50) COLLATE NOCASE);
    )");
    f->close();
    openDatabase();
  }
  sql::Database &handle() { return *db().GetDBHandle(); }
  // Names are compared with their letter case, unlike in SQL: asking for OTH_LN4 in W2 would not
  // find Oth_Ln4. A missing column fails the test but still returns an empty definition, so the
  // remaining checks run.
  sql::ColumnDef column(const QString &table, const QString &name) {
    for (const auto &c : handle().columns(table))
      if (c.name == name) return c;
    ADD_FAILURE() << "no column " << name.toStdString() << " in " << table.toStdString();
    return {};
  }
  // Ordering by name makes two snapshots comparable whatever order the entries were created in.
  QString schemaText() {
    QStringList all;
    auto c = handle().query(sql::Hold::Compared, "SELECT sql FROM sqlite_master ORDER BY name");
    for (; !c->eof(); c->moveNext()) all << c->text("sql");
    return all.join('\n');
  }
  QVariant value(const QString &sql) { return handle().scalar(sql); }
};

TEST_F(OlderSchemaTest, ColumnsAreWidenedOnceAndEveryValueIsKept) {
  Globals::UpgradeW2OtherLine();
  Globals::UpgradeW2GBoxes();

  // W2: the new column under the old name, the former one as its probe.
  EXPECT_EQ(column("W2", "Oth_Ln4").size, 16) << "the column keeps its spelling";
  EXPECT_EQ(column("W2", "OTH_LN4B").size, 10);
  EXPECT_EQ(value("SELECT OTH_LN4 FROM W2 WHERE PERSID = 1").toString(), "fourth line");
  EXPECT_EQ(value("SELECT OTH_LN4B FROM W2 WHERE PERSID = 1").toString(), "fourth line");
  // A null has to stay null through the copy and not turn into an empty text.
  EXPECT_TRUE(value("SELECT OTH_LN4 FROM W2 WHERE PERSID = 2").isNull());
  EXPECT_EQ(value("SELECT count(*) FROM W2").toInt(), 2);
  EXPECT_EQ(value("SELECT OTH_LN3 FROM W2 WHERE PERSID = 1").toString(), "third");
  {
    // The pair 1, 1 is already stored, so the insert is refused as a duplicate only if the primary
    // key outlived the widening. The block ends the writer before the next reads.
    const sql::Database::Declaration insert(QStringLiteral("a probe of the key"), {QStringLiteral("INSERT W2")});
    const sql::Database::Writer probe(insert);  // the key tried by an insert, which it refuses
    EXPECT_EQ(db().Exec("INSERT INTO W2 (COMPFEDID, PERSID) VALUES (1, 1)"), sql::err::DuplicateKey)
        << "the key survives";
  }
  // The index is on a column the upgrade does not widen; it would be lost if the table were
  // dropped and made again without it.
  EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'W2.WAGES'").toInt(), 1);
  EXPECT_EQ(column("PrintW2", "OTH_LN4").size, 16);
  EXPECT_EQ(value("SELECT OTH_LN4B FROM PrintW2").toString(), "print line");

  // W2G was upgraded before (BOX1B in other letter case counts); PrintW2G was not.
  EXPECT_EQ(column("W2G", "Box1").size, 13);
  EXPECT_EQ(value("SELECT Box1 FROM W2G").toString(), "1234.56");
  for (const char *box : {"Box1", "Box2", "Box7", "Box14", "Box15", "Box16", "Box17"}) {
    EXPECT_EQ(column("PrintW2G", box).size, 13) << box;
    EXPECT_EQ(column("PrintW2G", box).type, sql::ColumnType::Text) << box;
  }
  EXPECT_EQ(column("PrintW2G", "Box14B").type, sql::ColumnType::Double) << "the former column keeps its type";
  // The number 14.5 moved from a DOUBLE column into a text one and must read the same there.
  EXPECT_EQ(value("SELECT Box14 FROM PrintW2G").toString(), "14.5");
  EXPECT_EQ(value("SELECT Box17B FROM PrintW2G").toString(), "17");

  // Taken after the first pass, so the comparison below sees the second pass alone. The count of
  // SQLErrors covers both.
  const QString once = schemaText();
  Globals::UpgradeW2OtherLine();
  Globals::UpgradeW2GBoxes();
  EXPECT_EQ(schemaText(), once) << "a second activation changes nothing";
  EXPECT_EQ(value("SELECT count(*) FROM SQLErrors").toInt(), 0);
}

TEST_F(OlderSchemaTest, MissingTablesEndAPassQuietly) {
  {
    // Held for the drop of W2G alone; the block ends it before the upgrades run.
    const work::Records::Arranging arranging;
    // Execute gives false when the statement went through, hence the inverted assertion on setup
    // statements here and below.
    ASSERT_FALSE(db().Execute("DROP TABLE W2G", "Setup"));
  }
  ASSERT_FALSE(db().Execute("DROP TABLE PrintW2", "Setup"));
  const QString printW2G = value("SELECT sql FROM sqlite_master WHERE name = 'PrintW2G'").toString();
  Globals::UpgradeW2GBoxes();
  Globals::UpgradeW2OtherLine();
  EXPECT_EQ(value("SELECT sql FROM sqlite_master WHERE name = 'PrintW2G'").toString(), printW2G)
      << "without W2G the print table is not touched either";
  EXPECT_EQ(column("W2", "OTH_LN4B").size, 10) << "W2 is upgraded although PrintW2 is missing";
}

TEST_F(OlderSchemaTest, AFailedCopyLeavesTheTableAsItWasAndIsLogged) {
  // The trigger aborts every UPDATE on W2 but not a change of its columns, so the upgrade gets as
  // far as copying the values and fails there.
  ASSERT_FALSE(db().Execute("CREATE TRIGGER no_change BEFORE UPDATE ON W2 BEGIN SELECT RAISE(ABORT, 'locked'); END",
                            "Setup"));
  const QString before = value("SELECT sql FROM sqlite_master WHERE name = 'W2'").toString();
  Globals::UpgradeW2OtherLine();
  EXPECT_EQ(value("SELECT sql FROM sqlite_master WHERE name = 'W2'").toString(), before)
      << "no probe column is left behind, so the next activation tries again";
  EXPECT_EQ(value("SELECT OTH_LN4 FROM W2 WHERE PERSID = 1").toString(), "fourth line");
  // The log row must outlast the undoing of the table change, or the failure would leave no trace.
  EXPECT_EQ(value("SELECT CalledFrom FROM SQLErrors").toString(), "Alter OTH_LN4");
  EXPECT_EQ(value("SELECT strSQL FROM SQLErrors").toString(), "UPDATE [W2] SET OTH_LN4B = OTH_LN4;");
}

TEST_F(OlderSchemaTest, LogFileGetsItsFlagsAndOneRowThatShowsEverything) {
  Globals::UpgradeLogFile();
  for (const char *flag : {"Tutorials", "EfileGuide", "TestPrint", "EfileMsg"}) {
    EXPECT_EQ(column("LogFile", flag).size, 2) << flag;
    EXPECT_EQ(value(QString("SELECT %1 FROM LogFile").arg(flag)).toString(), "-1") << flag;
  }
  EXPECT_EQ(value("SELECT count(*) FROM LogFile").toInt(), 1);
  EXPECT_EQ(value("SELECT ComputerName FROM LogFile").toString(), "SINGLE");

  Globals::UpgradeLogFile();
  EXPECT_EQ(value("SELECT count(*) FROM LogFile").toInt(), 1) << "a second run adds nothing";
}

// The table has three of the four flags, one of them spelled tutorials. Flags must be matched
// without regard to case, because SQLite would refuse Tutorials as a duplicate column.
TEST_F(OlderSchemaTest, OnlyTheMissingFlagIsAddedAndNoStatementRuns) {
  ASSERT_FALSE(db().Execute("DROP TABLE LogFile", "Setup"));
  ASSERT_FALSE(db().Execute("CREATE TABLE LogFile (ComputerName TEXT(50), tutorials TEXT(2), TestPrint TEXT(2), "
                            "EfileMsg TEXT(2))",
                            "Setup"));
  ASSERT_FALSE(db().Execute("INSERT INTO LogFile VALUES ('SINGLE', '0', '0', '-1')", "Setup"));
  Globals::UpgradeLogFile();
  EXPECT_EQ(column("LogFile", "EfileGuide").size, 2);
  EXPECT_TRUE(value("SELECT EfileGuide FROM LogFile").isNull()) << "the row already there holds no value";
  EXPECT_EQ(value("SELECT count(*) FROM LogFile").toInt(), 1);
  EXPECT_EQ(value("SELECT TestPrint FROM LogFile").toString(), "0") << "the user's choice stays";
}

class BaseSchemaTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
  }
};

TEST_F(BaseSchemaTest, ANewDatabaseNeedsNoUpkeep) {
  auto &h = *db().GetDBHandle();
  const auto schema = [&] {
    QStringList all;
    auto c = h.query(sql::Hold::Compared, "SELECT sql FROM sqlite_master ORDER BY name");
    for (; !c->eof(); c->moveNext()) all << c->text("sql");
    return all.join('\n');
  };
  const QString before = schema();
  Globals::UpgradeW2OtherLine();
  Globals::UpgradeW2GBoxes();
  Globals::UpgradeLogFile();
  Globals::UpgradeW3Typed();
  const QString after = schema();
  const QStringList b = before.split('\n'), a = after.split('\n');
  // This loop names each added or altered line in the failure message. A line that vanished would
  // pass it, which is why the whole texts are compared afterwards.
  for (const auto &line : a)
    EXPECT_TRUE(b.contains(line)) << "upkeep changed: " << line.toStdString();
  EXPECT_EQ(after, before);
  // In SQL a null joined to a text gives null, so one unset flag would empty the whole result.
  EXPECT_EQ(h.scalar("SELECT Tutorials || TestPrint || EfileMsg FROM LogFile WHERE ComputerName = 'SINGLE'").toString(),
            "-1-1-1");
}

TEST_F(BaseSchemaTest, TheW2cStagingTableIsMadeOnlyWhenAbsent) {
  auto &h = *db().GetDBHandle();
  // Read before the table is dropped, to be compared with the one CreateY14W2C makes.
  const auto shipped = h.columns("y14W2C");
  ASSERT_FALSE(db().Execute("INSERT INTO y14W2C (CORR_SSN, COMPFEDID) VALUES ('111-22-3333', 4)", "Setup"));
  EXPECT_FALSE(DBObj::Instance().CreateY14W2C());
  EXPECT_EQ(h.scalar("SELECT count(*) FROM y14W2C").toInt(), 1) << "the staged rows stay";

  ASSERT_FALSE(db().Execute("DROP table y14W2C;", "Delete Table W2C Import"));
  EXPECT_TRUE(DBObj::Instance().CreateY14W2C());
  const auto made = h.columns("y14W2C");
  // An assertion, because the checks below index into the list; position 60 counts from zero.
  ASSERT_EQ(made.size(), 93);
  EXPECT_EQ(made.first().name, "CORR_SSN");
  EXPECT_EQ(made.last().name, "COMPFEDID");
  EXPECT_TRUE(made.last().required);
  EXPECT_EQ(made.last().type, sql::ColumnType::Long);
  EXPECT_EQ(made[60].name, "CORR_BOX14_1");
  EXPECT_EQ(made[60].size, 20);
  ASSERT_EQ(shipped.size(), made.size());
  for (int i = 0; i < made.size(); ++i) {
    EXPECT_EQ(shipped[i].name, made[i].name);
    EXPECT_EQ(shipped[i].size, made[i].size) << made[i].name.toStdString();
  }
  // COMPFEDID is left out, and being required without a default it must be refused.
  EXPECT_EQ(db().Exec("INSERT INTO y14W2C (CORR_SSN) VALUES ('x')"), sql::err::RequiredValue);
}

// A file of an earlier version has W3 and TempW3 without the typed mark:
// the open check lets it open, and the open adds the column, its rows
// holding it null (stored before a typed box was told from a computed one)
// and rows added from now on empty.
TEST_F(BaseSchemaTest, AW3OfAnEarlierVersionOpensAndGetsTheTypedMarkNull) {
  // The program's connection is closed first, since the tables are remade through a separate
  // handle.
  DBObj::Instance().CloseDB();
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    // Each table made again as it stood before the column, its indexes with it.
    for (const char *table : {"W3", "TempW3"}) {
      QString create = d->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toString();
      // The comma before the column goes with it, so the rest is still a valid CREATE TABLE. If
      // the pattern matched nothing, the row stored below would take the default '' and the check
      // for NULL would fail.
      create.remove(QRegularExpression(QStringLiteral(",\\s*\"TYPED\" TEXT\\(60\\) COLLATE NOCASE DEFAULT ''")));
      QStringList indexes;
      // Indexes SQLite makes for key constraints have no statement and return with the table, so
      // they are skipped. The others must be read before the drop, which deletes them.
      for (auto c = d->query(sql::Hold::Compared,
                             "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL",
                             {table});
           !c->eof(); c->moveNext())
        indexes << c->text("sql");
      d->exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
      d->exec(create);
      for (const QString &index : indexes) d->exec(index);
    }
    // Stored while the column is absent, so this row stands for the old data.
    d->exec("INSERT INTO W3 (COMPFEDID, FILING, SICKPAYTX) VALUES (1, 'P', '12.00')");
    d->close();
  }
  // The schema is set on the class rather than on one connection, so it is cleared right after the
  // open to keep it from later tests.
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  openDatabase();
  DBObj::SetProgramSchema({});
  ASSERT_TRUE(db().IsOpen());
  auto &h = *db().GetDBHandle();
  // quote() tells NULL from '', which toString would both give as an empty text. SQLite shows a
  // newly added column's default in rows already there, so a null here is more than adding the
  // column with its default '' would give.
  EXPECT_EQ(h.scalar("SELECT quote(TYPED) FROM W3 WHERE COMPFEDID = 1").toString(), "NULL");
  const work::Records::Arranging arranging;  // a W-3 row is the keeper's to make
  h.exec("INSERT INTO W3 (COMPFEDID, FILING) VALUES (2, 'P')");
  EXPECT_EQ(h.scalar("SELECT quote(TYPED) FROM W3 WHERE COMPFEDID = 2").toString(), "''");
  h.exec("INSERT INTO TempW3 (COMPFEDID) VALUES (2)");
  EXPECT_EQ(h.scalar("SELECT quote(TYPED) FROM TempW3").toString(), "''");
}

}  // namespace

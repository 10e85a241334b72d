#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/settings.h"
#include "platform/sqlengine.h"
#include "programfolder_fixture.h"

struct DBObjTestAccess {
  static void ShowDbError(const DBObj &o, int n) { o.ShowDbError(n); }
};

namespace {

class DBObjTest : public ProgramFolderTest {
 protected:
  QByteArray hashOf(const QString &p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  int logRows() {
    Recordset s;
    EXPECT_TRUE(db().OpenSnap(s, sql::Hold::Compared, "SELECT count(*) FROM SQLErrors"));
    const int n = s->value(0).toInt();
    db().CloseSnap(s);
    return n;
  }
};

TEST_F(DBObjTest, OpenFailuresReturnFalseAndLeaveTheFileAlone) {
  const QString missing = folder() + "nothere.mdb";
  DBObj::Instance().DatabaseName(missing);
  EXPECT_FALSE(DBObj::Instance().OpenDB());
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(db().IsOpen());

  // The password is a setting: another value does not open the shipped file.
  platform::saveSetting(appinfo::kAppTitle, appinfo::kSettingsSection, appinfo::kPasswordKey, "abc9999");
  const QByteArray before = hashOf(databasePath());
  DBObj::Instance().DatabaseName(databasePath());
  prompts_->message("was saved with another password.");
  EXPECT_FALSE(DBObj::Instance().OpenDB());
  EXPECT_EQ(hashOf(databasePath()), before);

  platform::deleteSetting(appinfo::kAppTitle, appinfo::kSettingsSection, appinfo::kPasswordKey);
  EXPECT_TRUE(DBObj::Instance().OpenDB());
}

TEST_F(DBObjTest, OpenStateFollowsOpenAndClose) {
  openDatabase();
  EXPECT_TRUE(DBObj::Instance().OpenDB()) << "a second open keeps the first database";

  prompts_->message("Application Error: The Database object is already open!");
  DBObj::Instance().DatabaseName(folder() + "other.mdb");
  EXPECT_EQ(DBObj::Instance().GetDBName(), databasePath());
  EXPECT_EQ(prompts_->seen().back().title, appinfo::kAppTitle);

  DBObj::Instance().CloseDB();
  EXPECT_TRUE(DBObj::Instance().GetDBName().isEmpty());
  EXPECT_EQ(db().GetDBHandle(), nullptr);
  DBObj::Instance().CloseDB();  // closing twice does nothing
  EXPECT_FALSE(DBObj::Instance().OpenDB()) << "after a close the next open needs a new name";
}

TEST_F(DBObjTest, CursorOpenersRefuseWithoutADatabase) {
  Recordset r;
  prompts_->message("Trying to open a snapshot when the database is not open!")
      .message("Trying to open a dynaset when the database is not open!")
      .message("Trying to open a record set when the database is not open!");
  EXPECT_FALSE(db().OpenSnap(r, sql::Hold::Compared, "SELECT 1"));
  EXPECT_FALSE(db().OpenDyn(r, sql::Hold::Compared, "SELECT 1"));
  EXPECT_FALSE(db().OpenRecordSet(r, sql::Hold::Compared, "SELECT 1"));
  openDatabase();
  EXPECT_FALSE(db().OpenSnap(r, sql::Hold::Compared, "")) << "an empty statement fails quietly";
  EXPECT_EQ(DBObj::Instance().SnapshotCount(), 0);
}

TEST_F(DBObjTest, ExecuteAnswersTrueOnFailureAndLogsIt) {
  openDatabase();
  EXPECT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)",
                            "Add state", {"1", "Acme", "CA", "123"}));
  EXPECT_EQ(db().GetNumberOfRowsAffected(), 1);
  EXPECT_TRUE(db().Execute("INSERT INTO NoSuchTable VALUES (1)", "Add row"));
  EXPECT_EQ(logRows(), 1);
  EXPECT_EQ(db().Exec("DELETE FROM NoSuchTable"), sql::err::TableNotFound);
  EXPECT_EQ(db().Exec("DELETE FROM StateID"), 0);
  EXPECT_EQ(logRows(), 1) << "Exec logs nothing";
}

TEST_F(DBObjTest, ExecuteWithoutADatabaseReportsFailureAndLogsNothing) {
  prompts_->message("Trying to open a snapshot when the database is not open!");
  EXPECT_TRUE(db().Execute("DELETE FROM StateID", "Clear"));
  openDatabase();
  EXPECT_EQ(logRows(), 0);
}

void misuse(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_error_code(ctx, SQLITE_MISUSE); }

TEST_F(DBObjTest, OnlyErrors3204And3219AreShown) {
  openDatabase();
  sqlite3_create_function(sql::Engine::handle(*db().GetDBHandle()), "misuse", 0, SQLITE_UTF8, nullptr, misuse, nullptr, nullptr);
  prompts_->message("The Database " + databasePath() + " reports an invalid operation.  Please investigate");
  ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'A', 'CA')", "Seed"));
  EXPECT_TRUE(db().Execute("UPDATE StateID SET State = misuse()", "Misuse"));
  ASSERT_EQ(prompts_->seen().size(), 1u);
  EXPECT_EQ(prompts_->seen().back().text,
            "The Database " + databasePath() + " reports an invalid operation.  Please investigate");

  prompts_->message("already exists. Please choose another name.");
  DBObjTestAccess::ShowDbError(DBObj::Instance(), 3204);
  ASSERT_EQ(prompts_->seen().size(), 2u);
  EXPECT_EQ(prompts_->seen().back().text,
            "The Database " + databasePath() + " already exists. Please choose another name.");
  DBObjTestAccess::ShowDbError(DBObj::Instance(), 3012);  // no message
  EXPECT_EQ(prompts_->seen().size(), 2u);
}

TEST_F(DBObjTest, TableExistsDistinguishesCase) {
  openDatabase();
  EXPECT_TRUE(db().TableExists("SQLErrors"));
  EXPECT_FALSE(db().TableExists("sqlerrors"));
  EXPECT_FALSE(db().TableExists("Nothing"));
}

TEST_F(DBObjTest, CreateQDTwiceDropsTheQuerySoTheThirdSucceeds) {
  openDatabase();
  const QString q = "SELECT * FROM EIN_Validation WHERE Location = ?";
  auto first = db().CreateQD("qryPrefixes", q, {"O'Hare"});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->sql, "SELECT * FROM EIN_Validation WHERE Location = 'O''Hare'");
  EXPECT_FALSE(db().CreateQD("qryPrefixes", q, {"Ogden"}).has_value());
  EXPECT_FALSE(db().GetDBHandle()->viewNames().contains("qryPrefixes"));
  auto third = db().CreateQD("qryPrefixes", q, {"Ogden"});
  ASSERT_TRUE(third.has_value());
  Recordset s;
  ASSERT_TRUE(db().OpenSnap(s, sql::Hold::Compared, "SELECT count(*) FROM qryPrefixes"));
  EXPECT_EQ(s->value(0).toInt(), 2);
  db().CloseSnap(s);
  db().DeleteQD("qryPrefixes");
  EXPECT_THROW(db().DeleteQD("qryPrefixes"), sql::Error);
}

TEST_F(DBObjTest, RecordsetAdditionsReachTheTable) {
  openDatabase();
  Recordset rs;
  ASSERT_TRUE(db().OpenRecordSet(rs, sql::Hold::Edited, "SELECT * FROM StateID WHERE Comp_ID = ?", {"5"}));
  rs->addNew();
  rs->setValue("Comp_ID", "5");
  rs->setValue("CompName", "Acme");
  rs->setValue("State", "NY");
  rs->setValue(3, "NY-77");
  rs->update();
  db().CloseRecordSet(rs);
  EXPECT_EQ(rs, nullptr);

  Recordset s;
  ASSERT_TRUE(db().OpenSnap(s, sql::Hold::Compared, "SELECT StateID FROM StateID WHERE Comp_ID = '5'"));
  EXPECT_EQ(s->text("StateID"), "NY-77");
  db().CloseSnap(s);
  EXPECT_EQ(DBObj::Instance().SnapshotCount(), 0);
  EXPECT_EQ(DBObj::Instance().RecordsetCount(), 0);

  EXPECT_THROW(db().CloseSnap(s), sql::Error) << "closing nothing goes to the caller";
  EXPECT_EQ(DBObj::Instance().SnapshotCount(), -1);
}

TEST_F(DBObjTest, CloseRecordSetLeavesItOpenWhileTheCountIsNegative) {
  openDatabase();
  Recordset none;
  db().CloseRecordSet(none);  // count goes to -1
  Recordset rs;
  ASSERT_TRUE(db().OpenRecordSet(rs, sql::Hold::Compared, "SELECT * FROM StateID"));
  EXPECT_EQ(DBObj::Instance().RecordsetCount(), 0);
  db().CloseRecordSet(none);
  EXPECT_EQ(DBObj::Instance().RecordsetCount(), -1);
  EXPECT_TRUE(db().CloseRecordSet(rs));
  EXPECT_NE(rs, nullptr);
}

TEST_F(DBObjTest, BaseDatabaseHoldsTheEinPrefixes) {
  openDatabase();
  Recordset s;
  ASSERT_TRUE(db().OpenSnap(s, sql::Hold::Compared, "SELECT count(*), count(DISTINCT Prefixes) FROM EIN_Validation"));
  EXPECT_EQ(s->value(0).toInt(), 88);
  EXPECT_EQ(s->value(1).toInt(), 87) << "46 is listed under two locations";
  db().CloseSnap(s);
  for (const char *refused : {"00", "07", "08", "09", "17", "18", "19", "28", "29", "49", "78", "79", "89"}) {
    ASSERT_TRUE(
        db().OpenSnap(s, sql::Hold::Compared, "SELECT count(*) FROM EIN_Validation WHERE Prefixes = ?", {refused}));
    EXPECT_EQ(s->value(0).toInt(), 0) << refused;
    db().CloseSnap(s);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/richconst_database.h"
#include "platform/sqlfile.h"
#include "programfolder_fixture.h"

namespace {

// The main window's part is played by plain steps: close the database,
// compact the program folder's file, and note the exit.
class DatabaseFileTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Globals::BackupDone = false;
    richconst::MainWindowCommands c;
    c.SetDatabaseOpenState = [this](int state) { states.push_back(state); };
    c.mnuClose_Click = [this] {
      DBObj::Instance().CloseDB();
      states.push_back(-2);
    };
    c.mnuCompact_Click = [this] {
      sql::compactDatabaseFile(databasePath(), folder() + appinfo::kCompactFile, appinfo::DatabasePassword());
    };
    c.mnuExit_Click = [this] { exited = true; };
    richconst::SetMainWindowCommands(c);
  }
  void TearDown() override {
    sql::setFileStepHook({});
    richconst::SetMainWindowCommands({});
    ProgramFolderTest::TearDown();
  }
  int rows() { return db().GetDBHandle()->scalar("SELECT count(*) FROM StateID").toInt(); }
  void addRow(const QString &state) {
    ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', ?)", "Test", {state}));
  }

  std::vector<int> states;
  bool exited = false;
};

TEST_F(DatabaseFileTest, TheProgramFoldersDatabaseOpensAndSetsTheOpenState) {
  EXPECT_TRUE(richconst::OpenDatabase("ignored"));
  EXPECT_TRUE(db().IsOpen());
  EXPECT_EQ(Globals::DatabasePath, databasePath());
  EXPECT_EQ(states, std::vector<int>({-1}));
}

TEST_F(DatabaseFileTest, AMissingOrForeignDatabaseIsReportedAndLeftAlone) {
  QFile::remove(databasePath());
  prompts_->message("Please save the Vantrel database (w2014.mdb) in the same directory with the program.");
  EXPECT_FALSE(richconst::OpenDatabase(""));

  QFile f(databasePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'z'));
  f.close();
  prompts_->message("w2014.mdb is damaged or is not a Vantrel database.");
  EXPECT_FALSE(richconst::OpenDatabase(""));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(4096, 'z'));
  EXPECT_TRUE(states.empty());
}

TEST_F(DatabaseFileTest, ABackupIsProposedByDateInTheBackupFolder) {
  EXPECT_EQ(richconst::ProposedBackupName(QDateTime(QDate(2015, 2, 3), QTime(9, 5))),
            folder() + "Backup/Vantrel-Bkp_2015-02-03--0905.bkp");
  EXPECT_EQ(richconst::ProposedBackupName(QDateTime(QDate(2015, 1, 20), QTime(14, 32))),
            folder() + "Backup/Vantrel-Bkp_2015-01-20--1432.bkp");
}

TEST_F(DatabaseFileTest, BackupThenChangeThenRestoreGivesTheOldRowsBack) {
  openDatabase();
  addRow("CA");
  const QString backup = folder() + "Backup/before.bkp";
  prompts_->file(prompt::Kind::SaveFile, backup);
  prompts_->message("Vantrel database has been saved as: \r\n" + backup + "\r\nVantrel program is now closed. ");
  richconst::BackupDatabase();
  EXPECT_TRUE(Globals::BackupDone);
  EXPECT_TRUE(exited);
  EXPECT_FALSE(db().IsOpen());
  EXPECT_FALSE(QFile::exists(folder() + appinfo::kCompactFile));
  EXPECT_FALSE(QFile::exists(backup + ".tmp"));

  openDatabase();
  addRow("NY");
  addRow("TX");
  EXPECT_EQ(rows(), 3);
  exited = false;
  Globals::BackupDone = false;
  prompts_->file(prompt::Kind::OpenFile, backup);
  prompts_->message("The database has been restored \r\nand the program will now close.");
  richconst::RestoreDatabase();
  EXPECT_TRUE(exited);
  EXPECT_TRUE(Globals::BackupDone);
  EXPECT_EQ(prompts_->seen().back().title, "Database restored");
  EXPECT_TRUE(QFile::exists(backup)) << "the backup file stays";

  openDatabase();
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT State FROM StateID").toString(), "CA");
}

TEST_F(DatabaseFileTest, CancellingEitherDialogChangesNothing) {
  openDatabase();
  prompts_->cancelFile(prompt::Kind::SaveFile);
  richconst::BackupDatabase();
  prompts_->cancelFile(prompt::Kind::OpenFile);
  richconst::RestoreDatabase();
  EXPECT_TRUE(db().IsOpen());
  EXPECT_TRUE(states.empty());
  EXPECT_FALSE(exited);
  EXPECT_TRUE(QDir(folder() + "Backup").isEmpty());
}

// A backup takes the place of no file: what is at its name may be a
// database, which looks like any other bytes. It is refused before the
// database closes.
TEST_F(DatabaseFileTest, ABackupReplacesNoFile) {
  openDatabase();
  const QString backup = folder() + "Backup/same.bkp";
  QDir().mkpath(folder() + "Backup");
  QFile f(backup);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("an older backup");
  f.close();
  prompts_->file(prompt::Kind::SaveFile, backup);
  prompts_->message("Vantrel database could not be backed up to: \r\n" + backup + "\r\nThe file " + backup +
                    " already exists; a database copy takes the place of no file.\r\n\r\n"
                    "Choose a name no file has. Your database is unchanged.");
  richconst::BackupDatabase();
  EXPECT_TRUE(db().IsOpen());
  EXPECT_TRUE(states.empty()) << "nothing was closed";
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "an older backup");
  f.close();

  const QString fresh = folder() + "Backup/fresh.bkp";
  prompts_->file(prompt::Kind::SaveFile, fresh);
  prompts_->message("has been saved as");
  richconst::BackupDatabase();
  EXPECT_TRUE(sql::verifyDatabaseFile(fresh, appinfo::DatabasePassword()));
  EXPECT_EQ(QFile::permissions(fresh) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(DatabaseFileTest, ABackupThatFailsSaysSoAndOpensTheDatabaseAgain) {
  openDatabase();
  addRow("CA");
  sql::setFileStepHook([](sql::FileStep s) {
    if (s == sql::FileStep::Copied) throw sql::FileError("disk full");
  });
  const QString backup = folder() + "Backup/broken.bkp";
  prompts_->file(prompt::Kind::SaveFile, backup);
  prompts_->message("could not be backed up");
  richconst::BackupDatabase();
  EXPECT_FALSE(Globals::BackupDone);
  EXPECT_FALSE(exited);
  EXPECT_TRUE(db().IsOpen());
  EXPECT_EQ(states.back(), -1) << "the main window is back in its open state";
  EXPECT_EQ(rows(), 1);
  EXPECT_FALSE(QFile::exists(backup));
  EXPECT_FALSE(QFile::exists(backup + ".tmp"));
}

TEST_F(DatabaseFileTest, OnlyAWholeBackupOtherThanTheWorkingFileIsRestored) {
  openDatabase();
  addRow("CA");
  const QString notes = folder() + "Backup/notes.bkp";
  QDir().mkpath(folder() + "Backup");
  QFile f(notes);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(8192, 'n'));
  f.close();

  prompts_->file(prompt::Kind::OpenFile, notes);
  prompts_->message("cannot be restored");
  richconst::RestoreDatabase();
  prompts_->file(prompt::Kind::OpenFile, databasePath());
  prompts_->message("is the database in use");
  richconst::RestoreDatabase();

  EXPECT_TRUE(db().IsOpen()) << "the database was never closed";
  EXPECT_TRUE(states.empty());
  EXPECT_FALSE(exited);
  EXPECT_EQ(rows(), 1);
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore"));
}

}  // namespace

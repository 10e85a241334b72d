#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/richconst_database.h"
#include "faultvfs.h"
#include "filewriteguard.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"
#include "platform/steps.h"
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
    DBObj::SetProgramSchema({});
    sql::setFileStepHook({});
    richconst::SetMainWindowCommands({});
    ProgramFolderTest::TearDown();
  }
  int rows() { return db().GetDBHandle()->scalar("SELECT count(*) FROM StateID").toInt(); }
  void addRow(const QString &state) {
    ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', ?)", "Test", {state}));
  }

  // A copy of the closed database in the backup folder, with the
  // statements run on it.
  QString backupOf(const QString &name, const QStringList &statements = {}) {
    DBObj::Instance().CloseDB();
    QDir().mkpath(folder() + "Backup");
    const QString backup = folder() + "Backup/" + name;
    EXPECT_TRUE(QFile::copy(databasePath(), backup));
    if (!statements.isEmpty()) {
      auto d = sql::Database::open(backup, appinfo::DatabasePassword());
      for (const QString &s : statements) d->exec(s);
      d->close();
    }
    return backup;
  }
  // Bytes flipped in the middle of every page but the first: a file whose
  // pages no longer read as the key wrote them.
  static void flipPages(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    for (qsizetype page = 4096; page + 4096 <= bytes.size(); page += 4096)
      for (int i = 0; i < 64; ++i) bytes[page + 1024 + i] = char(~bytes[page + 1024 + i]);
    f.seek(0);
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  QStringList replacedFiles() const {
    return QDir(folder()).entryList({"w2014-Replaced_*.mdb"}, QDir::Files);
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

// Backups kept one after another (a roll-over's Replace, then another) are
// each a file of its own, though kept within one second.
TEST_F(DatabaseFileTest, BackupsKeptInOneSecondAreEachKept) {
  openDatabase();
  QStringList paths;
  for (int i = 0; i < 3; ++i) {
    QString why;
    const std::optional<QString> kept = richconst::KeepBackup(&why);
    ASSERT_TRUE(kept) << why.toStdString();
    EXPECT_TRUE(QFileInfo::exists(*kept));
    paths << *kept;
  }
  paths.removeDuplicates();
  EXPECT_EQ(paths.size(), 3);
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
  // The backup is whole, made with the database closed: the database's file
  // still holds its bytes, and the journal only this run's changes.
  EXPECT_FALSE(prompts_->seen().back().text.contains("journal")) << prompts_->seen().back().text.toStdString();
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

// What a person sees after his click on Save or Open: the work's window
// from its first step on (the dialog clicked goes from the screen with its
// painting), each step named before it runs, and gone before the message
// that ends it. A window kept open for its unsaved edits (the database
// stays open) ends the work there, with nothing copied or replaced.
TEST_F(DatabaseFileTest, ABackupOrRestoreIsShownFromTheClickOnAndStopsWhereTheUserStays) {
  struct Record : steps::Shower {
    QStringList told;
    void begin(const QString &caption, steps::When when) override {
      told << (when == steps::When::AtOnce ? "at once: " : "after a while: ") + caption;
    }
    void step(const QString &name) override { told << name + (db().IsOpen() ? " (open)" : " (closed)"); }
    void end() override { told << "end"; }
  } record;
  steps::setShower(&record);
  richconst::MainWindowCommands c;
  c.mnuClose_Click = [] { DBObj::Instance().CloseDB(); };
  c.mnuCompact_Click = [this] {
    sql::compactDatabaseFile(databasePath(), folder() + appinfo::kCompactFile, appinfo::DatabasePassword());
  };
  c.mnuExit_Click = [&record] { record.told << "exit"; };
  richconst::SetMainWindowCommands(c);

  openDatabase();
  const QString backup = folder() + "Backup/shown.bkp";
  prompts_->file(prompt::Kind::SaveFile, backup);
  prompts_->message("has been saved as");
  richconst::BackupDatabase();
  EXPECT_EQ(record.told, (QStringList{"at once: Backing up the database to " + backup + "...",
                                      "Closing the windows and the database (open)",
                                      "Compacting the database (closed)",
                                      "Copying the database and checking the copy (closed)", "end", "exit"}));

  openDatabase();
  record.told.clear();
  prompts_->file(prompt::Kind::OpenFile, backup);
  prompts_->message("The database has been restored");
  richconst::RestoreDatabase();
  EXPECT_EQ(record.told, (QStringList{"at once: Restoring the database from " + backup + "...",
                                      "Reading the backup and checking it (open)",
                                      "Closing the windows and the database (open)",
                                      "Putting the backup in the database's place (closed)", "end", "exit"}));

  // The user stays with his edits: the database stays open and in use.
  c.mnuClose_Click = [] {};
  richconst::SetMainWindowCommands(c);
  openDatabase();
  addRow("CA");
  for (const bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "backup");
    record.told.clear();
    const int asked = prompt::askedCount();
    if (restore)
      prompts_->file(prompt::Kind::OpenFile, backup);
    else
      prompts_->file(prompt::Kind::SaveFile, folder() + "Backup/stayed.bkp");
    restore ? richconst::RestoreDatabase() : richconst::BackupDatabase();
    EXPECT_EQ(prompt::askedCount(), asked + 1) << "only the file was asked";
    EXPECT_FALSE(record.told.contains("exit"));
    EXPECT_EQ(record.told.back(), "end");
    EXPECT_TRUE(db().IsOpen());
    EXPECT_EQ(rows(), 1) << "the database in use is the one worked on";
  }
  EXPECT_FALSE(QFile::exists(folder() + "Backup/stayed.bkp"));
  EXPECT_TRUE(QDir(folder()).entryList({"*.restore"}, QDir::Files).isEmpty());
  steps::setShower(nullptr);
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

  // Said in the program's words, not the engine's.
  prompts_->file(prompt::Kind::OpenFile, notes);
  prompts_->message("cannot be restored:\r\nThe file " + notes +
                    " is not a database of this program, or it is locked with another password.\r\n\r\n"
                    "Your database is unchanged.");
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

// A copy of a database taken while it was open, its journal with it, is
// read with that journal: restored, it holds the change only the journal
// kept, and the copy is not taken for a database in use.
TEST_F(DatabaseFileTest, ABackupIsRestoredWithTheJournalBesideIt) {
  openDatabase();
  addRow("CA");
  const QString backup = backupOf("open.mdb");
  const QString copy = folder() + "Backup/copy.bkp";
  {
    auto d = sql::Database::open(backup, appinfo::DatabasePassword());
    d->exec("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', 'NY')");
    ASSERT_TRUE(QFileInfo(backup + "-wal").size() > 0);
    ASSERT_TRUE(QFile::copy(backup, copy));
    ASSERT_TRUE(QFile::copy(backup + "-wal", copy + "-wal"));
    d->close();
  }
  openDatabase();
  prompts_->file(prompt::Kind::OpenFile, copy);
  prompts_->message("has been restored");
  richconst::RestoreDatabase();
  prompts_->verifyDone();
  ASSERT_TRUE(exited);
  openDatabase();
  EXPECT_EQ(rows(), 2);
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore"));
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore-wal"));
}

// Whether this process holds a lock of the file's, as the system lists it:
// read from the list, never by a descriptor of the file, whose close would
// drop them.
bool lockedHere(const QString &path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  QFile list("/proc/locks");
  if (!list.open(QIODevice::ReadOnly)) return false;
  const QByteArray pid = QByteArray::number(::getpid());
  const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
  for (const QByteArray &line : list.readAll().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 1073741826 1073742335"
    if (f.size() >= 6 && f[1] == "POSIX" && f[4] == pid && f[5].endsWith(inode)) return true;
  }
  return false;
}

// The database in use under a second name (a hard link) is the database in
// use with its last change: restored, it holds it, read through the
// connection that has it open, whose locks stay on it while it is read (a
// descriptor of the file closed by anything but the engine drops every lock
// the process holds on it, and a copy made beside the connection can meet
// another's checkpoint half written). A copy of its file alone, taken while
// the journal held changes not written into the file (left there by a run
// that ended without closing it, or of this run once a checkpoint wrote
// into the file), cannot tell whether those changes came before it: it is
// restored as it is, and the words say the database kept holds them.
TEST_F(DatabaseFileTest, ASecondNameOfTheDatabaseInUseIsRestoredWithItsLastChange) {
  const QString link = folder() + "Backup/link.bkp", copy = folder() + "Backup/copy.bkp";
  QDir().mkpath(folder() + "Backup");
  const auto restore = [&](const QString &chosen, const char *said = "has been restored") {
    prompts_->file(prompt::Kind::OpenFile, chosen);
    prompts_->message(said);
    exited = false;
    richconst::RestoreDatabase();
    prompts_->verifyDone();
    EXPECT_TRUE(exited);
    openDatabase();
  };
  openDatabase();
  addRow("CA");
  ASSERT_GT(QFileInfo(databasePath() + "-wal").size(), 0) << "the change sits in the journal";
  {
    // A second name of the open file, made and taken away on purpose.
    const filewriteguard::DamagingOnPurpose naming;
    ASSERT_EQ(::link(QFile::encodeName(databasePath()).constData(), QFile::encodeName(link).constData()), 0);
  }
  ASSERT_TRUE(lockedHere(databasePath())) << "the open connection holds its lock on the file";
  std::optional<bool> lockedAsCopied;
  sql::setFileStepHook([&](sql::FileStep step) {
    if (step == sql::FileStep::Copied) lockedAsCopied = lockedHere(databasePath());
  });
  restore(link);
  sql::setFileStepHook({});
  EXPECT_EQ(lockedAsCopied, std::optional<bool>(true)) << "the copy left the connection's locks on the file";
  EXPECT_EQ(rows(), 1) << "the hard link is restored with the change its journal held";
  {
    const filewriteguard::DamagingOnPurpose naming;
    ASSERT_TRUE(QFile::remove(link));
  }

  // A run that ended with its change in the journal: the file and the
  // journal as the writer left them.
  DBObj::Instance().CloseDB();
  {
    const filewriteguard::DamagingOnPurpose ending;
    const QString left = folder() + "left.mdb";
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    d->exec("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', 'NY')");
    ASSERT_TRUE(QFile::copy(databasePath(), left));
    ASSERT_TRUE(QFile::copy(databasePath() + "-wal", left + "-wal"));
    d->close();
    ASSERT_TRUE(QFile::remove(databasePath()));
    ASSERT_TRUE(QFile::rename(left, databasePath()));
    ASSERT_TRUE(QFile::rename(left + "-wal", databasePath() + "-wal"));
  }
  openDatabase();
  ASSERT_EQ(rows(), 2) << "the journal left holds the change";
  ASSERT_GT(QFileInfo(databasePath() + "-wal").size(), 0);
  ASSERT_TRUE(QFile::copy(databasePath(), copy));
  const QString told = "The file restored is a copy of the database's file without its journal: the latest changes "
                       "saved in the database are not in it. The database kept holds them.";
  restore(copy, told.toUtf8().constData());
  EXPECT_EQ(rows(), 1) << "the copy is restored as it is";
  // Each Restore kept the database it replaced, within one second too.
  const QStringList kept = replacedFiles();
  ASSERT_EQ(kept.size(), 2);
  int holding = 0;
  for (const QString &name : kept) {
    auto d = sql::Database::open(folder() + name, appinfo::DatabasePassword());
    holding += d->scalar("SELECT COUNT(*) FROM StateID WHERE State = 'NY'").toInt();
    d->close();
  }
  EXPECT_EQ(holding, 1) << "the database kept holds the change";
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore"));

  // The journal empty at the open, a checkpoint during the run writes a
  // change into the file; a copy of the file taken with the next change in
  // the journal lacks that one.
  addRow("TX");
  {
    auto other = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    other->close();  // its close checkpoints the journal into the file
  }
  ASSERT_EQ(QFileInfo(databasePath() + "-wal").size(), 0);
  addRow("WA");
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(databasePath(), copy));
  restore(copy, told.toUtf8().constData());
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT group_concat(State, ',') FROM StateID").toString(), "CA,TX");
}

// A backup whose pages are whole but that the program's own open would
// refuse (a table of the program's dropped) never takes the database's
// place: the words say why, in a few lines, and the database is as it was.
// A good one takes its place, and the database it replaced is kept beside
// it with its rows.
TEST_F(DatabaseFileTest, ARestorePutsInPlaceOnlyWhatTheOpenTakesAndKeepsWhatItReplaced) {
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  openDatabase();
  addRow("CA");
  const QString good = backupOf("good.bkp");
  const QString dropped = backupOf("dropped.bkp", {"DROP TABLE PERSON"});
  openDatabase();
  addRow("NY");
  DBObj::Instance().CloseDB();
  QFile live(databasePath());
  ASSERT_TRUE(live.open(QIODevice::ReadOnly));
  const QByteArray before = live.readAll();
  live.close();
  openDatabase();

  prompts_->file(prompt::Kind::OpenFile, dropped);
  prompts_->message("cannot be restored:\r\nIt is not a database the program can open: the table PERSON is missing");
  richconst::RestoreDatabase();
  prompts_->verifyDone();
  EXPECT_LT(prompts_->seen().back().text.size(), 600) << prompts_->seen().back().text.toStdString();
  EXPECT_TRUE(db().IsOpen()) << "the database was never closed";
  EXPECT_FALSE(exited);
  EXPECT_EQ(rows(), 2);
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore"));
  EXPECT_TRUE(replacedFiles().isEmpty());
  DBObj::Instance().CloseDB();
  ASSERT_TRUE(live.open(QIODevice::ReadOnly));
  EXPECT_EQ(live.readAll(), before) << "the refused restore changed the database";
  live.close();

  openDatabase();
  prompts_->file(prompt::Kind::OpenFile, good);
  prompts_->message("The database it replaced was kept as " + QDir::toNativeSeparators(folder()) + "w2014-Replaced_");
  richconst::RestoreDatabase();
  prompts_->verifyDone();
  EXPECT_TRUE(exited);
  ASSERT_EQ(replacedFiles().size(), 1);
  {
    auto kept = sql::Database::open(folder() + replacedFiles().front(), appinfo::DatabasePassword());
    EXPECT_EQ(kept->scalar("SELECT group_concat(State, ',') FROM StateID").toString(), "CA,NY");
    EXPECT_EQ(QFile::permissions(folder() + replacedFiles().front()) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    kept->close();
  }
  openDatabase();
  EXPECT_EQ(rows(), 1);
}

// Damaged pages are told in a few lines, never the engine's whole list;
// a disk that will not take the copy is told as the disk's, not as a
// fault of the backup.
TEST_F(DatabaseFileTest, ARestoreRefusedSaysTheBackupsFaultOrTheDisksInAFewLines) {
  FailingWrites::installFileSystem();
  openDatabase();
  addRow("CA");
  const QString flipped = backupOf("flipped.bkp");
  flipPages(flipped);
  // Last written in the engine's first journal mode, as an older release
  // left its files: the check of the copy writes its header.
  const QString good = backupOf("good.bkp", {"PRAGMA journal_mode=DELETE"});
  openDatabase();
  prompts_->file(prompt::Kind::OpenFile, flipped);
  prompts_->message("cannot be restored");
  richconst::RestoreDatabase();
  prompts_->verifyDone();
  const QString told = prompts_->seen().back().text;
  EXPECT_LT(told.size(), 700) << told.toStdString();
  EXPECT_LE(told.count('\n'), 6) << told.toStdString();
  EXPECT_EQ(rows(), 1);

  {
    FailingWrites full(databasePath() + ".restore", SQLITE_FULL, ENOSPC);
    prompts_->file(prompt::Kind::OpenFile, good);
    prompts_->message("cannot be restored:\r\nThe copy " + databasePath() + ".restore cannot be written: the disk is full.");
    richconst::RestoreDatabase();
    prompts_->verifyDone();
  }
  EXPECT_FALSE(prompts_->seen().back().text.contains("not a whole database"));
  EXPECT_TRUE(db().IsOpen());
  EXPECT_EQ(rows(), 1);
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore"));
}

// The whole check of a backup reads every page: it runs off the windows'
// thread, which answers its events meanwhile, whether the Restore copies
// the backup, exports the database in use through its own connection (a
// second name of it) or a Backup checks its copy; a damaged backup is
// refused in the same words, the database as it was.
TEST_F(DatabaseFileTest, TheWholeCheckOfABackupLeavesTheWindowsThreadAnswering) {
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  openDatabase();
  addRow("CA");
  const QString good = backupOf("good.bkp");
  const QString damaged = backupOf("damaged.bkp");
  flipPages(damaged);
  const QString link = folder() + "Backup/link.bkp";
  // The step at which the check has read the copy waits until the
  // windows' thread has run a call posted to it then.
  bool offThread = false, answered = false;
  sql::setFileStepHook([&](sql::FileStep step) {
    if (step != sql::FileStep::Verified && step != sql::FileStep::Copied) return;
    if (step == sql::FileStep::Copied) {
      offThread = QThread::currentThread() != qApp->thread();
      return;
    }
    offThread = QThread::currentThread() != qApp->thread();
    auto released = std::make_shared<std::promise<void>>();
    QMetaObject::invokeMethod(qApp, [released] { released->set_value(); }, Qt::QueuedConnection);
    answered = released->get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  });
  enum class Road { Copied, Exported, BackedUp };
  openDatabase();
  for (const Road road : {Road::Copied, Road::Exported, Road::BackedUp}) {
    SCOPED_TRACE(int(road));
    addRow("NY");
    offThread = answered = exited = false;
    if (road == Road::BackedUp) {
      // Not compacted first: the copy is checked, not known whole.
      richconst::MainWindowCommands c;
      c.mnuClose_Click = [] { DBObj::Instance().CloseDB(); };
      c.mnuExit_Click = [this] { exited = true; };
      richconst::SetMainWindowCommands(c);
      const QString backup = folder() + "Backup/made.bkp";
      prompts_->file(prompt::Kind::SaveFile, backup);
      prompts_->message("Vantrel database has been saved as: \r\n" + backup + "\r\nVantrel program is now closed. ");
      richconst::BackupDatabase();
    } else {
      const QString chosen = road == Road::Copied ? good : link;
      if (road == Road::Exported) {
        const filewriteguard::DamagingOnPurpose naming;
        ASSERT_EQ(::link(QFile::encodeName(databasePath()).constData(), QFile::encodeName(link).constData()), 0);
      }
      prompts_->file(prompt::Kind::OpenFile, chosen);
      prompts_->message("The database has been restored \r\nand the program will now close.");
      richconst::RestoreDatabase();
      if (road == Road::Exported) {
        const filewriteguard::DamagingOnPurpose naming;
        ASSERT_TRUE(QFile::remove(link));
      }
    }
    prompts_->verifyDone();
    EXPECT_TRUE(offThread) << "the check ran on the windows' thread";
    EXPECT_TRUE(answered) << "the windows' thread answered nothing while the check ran";
    EXPECT_TRUE(exited);
    openDatabase();
    EXPECT_EQ(rows(), road == Road::Copied ? 1 : road == Road::Exported ? 2 : 3);
  }

  offThread = false;
  prompts_->file(prompt::Kind::OpenFile, damaged);
  prompts_->message("The file " + damaged + " cannot be restored:\r\nThe file " + damaged +
                    " is not a whole database: ");
  richconst::RestoreDatabase();
  prompts_->verifyDone();
  EXPECT_TRUE(offThread) << "the damaged backup was read on the windows' thread";
  EXPECT_TRUE(db().IsOpen()) << "the database was never closed";
  EXPECT_EQ(rows(), 3);
  EXPECT_FALSE(QFile::exists(databasePath() + ".restore"));
  EXPECT_EQ(replacedFiles().size(), 2) << "only the two Restores kept a database";
}

}  // namespace

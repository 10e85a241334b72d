#include <gtest/gtest.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <sqlite3.h>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "dialogs/windows.h"
#include "forms/table/table.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "platform/sqlfile.h"
#include "platform/sqlfilekey.h"
#include "shell/frmarchive.h"
#include "shell/frmmain.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "registeredforms.h"
#include "work/records.h"

namespace {

QByteArray hashOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class MainWindowTest : public ShellTest {
 protected:
  void TearDown() override {
    main_.reset();
    ShellTest::TearDown();
  }
  frmMain &load() {
    main_ = std::make_unique<frmMain>();
    EXPECT_TRUE(main_->MDIForm_Load());
    return *main_;
  }
  bool enabled(const char *name) { return main_->MenuItem(name)->isEnabled(); }
  // Closing the main window as the user does; the backup question is
  // answered with the given button.
  void closeAnswering(int answer) {
    prompts_->message("Would you like to back up your data now?", answer);
    main_->close();
    EXPECT_EQ(prompts_->seen().back().title, "Vantrel for 2014 - Backup Data");
  }
  int rows(const QString &table) { return db().GetDBHandle()->scalar("SELECT count(*) FROM " + table).toInt(); }

  std::unique_ptr<frmMain> main_;
};

// The payer and status panels name what is in work, whichever window chose it.
TEST_F(MainWindowTest, ThePayerAndStatusPanelsFollowTheWorkContext) {
  main_ = std::make_unique<frmMain>();
  WorkContext &work = *main_->Context();
  work.putPayerInWork(7, "Acme Farms - 7");
  work.chooseForm("1099MISC");
  EXPECT_EQ(main_->pnlPayer->text(), "Acme Farms - 7");
  EXPECT_EQ(main_->pnlStatus->text(), "1099MISC");
  work.dropPayer();
  work.chooseForm("W2");
  EXPECT_EQ(main_->pnlPayer->text(), "Select Payer");
  EXPECT_EQ(main_->pnlStatus->text(), "W2");
}

TEST_F(MainWindowTest, TheMenusFollowTheOpenStateOfTheDatabase) {
  frmMain &m = load();
  m.show();
  QApplication::processEvents();
  EXPECT_EQ(m.windowTitle(), "Vantrel for 2014");
  EXPECT_TRUE(db().IsOpen());

  QStringList bar;
  for (QAction *a : m.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Payers && Recipients", "&Tax Forms", "P&rint Forms", "&E-File", "Rep&orts",
                              "&Utilities", "&Help"}))
      << "the View and Other Services menus stay hidden";
  for (const char *menu : {"mnuData", "mnuTaxForm", "mnuPrint", "mnuEfile", "mnuReports", "mnuMaintenance", "mnuHelp",
                           "mnuFile"})
    EXPECT_TRUE(enabled(menu)) << menu;
  EXPECT_FALSE(enabled("mnuOpen"));
  EXPECT_FALSE(enabled("mnuRepair"));
  EXPECT_FALSE(m.Menu("mnuMaintenance")->actions().contains(m.MenuItem("mnuOpen"))) << "Open is never shown";
  for (const char *item : {"mnuEfileAccount", "mnuElectronicFiling", "mnuEfileProgress", "mnuEfileSite"})
    EXPECT_FALSE(enabled(item)) << item << " waits for the e-file account check";
  EXPECT_EQ(m.MenuItem("mnuTaxPrinter")->text(), "Printer &Setup for Vantrel Program");
  EXPECT_EQ(m.MenuItem("mnuCont")->text(), "Vantrel &Help");
  EXPECT_EQ(m.Menu("mnuTaxForm")->actions().size(), registeredforms::kScreens + registeredforms::kTransmittals + 9)
      << "an item a form with a screen, three headings, six separators";
  EXPECT_FALSE(m.PnlToolBar->isVisible());
  EXPECT_FALSE(m.PnlStatusBox->isVisible());
  EXPECT_TRUE(m.Button("cmdW2")->isEnabled());
  EXPECT_EQ(m.SearchRuns(), "0");

  m.mnuClose_Click();
  EXPECT_FALSE(db().IsOpen());
  EXPECT_EQ(m.windowTitle(), "Vantrel for 2014");
  for (const char *menu : {"mnuData", "mnuTaxForm", "mnuPrint", "mnuEfile", "mnuReports", "mnuMaintenance", "mnuHelp"})
    EXPECT_FALSE(enabled(menu)) << menu;
  EXPECT_TRUE(enabled("mnuOpen"));
  EXPECT_TRUE(enabled("mnuRepair"));
  EXPECT_TRUE(enabled("mnuExit"));
  EXPECT_FALSE(m.Button("butopen")->isEnabled()) << "the Open button keeps the state the last open gave it";
  EXPECT_FALSE(m.Button("cmdW2")->isEnabled());

  m.mnuOpen_Click();
  EXPECT_TRUE(db().IsOpen());
  EXPECT_TRUE(enabled("mnuTaxForm"));
  EXPECT_EQ(m.windowTitle(), "Vantrel for 2014");

  // The open state as the open window leaves it shows the path.
  Globals::SetDatabaseOpenState(-1);
  EXPECT_EQ(m.windowTitle(), "Vantrel for 2014 - [ " + databasePath() + " ]");
  closeAnswering(prompt::No);
}

// The Tax Forms menu and the toolbar are built from the form table: the
// groups keep their order and headings, the types their item names, and
// every type the table lists is there.
TEST_F(MainWindowTest, TheTaxFormsMenuAndToolbarComeFromTheFormTable) {
  frmMain &m = load();
  // The headings, separators and items of the types known here, in their
  // order; a type added later has its item checked below.
  const QString kKnown = QStringLiteral(
      "mnuNonEmpForm=Nonemployee Forms: mnu1098=&1098 mnu1098E=1098-&E mnu1098T=1098-&T mnuSepTax1= "
            "mnu1099A=1099-&A mnu1099B=1099-&B mnu1099C=1099-&C mnu1099CAP=1099-&CAP mnu1099DIV=1099-&DIV "
            "mnu1099G=1099-&G mnu1099INT=1099-&INT MNU1099LTC=1099-&LTC mnu1099MISC=1099-&MISC mnu1099OID=1099-&OID "
            "mnu1099PATR=1099-&PATR mnu1099Q=1099-&Q mnu1099R=1099-&R mnu1099S=1099-&S mnu1099MSA=1099-&SA "
            "mnuSepTax2= mnuW2G=W-&2G mnuSepTax3= mnu3921=&3921 mnu3922=&3922 mnuSepTax4= mnu5498=&5498 "
            "mnu5498ESA=5498-&ESA mnu5498MSA=5498-&SA mnuSepTax5= mnuEmpForms=Employee Forms: mnuW2=W-&2 "
      "mnuW2C=W-&2C mnuSepTax6= mnuTransmittalForms=Transmittal Forms: mnu1096=&1096 mnuW3=W-&3 mnuW3C=W-&3C");
  QStringList items;
  for (QAction *a : m.Menu("mnuTaxForm")->actions())
    if (kKnown.contains(a->objectName() + "=")) items << a->objectName() + "=" + a->text();
  EXPECT_EQ(items.join(' '), kKnown);
  for (const formtable::Entry &type : formtable::All()) {
    QAction *item = m.MenuItem(type.menuItem);
    ASSERT_NE(item, nullptr) << type.code.toStdString();
    EXPECT_EQ(QString(item->text()).remove(QLatin1Char('&')), type.displayName) << "each item has its access key";
    EXPECT_TRUE(m.Menu("mnuTaxForm")->actions().contains(item)) << type.code.toStdString();
  }

  QStringList buttons;
  for (QPushButton *b : m.PnlToolBar->findChildren<QPushButton *>()) {
    if (!b->objectName().startsWith("cmd") || b->toolTip().isEmpty()) continue;
    buttons << b->objectName() + "=" + b->text() + "=" + b->toolTip();
  }
  buttons.sort();
  EXPECT_EQ(buttons.join('|'),
            "cmd1096=1096=1096 Tax Form|cmd1098=1098=1098 Tax Form|cmd1099B=1099B=1099-B Form|"
            "cmd1099R=1099R=1099-R Tax Form|cmd1099S=1099S=1099-S Tax Form|cmdDIV=DIV=1099-DIV Tax Form|"
            "cmdFind==Search Tax Record|cmdINT=INT=1099-INT Tax Form|cmdMISC=MISC=1099-MISC Tax Form|"
            "cmdOthers=OTHERS=Other Tax Forms|cmdW2=W2=W-2 Tax Form|cmdW2C=W2C=W2C Tax Form|"
            "cmdW3=W3=W-3 Tax Form|cmdW3C=W3C=W-3C Tax Form");
  // An open database shows the forms' buttons.
  for (const char *shown : {"cmdW2", "cmdW3", "cmd1098", "cmd1099B", "cmdDIV", "cmdINT", "cmdMISC", "cmd1099R",
                            "cmd1099S", "cmd1096"})
    EXPECT_TRUE(m.Button(shown)->isEnabled()) << shown;
  closeAnswering(prompt::No);
}

TEST_F(MainWindowTest, StartUpReachesTheOpenStateAndClosingWithoutBackupCompacts) {
  const int keyedBefore = sql::Database::keyedOpenCount();
  // As the program starts: the whole check on a thread of its own, beside
  // the window; the file's key derived as if this were a new run.
  struct CheckBeside {
    CheckBeside() { sql::Database::setFullCheckLimit(0); }
    ~CheckBeside() { sql::Database::setFullCheckLimit(sql::Database::kQuickCheckLimit); }
  } checkBeside;
  sql::FileKey::forgetDerived();
  const int derivedBefore = sql::FileKey::derivationCount();
  frmMain &m = load();
  EXPECT_EQ(platform::getSetting(appinfo::kAppTitle, "Settings", "dataPath"), folder() + "w2014.mdb");
  EXPECT_EQ(Globals::DatabasePath, databasePath());
  EXPECT_EQ(calls["ShowQuickHelp"], 1);
  EXPECT_EQ(calls["HookMenuSelect"], 1);

  m.show();
  m.activateWindow();
  QApplication::processEvents();
  m.MDIForm_Activate();
  EXPECT_TRUE(m.FirstActivationDone());
  EXPECT_EQ(calls["FillSSACountry"], 2) << "every activation";
  EXPECT_EQ(calls["CheckPriorYearData"], 1) << "the first activation only";
  EXPECT_EQ(calls["RefreshEfileLog"], 1);
  EXPECT_EQ(calls["CheckEfileAccount"], 1);
  EXPECT_EQ(calls["OfferTutorial"], 1) << "the guide is offered: LogFile says so and no roll-over is offered";
  EXPECT_TRUE(db().TableExists("EfileAccount"));
  EXPECT_FALSE(Globals::TutorialClosed) << "the guide was opened";
  EXPECT_EQ(sql::Database::keyedOpenCount() - keyedBefore, 1)
      << "the open, the work-table marks, the probe and the upkeep share one keyed connection";
  EXPECT_FALSE(db().GetDBHandle()->checkPending()) << "the first write waited for the whole check";
  EXPECT_EQ(sql::FileKey::derivationCount() - derivedBefore, 1)
      << "the window's connection and the whole check's beside it share one derivation of the key";

  // Rows written and deleted leave free pages that compaction removes.
  for (int i = 0; i < 300; ++i)
    ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES (?, ?, 'CA')", "Test",
                              {QString::number(i), QString(45, 'x')}));
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("DELETE FROM StateID WHERE Comp_ID <> '7'", "Test"));
  }
  DBObj::Instance().CloseDB();
  const qint64 before = QFile(databasePath()).size();
  ASSERT_TRUE(QFile::exists(databasePath()));
  main_->MDIForm_Load();  // opens again as at start-up

  closeAnswering(prompt::No);
  EXPECT_FALSE(db().IsOpen());
  EXPECT_LT(QFile(databasePath()).size(), before);
  EXPECT_FALSE(QFile::exists(folder() + "w20142.mdb"));
  EXPECT_FALSE(QFile::exists(databasePath() + "-wal"));
  openDatabase();
  EXPECT_EQ(rows("StateID"), 1);
}

// A start on a file an earlier start left as it needs writes nothing: the
// work tables' marks, the upkeep and the first activation find it so and
// change no row.
TEST_F(MainWindowTest, AStartThatChangesNoRowWritesNothing) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the first start" : "the next");
    frmMain &m = load();
    m.show();
    QApplication::processEvents();
    m.MDIForm_Activate();
    QApplication::processEvents();
    const int written = sqlite3_total_changes(sql::Engine::handle(*db().GetDBHandle()));
    if (start == 1) {
      EXPECT_EQ(written, 0);
    }
    main_.reset();
    DBObj::Instance().CloseDB();
  }
}

TEST_F(MainWindowTest, ActivationUpgradesAnOlderDatabase) {
  openDatabase();
  {
    const work::Records::Arranging arranging;  // a file of an older year's schema
    ASSERT_FALSE(db().Execute("DROP TABLE W2", "Setup"));
  }
  ASSERT_FALSE(db().Execute("CREATE TABLE W2 (COMPFEDID INTEGER, OTH_LN4 TEXT(10) COLLATE NOCASE)", "Setup"));
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("INSERT INTO W2 VALUES (1, 'union dues')", "Setup"));
  }
  DBObj::Instance().CloseDB();
  frmMain &m = load();
  m.MDIForm_Activate();
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT OTH_LN4 || '/' || OTH_LN4B FROM W2").toString(), "union dues/union dues");
  closeAnswering(prompt::No);
}

TEST_F(MainWindowTest, ASecondCopySaysTheProgramIsAlreadyRunningAndEnds) {
  platform::InstanceLock running(folder() + "Vantrel.lock");
  ASSERT_EQ(running.state(), platform::InstanceLock::State::Acquired);
  const QByteArray before = hashOf(databasePath());
  prompts_->message("Vantrel for 2014 is already running.");
  main_ = std::make_unique<frmMain>();
  EXPECT_FALSE(main_->MDIForm_Load());
  EXPECT_FALSE(db().IsOpen());
  EXPECT_EQ(hashOf(databasePath()), before) << "the running copy's database is not touched";
}

// A lock a copy that is gone left in a folder that cannot be written is no
// copy running: the start says what is true (the folder cannot be
// written), never that the program is already running.
TEST_F(MainWindowTest, AStaleLockInAFolderThatCannotBeWrittenIsNoCopyRunning) {
  QProcess gone;
  gone.start(QStringLiteral("true"));
  ASSERT_TRUE(gone.waitForStarted());
  const qint64 pid = gone.processId();
  ASSERT_TRUE(gone.waitForFinished());
  QFile lock(folder() + "Vantrel.lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(QByteArray::number(pid) + "\nVantrel for 2014\n" + QSysInfo::machineHostName().toUtf8() +
             "\n");
  lock.close();
  // Unwritable even by the system's administrator, as the tests may run as one.
  const auto setImmutable = [this](bool on) {
    const int fd = ::open(QFile::encodeName(folder()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  };
  if (!setImmutable(true)) GTEST_SKIP() << "this file system keeps no folder from being written";
  const struct Writable {
    std::function<bool(bool)> set;
    ~Writable() { set(false); }
  } writableAgain{setImmutable};
  prompts_->allowAny();
  main_ = std::make_unique<frmMain>();
  EXPECT_FALSE(main_->MDIForm_Load());
  ASSERT_FALSE(prompts_->seen().empty());
  for (const prompt::Request &r : prompts_->seen())
    EXPECT_FALSE(r.text.contains("already running")) << r.text.toStdString();
  EXPECT_TRUE(prompts_->seen().front().text.contains("cannot be written")) << prompts_->seen().front().text.toStdString();
}

TEST_F(MainWindowTest, ANetworkLocationIsRefusedBeforeTheDatabaseIsTouched) {
  platform::setFileSystemTypeProbe([](const QString &) { return std::optional<std::int64_t>(0xFF534D42); });
  const QByteArray before = hashOf(databasePath());
  prompts_->message("Vantrel for 2014 can only be installed on a local machine.\r\n"
                    "Please Click OK and re-install your software on a local drive.\r\n\r\n"
                    "If you need further assistance please contact customer service at ");
  main_ = std::make_unique<frmMain>();
  EXPECT_FALSE(main_->MDIForm_Load());
  EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  EXPECT_FALSE(db().IsOpen());
  EXPECT_EQ(hashOf(databasePath()), before);
  EXPECT_FALSE(QFile::exists(databasePath() + "-wal"));
}

TEST_F(MainWindowTest, AFileThatIsNoDatabaseEndsTheStartAndIsLeftAsItWas) {
  QFile::remove(databasePath());
  QFile f(databasePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(8192, 'q'));
  f.close();
  const QByteArray before = hashOf(databasePath());
  prompts_->message("w2014.mdb is damaged or is not a Vantrel database.");
  main_ = std::make_unique<frmMain>();
  EXPECT_FALSE(main_->MDIForm_Load());
  EXPECT_EQ(hashOf(databasePath()), before);
  EXPECT_EQ(prompts_->seen().size(), 1u) << "no repair is tried on a file that is no database";
}

TEST_F(MainWindowTest, ADamagedFileIsRepairedAtStartUpOnlyWhenTheUserChoosesIt) {
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    {
      const work::Records::Arranging arranging;
      d->exec("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('7', 'Acme', 'CA')");
    }
    d->exec("CREATE TABLE Filler (body TEXT)");
    for (int i = 0; i < 200; ++i) d->exec("INSERT INTO Filler VALUES (?)", {QString(100, 'f')});
    const qint64 pages = d->scalar("PRAGMA page_count").toLongLong();
    const qint64 pageSize = d->scalar("PRAGMA cipher_page_size").toLongLong();
    d->close();
    QFile f(databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((pages - 3) * pageSize);
    f.write(QByteArray(int(pageSize), '\x5A'));
  }
  const QByteArray before = hashOf(databasePath());
  prompts_->message("is damaged: some of its data cannot be read.", prompt::No);
  main_ = std::make_unique<frmMain>();
  EXPECT_FALSE(main_->MDIForm_Load());
  EXPECT_EQ(hashOf(databasePath()), before) << "declining the repair leaves the file as it was";
  prompts_->verifyDone();
  main_.reset();

  prompts_->message("is damaged: some of its data cannot be read.", prompt::Yes)
      .message("Vantrel for 2014 database is repaired.\r\nPlease re-open the Vantrel for 2014 program.");
  main_ = std::make_unique<frmMain>();
  EXPECT_FALSE(main_->MDIForm_Load()) << "the user starts the program again";
  prompts_->verifyDone();
  main_.reset();

  frmMain &m = load();
  (void)m;
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT CompName FROM StateID WHERE Comp_ID = '7'").toString(), "Acme");
  closeAnswering(prompt::No);
}

TEST_F(MainWindowTest, TheCompactionCopyIsLeftBehindNeverTheWorkingFile) {
  frmMain &m = load();
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', 'CA')", "Test"));
  }
  m.mnuClose_Click();
  const QByteArray before = hashOf(databasePath());
  sql::setFileStepHook([](sql::FileStep s) {
    if (s == sql::FileStep::Exported) throw sql::FileError("the machine was switched off");
  });
  prompts_->message("The database " + databasePath() + " could not be compacted.\r\nthe machine was switched off"
                    "\r\n\r\nThe file has not been changed.");
  m.mnuCompact_Click();
  sql::setFileStepHook({});
  EXPECT_EQ(hashOf(databasePath()), before);
  EXPECT_FALSE(QFile::exists(folder() + "w20142.mdb"));
  m.mnuOpen_Click();
  EXPECT_EQ(rows("StateID"), 1);
  closeAnswering(prompt::No);
}

TEST_F(MainWindowTest, ACompactionThatFailsOnExitSaysSoAndLeavesTheFile) {
  frmMain &m = load();
  m.show();
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', 'CA')", "Test"));
  }
  // A leftover compaction copy that cannot be removed: a folder holds its name.
  ASSERT_TRUE(QDir(folder()).mkpath("w20142.mdb/kept"));
  DBObj::Instance().CloseDB();
  const QByteArray before = hashOf(databasePath());
  openDatabase();

  prompts_->message("Would you like to back up your data now?", prompt::No);
  prompts_->message("could not be compacted.");
  m.MenuItem("mnuExit")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(m.isVisible()) << "the program still ends";
  ASSERT_EQ(prompts_->seen().size(), 2u);
  const prompt::Request &told = prompts_->seen().back();
  EXPECT_EQ(told.text, "The database " + databasePath() + " could not be compacted.\r\nThe file " + folder() +
                           "w20142.mdb cannot be removed.\r\n\r\nThe file has not been changed.");
  EXPECT_EQ(told.title, "Vantrel for 2014");
  EXPECT_EQ(told.style, prompt::OKOnly | prompt::Exclamation);
  EXPECT_EQ(hashOf(databasePath()), before);
  openDatabase();
  EXPECT_EQ(rows("StateID"), 1);

  // Without a database file there is nothing to compact and nothing to say.
  DBObj::Instance().CloseDB();
  ASSERT_TRUE(QFile::remove(databasePath()));
  m.mnuCompact_Click();
  EXPECT_EQ(prompts_->seen().size(), 2u);
}

TEST_F(MainWindowTest, BackupAndRestoreFromTheirWindowEndTheProgram) {
  frmMain &m = load();
  m.show();
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'Acme', 'CA')", "Test"));
  }
  m.MenuItem("mnuBakRes")->trigger();
  auto *archive = qobject_cast<frmArchive *>(dialogs::FindWindow("frmArchive"));
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->windowTitle(), "Backup/Restore Vantrel DB");

  // The steps that read every page of a file (the compaction's copy and
  // its check, the Restore's copy of the backup and its check) run off the
  // windows' thread.
  QStringList steps;
  struct Unhook {
    ~Unhook() { sql::setFileStepHook({}); }
  } unhook;
  sql::setFileStepHook([&steps](sql::FileStep step) {
    const char *names[] = {"exported", "copied", "verified", "replaced"};
    steps << QString::fromLatin1(names[int(step)]) +
                 (QThread::currentThread() == qApp->thread() ? QStringLiteral(" here") : QStringLiteral(" apart"));
  });
  const QString backup = folder() + "Backup/saved.bkp";
  prompts_->file(prompt::Kind::SaveFile, backup);
  prompts_->message("Vantrel database has been saved as: ");
  QTest::mouseClick(archive->cmdBackup, Qt::LeftButton);
  QApplication::processEvents();
  // The compacted file stands as its check left it: the backup's copy of
  // it holds its bytes and needs no check of its own.
  EXPECT_EQ(steps.join(", ").toStdString(), "exported apart, verified apart, replaced apart, copied here, verified here");
  steps.clear();
  EXPECT_TRUE(Globals::BackupDone);
  EXPECT_FALSE(m.isVisible()) << "the program ends without asking about a backup";
  EXPECT_EQ(prompts_->seen().front().title, "Back up Vantrel Database");
  EXPECT_EQ(prompts_->seen().front().defaultText.left(12), "Vantrel-Bkp_");
  EXPECT_TRUE(QFile::exists(backup));

  // The next run changes the data, then restores the backup.
  main_.reset();
  Globals::BackupDone = false;
  frmMain &again = load();
  again.show();
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("DELETE FROM StateID", "Test"));
  }
  again.MenuItem("mnuBakRes")->trigger();
  archive = qobject_cast<frmArchive *>(dialogs::FindWindow("frmArchive"));
  ASSERT_NE(archive, nullptr);
  prompts_->message("Restoring the database will reload the database you select from", prompt::OK);
  prompts_->file(prompt::Kind::OpenFile, backup);
  prompts_->message("The database has been restored");
  QTest::mouseClick(archive->cmdRestore, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(steps.join(", ").toStdString(), "copied apart, verified apart");
  EXPECT_FALSE(again.isVisible());
  openDatabase();
  EXPECT_EQ(rows("StateID"), 1);
}

TEST_F(MainWindowTest, OpenWithoutADatabaseOffersTheFileChooser) {
  platform::saveSetting(appinfo::kAppTitle, appinfo::kAppTitle, "Tax Form Printer", "No Such Printer");
  frmMain &m = load();
  EXPECT_TRUE(Globals::TaxFormPrinter.isNull()) << "a stored printer that is not installed gives none";
  m.mnuClose_Click();
  ASSERT_TRUE(QFile::remove(databasePath()));
  prompts_->message("Please save the Vantrel database (w2014.mdb) in the same directory with the program.");
  m.mnuOpen_Click();
  EXPECT_EQ(calls["ShowOpenWindow"], 1) << "to open a file, not to repair one";
  EXPECT_EQ(m.windowTitle(), "Vantrel for 2014");
  EXPECT_FALSE(enabled("mnuTaxForm"));
  Globals::BackupDone = true;  // nothing to back up: leave quietly
}

TEST_F(MainWindowTest, TheStartWaitsForTheUpdateClientItStarted) {
  Globals::WaitForUpdateClient(60000);  // none in the folder: the start goes on
  const QString done = folder() + "updated";
  QFile client(folder() + Globals::kUpdateClient);
  ASSERT_TRUE(client.open(QIODevice::WriteOnly));
  client.write("#!/bin/sh\nsleep 0.3\ntouch '" + done.toUtf8() + "'\n");
  client.close();
  client.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Globals::WaitForUpdateClient(60000);
  EXPECT_TRUE(QFile::exists(done)) << "the main window comes only after the client has ended";
}

}  // namespace

namespace {

class MnemonicTest : public MainWindowTest {};

TEST_F(MnemonicTest, AltAndAMenuLetterOpensTheMenu) {
  frmMain &m = load();
  m.show();
  m.activateWindow();
  QApplication::processEvents();
  QTest::keyClick(&m, Qt::Key_T, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), m.Menu("mnuTaxForm"));
  if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

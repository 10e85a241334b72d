/*
 * Drives the file-choosing window with simulated mouse and key events and checks what it leaves
 * behind: the open database, the main window's title and menu, the "Last Opened" setting and the
 * files on disk. The tests start with the fixture's database closed, show the window by a command
 * or directly, and announce an expected prompt before the action that raises it. Once a choice is
 * finished, frmOpen::Loaded() must return null, so a window pointer taken earlier is not used
 * after that.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/drives.h"
#include "platform/settings.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"
#include "shell/frmopen.h"
#include "mainwindow_fixture.h"

namespace {

// A file that cannot be opened gives an empty array. No SHA-256 digest is empty, so a file that
// vanished since an earlier hash shows up as a difference.
QByteArray hashOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class OpenWindowTest : public MainWindowFixture {
 protected:
  // The base class goes first because main_ must exist before its database can be closed. Starting
  // closed means that an open database later on comes from the window under test.
  void SetUp() override {
    MainWindowFixture::SetUp();
    main_->mnuClose_Click();
    settle();
  }
  QString lastOpened() {
    // "(none)" is the fallback for a setting that was not stored, so a test can tell it from a
    // remembered path.
    return platform::getSetting(appinfo::kAppTitle, appinfo::kAppTitle, "Last Opened", "(none)");
  }
  static QStringList items(QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  static QStringList entries(QComboBox *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  // The point is in viewport coordinates, so callers send their events to list->viewport(). A
  // missing or duplicate text fails the test without stopping it, as ASSERT cannot be used in a
  // function that returns a value.
  static QPoint centreOf(QListWidget *list, const QString &text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.isEmpty() ? QPoint() : list->visualItemRect(found.first()).center();
  }
  static void click(QListWidget *list, const QString &text) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, text));
  }
  // A person's double-click: a click, then the second press that the
  // system reports as a double-click, then its release.
  static void doubleClick(QListWidget *list, const QString &text) {
    // Taken once, before the first click, so that all three events hit the same spot even if the
    // click changes the list.
    const QPoint at = centreOf(list, text);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  }
  void touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // The window as the Repair command shows it.
  frmOpen *repairWindow() {
    main_->RunCommand("mnuRepair");
    frmOpen *w = frmOpen::Loaded();
    EXPECT_NE(w, nullptr);
    return w;
  }
};

TEST_F(OpenWindowTest, AMovedDatabaseIsFoundThroughTheListsAndOpened) {
  ASSERT_TRUE(QDir(folder()).mkdir("Data"));
  // With the database moved away, the Open command has nothing to open. The other two files test
  // the filter: one has a foreign extension, one an upper-case one.
  ASSERT_TRUE(QFile::rename(databasePath(), folder() + "Data/w2014.mdb"));
  touch(folder() + "Data/notes.txt");
  touch(folder() + "Data/OLD.MDB");

  // The Open command cannot open the program folder's database and shows the window.
  prompts_->message("Please save the Vantrel database (w2014.mdb) in the same directory with the program.");
  main_->RunCommand("mnuOpen");
  frmOpen *w = frmOpen::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Open Vantrel for 2014");
  EXPECT_EQ(entries(w->cboFileType), QStringList({"All files (*.*)", "Access files (*.MDB)"}));
  EXPECT_EQ(w->cboFileType->currentIndex(), 1);
  EXPECT_EQ(w->FilePattern(), "*.MDB");
  // folder() ends with a slash; cleanPath drops it, as the label does.
  EXPECT_EQ(w->lblDirName->text(), QDir::cleanPath(folder()));
  EXPECT_GE(w->drvDrive->currentIndex(), 0);

  prompts_->message("No file is selected!");
  QTest::mouseClick(w->cmdOK, Qt::LeftButton);
  EXPECT_EQ(prompts_->seen().back().title, "Error");
  EXPECT_EQ(frmOpen::Loaded(), w) << "the window stays with its choices";

  doubleClick(w->dirDirectory, "Data");
  EXPECT_EQ(w->lblDirName->text(), folder() + "Data");
  EXPECT_EQ(items(w->filFiles), QStringList({"OLD.MDB", "w2014.mdb"})) << "the pattern ignores case";
  w->cboFileType->setCurrentIndex(0);
  // The order ignores case too: by character code "OLD.MDB" (O is 79) would come before
  // "notes.txt" (n is 110).
  EXPECT_EQ(items(w->filFiles), QStringList({"notes.txt", "OLD.MDB", "w2014.mdb"}));
  doubleClick(w->dirDirectory, "..");
  EXPECT_EQ(w->lblDirName->text(), QDir::cleanPath(folder()));
  doubleClick(w->dirDirectory, "Data");

  click(w->filFiles, "w2014.mdb");
  EXPECT_EQ(w->txtFileName->text(), "w2014.mdb");
  QTest::mouseClick(w->cmdOK, Qt::LeftButton);
  settle();
  EXPECT_EQ(frmOpen::Loaded(), nullptr);
  ASSERT_TRUE(db().IsOpen());
  EXPECT_EQ(DBObj::Instance().GetDBName(), folder() + "Data/w2014.mdb");
  EXPECT_EQ(main_->windowTitle(), "Vantrel for 2014 - [ " + folder() + "Data/w2014.mdb ]");
  EXPECT_TRUE(main_->MenuItem("mnuTaxForm")->isEnabled());
  EXPECT_EQ(lastOpened(), folder() + "Data/w2014.mdb");
  EXPECT_TRUE(Globals::DatabasePath.isEmpty());
}

TEST_F(OpenWindowTest, ATypedNameThatIsNoFileOpensNothingButIsRemembered) {
  // Shown directly, since the database is still in the program folder here and the Open command
  // would try that one first.
  frmOpen *w = frmOpen::Show(frmOpen::Mode::Open);
  QTest::keyClicks(w->txtFileName, "missing.mdb");
  QTest::keyClick(w->txtFileName, Qt::Key_Return);
  settle();
  EXPECT_EQ(frmOpen::Loaded(), nullptr);
  EXPECT_FALSE(db().IsOpen());
  // SQLite by default creates a missing file when it opens one, so a mistyped name could leave an
  // empty database behind.
  EXPECT_FALSE(QFile::exists(folder() + "missing.mdb")) << "no new database is made";
  EXPECT_EQ(lastOpened(), folder() + "missing.mdb");
  EXPECT_FALSE(main_->MenuItem("mnuTaxForm")->isEnabled());
}

TEST_F(OpenWindowTest, ANetworkLocationIsRefusedForOpenAndRepair) {
  // The probe ignores its path and gives the same answer for every folder, so the local test
  // folder counts as a network location.
  platform::setFileSystemTypeProbe([](const QString &) { return std::optional<std::int64_t>(0xFF534D42); });
  const QByteArray before = hashOf(databasePath());
  for (const auto mode : {frmOpen::Mode::Open, frmOpen::Mode::Repair}) {
    frmOpen *w = frmOpen::Show(mode);
    prompts_->message("Vantrel for 2014 can only be installed on a local machine.\r\n"
                      "Please Click OK and re-install your software on a local drive.\r\n\r\n"
                      "If you need further assistance please contact customer service at (800) 555-0101.");
    doubleClick(w->filFiles, "w2014.mdb");
    settle();
    ASSERT_FALSE(prompts_->seen().empty());
    EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
    EXPECT_EQ(prompts_->seen().back().title, "Vantrel for 2014");
    EXPECT_EQ(frmOpen::Loaded(), nullptr) << int(mode);
  }
  EXPECT_FALSE(db().IsOpen());
  // Unlike a missing file, a refused one is not remembered.
  EXPECT_EQ(lastOpened(), "(none)");
  EXPECT_EQ(hashOf(databasePath()), before);
  EXPECT_TRUE(Globals::DatabasePath.isEmpty());
}

TEST_F(OpenWindowTest, RepairRebuildsADamagedFileAndLeavesAnUnrepairableOneAsItWas) {
  // A copy whose index pages are damaged: its rows can all be read.
  const QString damaged = folder() + "damaged.mdb";
  ASSERT_TRUE(QFile::copy(databasePath(), damaged));
  const QByteArray key = appinfo::DatabasePassword();
  qint64 offset = 0;
  {
    auto d = sql::Database::open(damaged, key);
    d->exec("CREATE TABLE Big (ID INTEGER, Name TEXT(200))");
    // The names run from 64 characters ("payee 0 " eight times) to 88, within the column's 200.
    // Together they make about 255,000 characters, so the index needs more than one page.
    for (int i = 0; i < 3000; ++i)
      d->exec("INSERT INTO Big VALUES (?, ?)", {i, QString("payee %1 ").arg(i).repeated(8)});
    d->exec("CREATE INDEX BigName ON Big (Name)");
    const qint64 page = d->scalar("PRAGMA cipher_page_size").toLongLong();
    const qint64 root = d->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'BigName'").toLongLong();
    ASSERT_GT(page, 0);
    // SQLite numbers pages from 1. With root page 10 and pages of 4096 bytes, the page starts at 9
    // * 4096 = 36864 and its middle is at 38912. Only the index is hit, so the table's rows stay
    // readable.
    offset = (root - 1) * page + page / 2;
    d->close();
  }
  {
    QFile f(damaged);
    // ReadWrite keeps the content; WriteOnly alone would truncate the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    f.write(QByteArray(32, '\xA5'));
  }
  // Without this check, the successful verification after the repair would prove nothing.
  ASSERT_FALSE(sql::verifyDatabaseFile(damaged, key));

  frmOpen *w = repairWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Open Corrupted Vantrel");
  EXPECT_EQ(entries(w->cboFileType), QStringList({"Access files (*.MDB)"}));
  prompts_->message("Vantrel for 2014 database is repaired.\r\nPlease re-open the Vantrel for 2014 program.");
  doubleClick(w->filFiles, "damaged.mdb");
  settle();
  EXPECT_EQ(frmOpen::Loaded(), nullptr);
  EXPECT_TRUE(sql::verifyDatabaseFile(damaged, key));
  {
    auto d = sql::Database::open(damaged, key);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM Big").toInt(), 3000);
    // The index must be built anew: a repair that merely dropped it would also pass the
    // verification and the row count.
    EXPECT_EQ(d->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'BigName'").toInt(), 1);
    d->close();
  }
  EXPECT_FALSE(db().IsOpen()) << "the repaired database is not opened";

  // A file that is no database of this program cannot be repaired: it says so.
  const QString bad = folder() + "bad.mdb";
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'B'));
  }
  const QByteArray before = hashOf(bad);
  w = repairWindow();
  ASSERT_NE(w, nullptr);
  prompts_->message("The database " + bad + " could not be repaired.");
  doubleClick(w->filFiles, "bad.mdb");
  settle();
  ASSERT_FALSE(prompts_->seen().empty());
  EXPECT_TRUE(prompts_->seen().back().text.endsWith("The file has not been changed."));
  EXPECT_EQ(hashOf(bad), before);
  // The unchanged hash says nothing about other files, so this checks that the failed repair
  // leaves no working file in the folder.
  EXPECT_EQ(QDir(folder()).entryList({"*.rebuild*"}, QDir::Files), QStringList());
  EXPECT_EQ(frmOpen::Loaded(), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "data/appinfo.h"
#include "data/statements.h"
#include "platform/prompt.h"
#include "platform/sqlcursor.h"
#include "platform/steps.h"
#include "priorfile.h"
#include "programfolder_fixture.h"
#include "rollover/state.h"
#include "rollover/ui/dispatcher.h"
#include "rollover/ui/frmimport.h"
#include "rollover/ui/frmrvxwizard.h"
#include "rollover/ui/frmsearch.h"
#include "testrows.h"
#include "work/records.h"

using namespace rollover::ui;

namespace {

// The title line of a 1099 export file: one name a field.
constexpr char kTitles[] = "FEDERALID,P_NAME,P_NAME2,P_ADDRLN1,P_ADDRLN2,P_CITY,P_STATE,P_ZIP,P_ZIP4,P_PHONE,R_SSN,R_LNAME,R_FNAME,R_MNAME,R_ADDRESS1,R_ADDRESS2,R_ADDRESS3,R_CITY,R_STATE,R_ZIP,R_ZIP4,ACCT_NO\n";


class RolloverWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    saved_ = hooks();
    hooks().showTutorial = [this] { opened << "tutorial"; };
    hooks().showImport = [this](const QString &p, bool browse) { opened << "import " + p + (browse ? " browse" : ""); };
    hooks().showWizard = [this] { opened << "wizard"; };
    hooks().readRunCounter = [this] { return counter; };
    hooks().writeRunCounter = [this](const QString &v) { counter = v; };
  }
  void TearDown() override {
    hooks() = saved_;
    ProgramFolderTest::TearDown();
  }
  void state(const QString &software, const QString &dir, const QString &status) {
    {
      const work::Records::Arranging arranging;
      db().Connection().exec("DELETE FROM PriorVersionLocation");
    }
    {
      const work::Records::Arranging arranging;
      db().Connection().exec("INSERT INTO PriorVersionLocation VALUES (?, ?, ?)", {software, dir, status});
    }
  }
  QStringList row() {
    auto c = db().Connection().query(sql::Hold::Compared,
                                     "SELECT SoftwareName, DirectoryName, Status FROM PriorVersionLocation");
    QStringList r;
    for (; !c->eof(); c->moveNext()) r << c->value(0).toString() + "|" + c->value(1).toString() + "|" + c->value(2).toString();
    return r;
  }
  QString file(const QString &relative) {
    const QString path = folder() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
  // The sibling's wizard started and led to the page of its Import Data,
  // its export folder made.
  frmRVXwizard *wizardOnItsImportPage() {
    hooks().documentsFolder = [this] { return folder() + "Documents"; };
    state("RVX", "", "");
    auto *w = new frmRVXwizard;
    w->show();
    QTest::mouseClick(w->cmdStart, Qt::LeftButton);
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    return w;
  }
  // Runs the search as the offer starts it and waits for its end.
  void search() {
    frmSearch::Start();
    QTRY_VERIFY_WITH_TIMEOUT(!frmSearch::Running(), 10000);
  }
  Hooks saved_;
  QStringList opened;
  QString counter = "0";
};

TEST_F(RolloverWindowsTest, TheOfferOpensWhatTheStateCallsFor) {
  hooks().showSearch = [this] { opened << "search"; };
  // Both offers of a search are asked first (and answered Search).
  prompts_->choice("Search the disks of this computer", 0).choice("Search the disks of this computer", 0);
  const struct {
    const char *software, *dir, *status, *opens;
  } cases[] = {
      {"  ", "", "", "search"},
      {"NoName", "Location", "Anything", "tutorial"},
      {"Vantrel for 2013", "", "None Found", ""},
      {"RVX", "", "None Found", ""},
      {"RVX", "", "Multiple", "tutorial"},
      {"RVX", "/x/2013/RVXExporter.exe", "", "wizard"},
      {"Vantrel for 2013", "", "Multiple", "import  browse"},
      {"Vantrel for 2013", "/old/W2013.mdb", "", "import /old/W2013.mdb"},
      {"Vantrel for 2013", "/old/W2013.mdb", "Imported", "tutorial"},
      {"Vantrel for 2013", "", "Not Now", "tutorial"},
  };
  for (const auto &c : cases) {
    state(c.software, c.dir, c.status);
    opened.clear();
    CheckPriorYearData();
    EXPECT_EQ(opened.join(','), c.opens) << c.software << " " << c.status;
  }
  {
    const work::Records::Arranging arranging;
    db().Connection().exec("DELETE FROM PriorVersionLocation");
  }
  opened.clear();
  CheckPriorYearData();
  EXPECT_EQ(opened, QStringList({"search"}));
}

// The first start asks before it walks the disks; declined, the offer ends
// (or the user browses), and a later offer of the same run does not ask.
TEST_F(RolloverWindowsTest, TheStartAsksBeforeItSearchesTheDisks) {
  hooks().showSearch = [this] { opened << "search"; };
  const struct {
    int button;
    const char *opens, *row;
  } cases[] = {
      {0, "search", ""},
      {1, "import  browse", "Vantrel for 2013||Not Now"},
      {2, "tutorial", "Vantrel for 2013||Not Now"},
      {-1, "tutorial", "Vantrel for 2013||Not Now"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    {
      const work::Records::Arranging arranging;
      db().Connection().exec("DELETE FROM PriorVersionLocation");
    }
    opened.clear();
    prompts_->choice("can roll over the payers and recipients of your Vantrel for 2013 data file (W2013.mdb)",
                     c.button);
    CheckPriorYearData();
    prompts_->verifyDone();
    EXPECT_EQ(opened.join(','), c.opens);
    EXPECT_EQ(row().join(','), c.row);
    EXPECT_EQ(prompts_->seen().back().buttons,
              QStringList({"&Search", "&Browse...", "&Not Now"}));
  }
  // The run has searched: the search window records that at once, unasked.
  {
    const work::Records::Arranging arranging;
    db().Connection().exec("DELETE FROM PriorVersionLocation");
  }
  counter = "1";
  opened.clear();
  const size_t asked = prompts_->seen().size();
  CheckPriorYearData();
  EXPECT_EQ(opened, QStringList({"search"}));
  EXPECT_EQ(prompts_->seen().size(), asked);
}

// Several files found are offered in the import window, at once and at a
// later start; one clicked is opened. Browse's box names last year's file.
TEST_F(RolloverWindowsTest, TheFilesASearchFoundAreOfferedToChooseFrom) {
  const QString drive = folder() + "C";
  hooks().drives = [&] { return QStringList{drive}; };
  const QString good = drive + "/Apps/Vantrel for 2013/W2013.mdb";
  file("C/Apps/Vantrel for 2013/W2013.mdb");
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, good, SmallPriorYear()));
  const QString junk = file("C/Backup/Vantrel for 2013/W2013.mdb");
  file("C/Backup/Vantrel for 2013/W2013.mdb.bak");
  search();
  ASSERT_EQ(row(), QStringList({"Vantrel for 2013||Multiple"}));
  EXPECT_EQ(rollover::FoundFiles(), QStringList({good, junk}));

  state("Vantrel for 2013", "", "Multiple");  // as a later start finds it
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.lblDatabase->text().startsWith("There is more than one software data file on your computer.\r\n"
                                               "Click the one you want to import in the list below"));
  ASSERT_TRUE(w.lstFound->isVisible());
  ASSERT_EQ(w.lstFound->count(), 2);
  EXPECT_EQ(w.lstFound->item(0)->text(), good);
  EXPECT_EQ(w.lstFound->item(1)->text(), junk);
  QTest::mouseClick(w.lstFound->viewport(), Qt::LeftButton, {}, w.lstFound->visualItemRect(w.lstFound->item(0)).center());
  EXPECT_EQ(w.txtPath->text(), good);
  EXPECT_FALSE(w.lstFound->isVisible());
  EXPECT_EQ(w.lstCompanies->count(), 3) << "the file clicked is read";

  prompts_->cancelFile(prompt::Kind::OpenFile);
  QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
  EXPECT_EQ(prompts_->seen().back().title, "Open Vantrel for 2013 Data File (W2013.mdb)");
  // Browse opens in the folder of the file shown, and its filter shows the
  // file whatever the case of its name: the file is opened in one try.
  EXPECT_EQ(QDir(prompts_->seen().back().directory), QFileInfo(good).absoluteDir());
  EXPECT_TRUE(prompts_->seen().back().filter.contains("*.MDB")) << prompts_->seen().back().filter.toStdString();

  // One file found: nothing is left to choose from.
  QDir(drive + "/Backup").removeRecursively();
  counter = "0";
  search();
  EXPECT_TRUE(rollover::FoundFiles().isEmpty());
}

TEST_F(RolloverWindowsTest, TheDatabaseSearchRecordsWhatItFinds) {
  const QString drive = folder() + "C";
  hooks().drives = [&] { return QStringList{drive}; };
  file("C/Windows/W2013.mdb");                   // a Windows folder's own files are scanned
  file("C/Windows/Temp/deep/W2013.mdb");         // but nothing below it
  file("C/Apps/Vantrel for 2013/W2013.mdb.used");  // a copy renamed is not the file
  file("C/Apps/Vantrel for 2013/W2013.mdb");
  file("C/Backup/Vantrel for 2013/W2013.mdb");
  search();
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013||Multiple"})) << "two preferred entries";
  EXPECT_EQ(opened, QStringList({"import  browse"}));

  QDir(drive + "/Backup").removeRecursively();
  QDir(drive + "/Windows").removeRecursively();
  counter = "0";
  opened.clear();
  search();
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013|" + drive + "/Apps/Vantrel for 2013/W2013.mdb|"}));
  EXPECT_EQ(opened, QStringList({"import " + drive + "/Apps/Vantrel for 2013/W2013.mdb"}));

  // A second search of the same run started by the offer does not walk;
  // one the user asks for does.
  opened.clear();
  search();
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013||Not Now"}));
  EXPECT_EQ(opened, QStringList({"tutorial"}));
  opened.clear();
  SearchOnRequest();
  QTRY_VERIFY_WITH_TIMEOUT(!frmSearch::Running(), 10000);
  EXPECT_EQ(opened, QStringList({"import " + drive + "/Apps/Vantrel for 2013/W2013.mdb"}));
}

TEST_F(RolloverWindowsTest, WithoutADatabaseTheExporterIsSoughtInItsExactCase) {
  const QString drive = folder() + "D";
  hooks().drives = [&] { return QStringList{folder() + "missing", drive}; };
  file("D/Ravix/2013/rvxexporter.exe");
  file("D/Old/OldW2013.mdb");  // no W2013.mdb: nothing to open by itself
  prompts_->message("Do you want to locate last year's data file (W2013.mdb) yourself?", prompt::No);
  search();
  EXPECT_EQ(row(), QStringList({"NoName|Location|None Found"})) << "the case must match";
  EXPECT_EQ(opened, QStringList({"tutorial"}));

  hooks().drives = [&] { return QStringList{drive}; };
  file("D/Ravix/2013/RVXExporter.exe");
  counter = "0";
  opened.clear();
  search();
  EXPECT_EQ(row(), QStringList({"RVX|" + drive + "/Ravix/2013/RVXExporter.exe|"}));
  EXPECT_EQ(opened, QStringList({"wizard"}));
  EXPECT_EQ(counter, "2");
}

TEST_F(RolloverWindowsTest, NothingFoundIsToldAndOffersBrowse) {
  hooks().drives = [&] { return QStringList{folder() + "empty"}; };
  QDir().mkpath(folder() + "empty/a/b");
  prompts_->message("was found on this computer", prompt::Yes);
  search();
  prompts_->verifyDone();
  EXPECT_EQ(row(), QStringList({"NoName|Location|None Found"}));
  EXPECT_EQ(opened, QStringList({"import  browse"}));
}

TEST_F(RolloverWindowsTest, TheSearchRunsBesideTheProgramAndCancelEndsTheOffer) {
  hooks().drives = [&] { return QStringList{folder()}; };
  frmSearch::Start();
  frmSearch *w = frmSearch::Running();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->isModal()) << "the main window stays usable";
  QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
  EXPECT_FALSE(frmSearch::Running());
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013||Not Now"})) << "a later start does not search again";
  EXPECT_EQ(opened, QStringList({"tutorial"}));
  QTest::qWait(50);  // the check the window had queued does not walk
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013||Not Now"}));

  {
    const work::Records::Arranging arranging;
    db().Connection().exec("DELETE FROM PriorVersionLocation");
  }
  counter = "0";
  opened.clear();
  frmSearch::Start();
  QTest::keyClick(frmSearch::Running(), Qt::Key_Escape);
  EXPECT_FALSE(frmSearch::Running());
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013||Not Now"})) << "Escape cancels as well";
}

// A search that ends while a work holding the program waits (a Restore's
// check of its backup) records what it found and tells it only once that
// wait is over: nothing of it reaches the database or the screen under
// the work.
TEST_F(RolloverWindowsTest, ASearchThatEndsDuringAWaitTellsItAfterIt) {
  hooks().drives = [&] { return QStringList{folder() + "empty"}; };
  QDir().mkpath(folder() + "empty/a");
  prompts_->message("was found on this computer", prompt::No);
  frmSearch::Start();
  ASSERT_TRUE(frmSearch::Running());
  {
    steps::Shown shown(QStringLiteral("Restoring the database..."));
    // Long enough for the walk of an empty folder to end and its window to
    // poll it a few times.
    shown.waitFor([] { std::this_thread::sleep_for(std::chrono::milliseconds(800)); });
    EXPECT_TRUE(frmSearch::Running()) << "the search ended under the work";
    EXPECT_TRUE(row().isEmpty()) << "the search wrote the database under the work";
    EXPECT_EQ(prompts_->seen().size(), 0u);
  }
  QTRY_VERIFY_WITH_TIMEOUT(!frmSearch::Running(), 10000);
  prompts_->verifyDone();
  EXPECT_EQ(row(), QStringList({"NoName|Location|None Found"}));
}

// The done panel's heading reads whole: its lines fit its label, and the
// totals and the list of what was left out stand below it.
void ExpectHeadingWhole(const frmImport &w) {
  EXPECT_LE(w.lblHeader->heightForWidth(w.lblHeader->width()), w.lblHeader->height());
  EXPECT_LE(w.lblHeader->geometry().bottom(), w.lblTotalPayers->geometry().top());
  if (w.lstRefused->isVisible()) {
    EXPECT_LE(w.lblTotalPayees->geometry().bottom(), w.lblRefused->geometry().top());
  }
  EXPECT_LE(w.cmdDone->geometry().bottom(), w.picImport1->height());
}

// The words above the path read whole, however many lines a long path
// wraps them to: the path box, the choices and the payer lists stand below
// them, the lists ending where they did.
void ExpectDatabaseWordsWhole(const frmImport &w) {
  EXPECT_LE(w.lblDatabase->heightForWidth(w.lblDatabase->width()), w.lblDatabase->height())
      << w.lblDatabase->text().toStdString();
  EXPECT_LE(w.lblDatabase->geometry().bottom(), w.txtPath->geometry().top());
  EXPECT_LE(w.lblDatabase->geometry().bottom(), w.cmdBrowse->geometry().top());
  EXPECT_LE(w.txtPath->geometry().bottom(), w.optAllCompanies->geometry().top());
  EXPECT_LE(w.optAllCompanies->geometry().bottom(), w.lstCompanies->geometry().top());
  EXPECT_EQ(w.lstCompany->geometry(), w.lstCompanies->geometry());
  EXPECT_LE(w.lstCompanies->geometry().bottom(), w.lblMessage->geometry().top());
}

// The one file the search found is refused: the window says why, not that
// there were several files, in words that read whole beside a long path.
TEST_F(RolloverWindowsTest, TheOneFileFoundAndRefusedIsNamedWithItsCause) {
  const QString path = file("junk/Bookkeeping Clients/Year End 2013/Backups from the office/W2013.mdb");
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.txtPath->setText(path);
  w.cmdBrowse->hide();
  prompts_->message("This database is not correct. Please select other W2013.mdb.");
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  prompts_->verifyDone();
  EXPECT_FALSE(w.lblDatabase->text().contains("more than one")) << w.lblDatabase->text().toStdString();
  EXPECT_TRUE(w.lblDatabase->text().startsWith("The data file " + path + " could not be read: The file " + path +
                                               " is not a database."))
      << w.lblDatabase->text().toStdString();
  EXPECT_TRUE(w.cmdBrowse->isVisible());
  ExpectDatabaseWordsWhole(w);
}

// The window opened to browse says what the search found: several files,
// none, or nothing at all when the search was cancelled.
TEST_F(RolloverWindowsTest, TheBrowseWindowSaysWhatTheSearchFound) {
  const struct {
    const char *software, *status, *opening;  // opening: empty for the browse line alone
  } cases[] = {
      {"Vantrel for 2013", "Multiple", "There is more than one software data file on your computer."},
      {"NoName", "None Found", "No prior year data file was found on your computer."},
      {"Vantrel for 2013", "Not Now", ""},
  };
  const QString browse = QStringLiteral("Click Browse to locate the data file (W2013.mdb) you want to import.");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.status);
    state(QLatin1String(c.software), QString(), QLatin1String(c.status));
    frmImport w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString opening = QLatin1String(c.opening);
    EXPECT_EQ(w.lblDatabase->text(), opening.isEmpty() ? browse : opening + QStringLiteral("\r\n") + browse);
    EXPECT_TRUE(w.cmdBrowse->isVisible());
    ExpectDatabaseWordsWhole(w);
  }
}

// The sibling program's exporter chosen in Browse hands over to its
// wizard: the import window closes rather than stand over it, and the
// wizard is not owned by the window that goes.
TEST_F(RolloverWindowsTest, TheSiblingsExporterChosenInBrowseClosesTheWindowForItsWizard) {
  state("NoName", "Location", "None Found");
  const QString exporter = file("Ravix/2013/RVXExporter.exe");
  hooks().showWizard = saved_.showWizard;
  {
    frmImport w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    prompts_->file(prompt::Kind::OpenFile, exporter);
    QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
  }
  frmRVXwizard *wizard = nullptr;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *found = qobject_cast<frmRVXwizard *>(top)) wizard = found;
  ASSERT_NE(wizard, nullptr) << "the wizard went with the import window";
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_EQ(row(), QStringList({"RVX|" + exporter + "|"}));
  prompts_->message("Do you want to close the Import Wizard now?", prompt::Yes);
  wizard->close();
}

TEST_F(RolloverWindowsTest, TheImportWindowRollsAllPayersOverAndClosesWithTheState) {
  const QString path = folder() + "Last Year's/W2013.mdb";
  QDir().mkpath(folder() + "Last Year's");
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.txtPath->setText(path);
  w.cmdBrowse->hide();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.optAllCompanies->isChecked());
  EXPECT_EQ(w.lstCompanies->count(), 3);
  EXPECT_EQ(w.lstCompanies->selectedItems().size(), 3);
  EXPECT_EQ(w.lblMessage->text(), "Total Payers:  3\nTotal Payees:  12");
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  EXPECT_TRUE(w.picImport1->isVisible());
  EXPECT_EQ(w.lblTotalPayers->text(), "3");
  ExpectHeadingWhole(w);
  EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM PERSON").toInt(), 12);
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013|" + path + "|Imported"}));
  QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  EXPECT_EQ(opened, QStringList({"tutorial"}));
}

TEST_F(RolloverWindowsTest, AfterNothingWasFoundBrowseRollsOverAndListsWhatWasLeftOut) {
  const QString path = folder() + "W2013.mdb";
  auto tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == "Person")  // a payee whose payer is not in the file
      t.rows.push_back({"", "400-10-9999", true, "", "ORPHAN", "", "O", "", "", "", "", "", "", "", "", "", "", "", "",
                        99, 1});
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, tables));
  state("NoName", "Location", "None Found");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.lblDatabase->text().startsWith("No prior year data file was found on your computer."));
  prompts_->file(prompt::Kind::OpenFile, path);
  QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
  ASSERT_EQ(w.lstCompanies->count(), 3);
  EXPECT_FALSE(w.lstRefused->isVisible());
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  EXPECT_TRUE(w.picImport1->isVisible());
  EXPECT_EQ(w.lblTotalPayees->text(), "12") << "the payee left out did not arrive";
  EXPECT_EQ(w.lblHeader->text(), "Previous year data has been imported except what is listed below.");
  ExpectHeadingWhole(w);
  ASSERT_TRUE(w.lstRefused->isVisible());
  ASSERT_EQ(w.lstRefused->count(), 1);
  EXPECT_EQ(w.lstRefused->item(0)->text(), "400-10-9999   ORPHAN, O - Its payer is not in last year's file");
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013|" + path + "|Imported"}));
}

// Rolling every payer over, each line of a recipient left out names his
// payer, as a single payer's run does; one whose payer is not in the file
// has none to name.
TEST_F(RolloverWindowsTest, AllCompaniesListsEachLineNamingItsPayer) {
  const QString path = folder() + "W2013.mdb";
  auto tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == "Person") {
      for (QVariantList &r : t.rows)
        if (r[1] == "400-10-1002" || r[1] == "600-10-0001") r[15] = "ZZ";  // a country code the program lacks
      t.rows.push_back({"", "400-10-9999", true, "", "ORPHAN", "", "O", "", "", "", "", "", "", "", "", "", "", "", "",
                        99, 1});
    }
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, tables));
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.optAllCompanies->isChecked());
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  ASSERT_TRUE(w.lstRefused->isVisible());
  QStringList lines;
  for (int i = 0; i < w.lstRefused->count(); ++i) lines << w.lstRefused->item(i)->text().section(" - ", 0, 0);
  EXPECT_EQ(lines, QStringList({"ACME: 400-10-1002   PAYEE2, A", QString::fromUtf8("CAF\u00c9 ZETA: 600-10-0001   ZED, C"),
                                "400-10-9999   ORPHAN, O"}));
}

// A recipient left out is named by what his row holds: his last and first
// name, else his second name line, else the line says he has no name;
// no line stands with a blank where the name goes.
TEST_F(RolloverWindowsTest, EachRecipientLeftOutIsNamedByWhatHisRowHolds) {
  const QString path = folder() + "W2013.mdb";
  auto tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == "Person") {
      for (QVariantList &r : t.rows)
        if (r[1] == "400-10-1002") r[4] = "", r[6] = "", r[7] = "PINE TRUST", r[15] = "ZZ";  // refused, his second line alone
      t.rows.push_back({"", "400-10-9998", true, "", "", "", "", " OAK FUND ", "", "", "", "", "", "", "", "", "", "", "",
                        99, 1});
      t.rows.push_back({"", "400-10-9997", true, "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", 99, 2});
      t.rows.push_back({"", "400-10-9996", true, "", "", "", "Ann", "", "", "", "", "", "", "", "", "", "", "", "", 99, 3});
    }
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, tables));
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.optAllCompanies->isChecked());
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  ASSERT_TRUE(w.lstRefused->isVisible());
  QStringList lines;
  for (int i = 0; i < w.lstRefused->count(); ++i) lines << w.lstRefused->item(i)->text().section(" - ", 0, 0);
  EXPECT_EQ(lines, QStringList({"ACME: 400-10-1002   PINE TRUST", "400-10-9998   OAK FUND", "400-10-9997   (no name)",
                                "400-10-9996   Ann"}));
}

TEST_F(RolloverWindowsTest, AReadOfLastYearsFileThatNeverEndedIsNotStartedUnasked) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  state("Vantrel for 2013", path, "");
  rollover::MarkOpenUnderWay(path);  // as a read that took the program down leaves it
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.lstCompanies->count() + w.lstCompany->count(), 0) << "not read again by itself";
  EXPECT_TRUE(w.cmdBrowse->isVisible());
  EXPECT_TRUE(w.lblDatabase->text().startsWith("The last attempt to read this file did not finish."));
  prompts_->file(prompt::Kind::OpenFile, path);
  QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
  EXPECT_EQ(w.lstCompanies->count(), 3) << "read when the user chooses it";
  EXPECT_EQ(rollover::UnfinishedOpen(), "");
}

TEST_F(RolloverWindowsTest, OnePayerAtATimeIntoADatabaseWithPayers) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  testrows::AddPayer(1, {{"Comp_ID", "12-3456789"}, {"OFFICECODE", "0002"}, {"Name", "ACME"}});
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_FALSE(w.optAllCompanies->isEnabled());
  ASSERT_EQ(w.lstCompany->count(), 2);
  // The payer already here is listed apart with the reason.
  ASSERT_EQ(w.lstRefused->count(), 1);
  EXPECT_TRUE(w.lstRefused->isVisible());
  EXPECT_EQ(w.lstRefused->item(0)->text(),
            "12-3456789   ACME - A payer with this TIN and office code is already in this year's data");
  // Choosing "Single Company" again keeps the one list of what was left out.
  QTest::mouseClick(w.optSingleCompany, Qt::LeftButton);
  EXPECT_EQ(w.findChildren<QListWidget *>("lstRefused").size(), 1);
  w.lstCompany->setCurrentRow(0);
  emit w.lstCompany->itemClicked(w.lstCompany->item(0));
  EXPECT_TRUE(w.cmdImport->isEnabled());
  EXPECT_EQ(w.lblMessage->text(), "Total Payees:  1");
  prompts_->message(QString::fromUtf8("Payer: CAF\u00c9 ZETA has been imported."));
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  EXPECT_EQ(db().Connection().scalar("SELECT Name FROM COMPANY WHERE CompanyID = 2").toString(),
            QString::fromUtf8("CAF\u00c9 ZETA"));
  ASSERT_EQ(w.lstCompany->count(), 1);
  EXPECT_EQ(w.lstRefused->count(), 1) << "the payer just rolled over is no news";
  // The last payer: the list empties and the window closes.
  w.lstCompany->setCurrentRow(0);
  emit w.lstCompany->itemClicked(w.lstCompany->item(0));
  prompts_->message("Payer: O'BRIEN CO has been imported.");
  prompts_->message("All previous year data has already been imported.");
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_FALSE(w.isVisible());
}

// A file that cannot be read, chosen after a good one whose payer was
// picked, offers nothing of the good one: Import is off, its list and
// count are gone, and the words name the file chosen.
TEST_F(RolloverWindowsTest, AFileThatCannotBeReadAfterAGoodOneOffersNothingToImport) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  testrows::AddPayer(1, {{"Comp_ID", "12-3456789"}, {"OFFICECODE", "0002"}, {"Name", "ACME"}});
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.lstCompany->count(), 2);
  w.lstCompany->setCurrentRow(0);
  emit w.lstCompany->itemClicked(w.lstCompany->item(0));
  ASSERT_TRUE(w.cmdImport->isEnabled());
  const QString junk = file("junk/W2013.mdb");
  w.cmdBrowse->show();
  prompts_->file(prompt::Kind::OpenFile, junk);
  prompts_->message("This database is not correct. Please select other W2013.mdb.");
  QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_FALSE(w.cmdImport->isEnabled());
  EXPECT_EQ(w.lstCompany->count(), 0);
  EXPECT_EQ(w.lblMessage->text(), "");
  EXPECT_TRUE(w.lblDatabase->text().startsWith("The data file " + junk + " could not be read"))
      << w.lblDatabase->text().toStdString();
}

// Last year's payers with one more, SHORT EIN CO, whose EIN has eight
// digits: the roll-over refuses it.
std::vector<PriorTableSpec> WithShortEinPayer() {
  std::vector<PriorTableSpec> tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == "Company") {
      QVariantList bad = t.rows.front();
      bad[0] = 10;
      bad[2] = "12-345678";
      bad[4] = "SHORT EIN CO";
      bad.back() = false;
      t.rows.push_back(bad);
    }
  return tables;
}

// A payer the roll-over would refuse (an EIN of eight digits) is listed
// with why and cannot be chosen; the others are offered as before.
TEST_F(RolloverWindowsTest, APayerThatCannotBeRolledOverIsMarkedWithWhy) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, WithShortEinPayer()));
  testrows::AddPayer(1, {{"Comp_ID", "12-3456789"}, {"OFFICECODE", "0002"}, {"Name", "ACME"}});
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.lstCompany->count(), 3);
  QListWidgetItem *marked = nullptr;
  for (int i = 0; i < w.lstCompany->count(); ++i) {
    QListWidgetItem *item = w.lstCompany->item(i);
    if (item->text().startsWith("12-345678 ")) marked = item;
    else EXPECT_TRUE(item->flags() & Qt::ItemIsEnabled) << item->text().toStdString();
  }
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->text().contains("SHORT EIN CO   - cannot be rolled over: Incorrect TIN"))
      << marked->text().toStdString();
  EXPECT_FALSE(marked->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(w.lblMessage->text(), "Total Payers:  2") << "the marked payer is not counted among those offered";
  // Even handed to the window, it is not taken.
  w.lstCompany->setCurrentItem(marked);
  emit w.lstCompany->itemClicked(marked);
  EXPECT_FALSE(w.cmdImport->isEnabled());
}

// Rolling over every payer, one the roll-over refuses is marked in the
// list with why and left out of the totals.
TEST_F(RolloverWindowsTest, AllCompaniesMarksAPayerThatCannotBeRolledOver) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, WithShortEinPayer()));
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.optAllCompanies->isChecked());
  ASSERT_EQ(w.lstCompanies->count(), 4);
  QListWidgetItem *marked = nullptr;
  for (int i = 0; i < w.lstCompanies->count(); ++i)
    if (w.lstCompanies->item(i)->text().startsWith("12-345678 ")) marked = w.lstCompanies->item(i);
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->text().contains("SHORT EIN CO   - cannot be rolled over: Incorrect TIN"))
      << marked->text().toStdString();
  EXPECT_FALSE(marked->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(marked->isSelected());
  EXPECT_EQ(w.lstCompanies->selectedItems().size(), 3);
  EXPECT_EQ(w.lblMessage->text(), "Total Payers:  3\nTotal Payees:  12");
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  EXPECT_TRUE(w.picImport1->isVisible());
  EXPECT_EQ(w.lblTotalPayers->text(), "3");
  EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM COMPANY").toInt(), 3);
}

// This year's "Cafe Lumiere" has the EIN of last year's CAFÉ ZETA under
// another office code, and already has ZED as a recipient (as "Zed", with
// a 1099-INT); last year's CAFÉ ZETA also paid NEWBIE.
class SameTinRolloverTest : public RolloverWindowsTest {
 protected:
  // zedCity: ZED's street and city last year, without a state or ZIP code
  // (empty: none).
  void open(frmImport &w, const QString &folderName = "a", const QString &zedCity = {},
            const std::function<void(std::vector<PriorTableSpec> &)> &amend = {}) {
    std::vector<PriorTableSpec> tables = SmallPriorYear();
    if (amend) amend(tables);
    for (PriorTableSpec &t : tables)
      if (t.name == "Person") {
        t.rows.push_back({"", "600-10-0002", true, "", "NEWBIE", "", "D", "", "", "", "", "", "", "", "", "", "", "",
                          "", 9, 2});
        for (QVariantList &r : t.rows)
          if (r[1] == "600-10-0001" && !zedCity.isEmpty()) r[8] = "9 OAK AVE", r[10] = zedCity;
      }
    QDir().mkpath(folder() + folderName);
    const QString path = folder() + folderName + "/W2013.mdb";
    ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, tables));
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    testrows::AddPayee(1, 1, {{"SSN", "600-10-0001"}, {"FNAME", "C"}, {"LNAME", "Zed"}, {"1099INT", -1}});
    testrows::Insert("1099INT", {{"COMPFEDID", 1}, {"PERSID", 1}, {"ID_CLIENT", "1"}, {"R_SSN", "600-10-0001"},
                                 {"R_LNAME", "Zed"}});
    state("Vantrel for 2013", path, "");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < w.lstCompany->count(); ++i)
      if (w.lstCompany->item(i)->text().startsWith("98-7654321")) {
        w.lstCompany->setCurrentRow(i);
        emit w.lstCompany->itemClicked(w.lstCompany->item(i));
      }
    ASSERT_TRUE(w.cmdImport->isEnabled());
  }
  // Import clicked on the chosen CAFÉ ZETA: his recipients join Cafe
  // Lumiere, those there already replaced by last year's; `said` is the
  // message the run ends with.
  void replaceInto(frmImport &w, const QString &said) {
    prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", 0);
    prompts_->choice("already among the recipients of Cafe Lumiere", 1);
    prompts_->message(said);
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    prompts_->verifyDone();
  }
  static void exec(const QString &text) { db().Connection().exec(text); }
  static QString rows(const QString &text) {
    QStringList out;
    auto c = db().Connection().query(sql::Hold::Compared, text);
    for (; !c->eof(); c->moveNext()) {
      QStringList r;
      for (int i = 0; i < c->fieldCount(); ++i) r << c->value(i).toString();
      out << r.join('|');
    }
    return out.join(", ");
  }
};

TEST_F(SameTinRolloverTest, AskedFirstItsRecipientsJoinThePayerOfItsTinAndThoseThereAreKept) {
  frmImport w;
  open(w);
  if (HasFatalFailure()) return;
  prompts_->choice("CAF\u00c9 ZETA has the TIN 98-7654321 of Cafe Lumiere (office code 0005)", 0);
  prompts_->choice("1 recipient of CAF\u00c9 ZETA last year is already among the recipients of Cafe Lumiere", 0);
  prompts_->message(QString::fromUtf8("Payer: CAF\u00c9 ZETA: 1 recipient added to Cafe Lumiere; 1 recipient already "
                                      "there kept as they were."));
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(rows("SELECT CompanyID, Name FROM COMPANY WHERE Comp_ID = '98-7654321'"), "1|Cafe Lumiere");
  EXPECT_EQ(rows("SELECT PersID, SSN, LNAME FROM PERSON WHERE CompanyID = 1 ORDER BY PersID"),
            "1|600-10-0001|Zed, 2|600-10-0002|NEWBIE");
  EXPECT_EQ(rows("SELECT CompanyID, StateID FROM StateID"), "1|IL-9") << "the payer had no number for the state";
  for (int i = 0; i < w.lstCompany->count(); ++i)
    EXPECT_FALSE(w.lstCompany->item(i)->text().startsWith("98-7654321")) << "not offered again";
}

TEST_F(SameTinRolloverTest, ARecipientThereCanTakeLastYearsNameWhichItsReturnsFollow) {
  frmImport w;
  open(w);
  if (HasFatalFailure()) return;
  replaceInto(w, "1 recipient already there took last year's names and addresses.");
  EXPECT_EQ(rows("SELECT PersID, LNAME, FNAME FROM PERSON WHERE CompanyID = 1 ORDER BY PersID"),
            "1|ZED|C, 2|NEWBIE|D");
  EXPECT_EQ(rows("SELECT R_LNAME FROM \"1099INT\" WHERE COMPFEDID = 1 AND PERSID = 1"), "ZED");
}

// One who takes last year's name but keeps his address, last year's
// having no state or ZIP code, is told apart from those that took both and
// listed with why.
TEST_F(SameTinRolloverTest, ARecipientThereKeepingHisAddressIsToldApartAndListedWithWhy) {
  frmImport w;
  open(w, "a", "DALLAS");
  if (HasFatalFailure()) return;
  {
    const work::Records::Arranging arranging;
    exec("UPDATE PERSON SET ADDRESS1 = '1 ELM ST', CITY = 'AUSTIN', STATE = 'TX', ZIP = '78701' WHERE CompanyID = 1");
  }
  prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", 0);
  prompts_->choice("already among the recipients of Cafe Lumiere", 1);
  prompts_->message(QString::fromUtf8("Payer: CAF\u00c9 ZETA: 1 recipient added to Cafe Lumiere; 1 recipient already "
                                      "there took part of them and kept the rest, as listed."));
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(rows("SELECT LNAME, ADDRESS1, CITY, STATE, ZIP FROM PERSON WHERE CompanyID = 1 AND PersID = 1"),
            "ZED|1 ELM ST|AUSTIN|TX|78701");
  ASSERT_TRUE(w.lstRefused->isVisible());
  ASSERT_EQ(w.lstRefused->count(), 1);
  EXPECT_EQ(w.lstRefused->item(0)->text(),
            QString::fromUtf8("CAF\u00c9 ZETA: 600-10-0001   ZED, C - Kept this year's address: last year's address "
                              "(9 OAK AVE, DALLAS) has no state or ZIP code"));
}

// Two payers rolled over into this year's payers of their TINs, one after
// the other in one window: after each, the list holds that run's lines
// alone, each naming the payer it tells of.
TEST_F(SameTinRolloverTest, EachRunListsItsOwnLinesNamingTheirPayer) {
  testrows::AddPayer(2, {{"Comp_ID", "12-3456789"}, {"OFFICECODE", "0001"}, {"Name", "Acme Now"}});
  // His first name this year is not last year's, which he takes; his address stays.
  testrows::AddPayee(2, 1,
                     {{"SSN", "400-10-1001"}, {"FNAME", "a"}, {"LNAME", "PAYEE1"}, {"ADDRESS1", "1 ELM ST"},
                      {"CITY", "AUSTIN"}, {"STATE", "TX"}, {"ZIP", "78701"}});
  {
    const work::Records::Arranging arranging;
    exec("UPDATE PERSON SET ADDRESS1 = '1 ELM ST', CITY = 'AUSTIN', STATE = 'TX', ZIP = '78701' WHERE CompanyID = 1");
  }
  frmImport w;
  open(w, "a", "DALLAS", [](std::vector<PriorTableSpec> &tables) {
    for (PriorTableSpec &t : tables)
      if (t.name == "Person")
        for (QVariantList &r : t.rows)
          if (r[1] == "400-10-1001") r[8] = "9 PINE RD", r[10] = "SALEM";
  });
  if (HasFatalFailure()) return;
  const auto lines = [&w] {
    QStringList out;
    for (int i = 0; i < w.lstRefused->count(); ++i) out << w.lstRefused->item(i)->text();
    return out;
  };
  replaceInto(w, "took part of them and kept the rest, as listed.");
  EXPECT_EQ(lines(), QStringList({QString::fromUtf8("CAF\u00c9 ZETA: 600-10-0001   ZED, C - Kept this year's address: "
                                                    "last year's address (9 OAK AVE, DALLAS) has no state or ZIP code")}));
  bool found = false;
  for (int i = 0; i < w.lstCompany->count(); ++i)
    if (w.lstCompany->item(i)->text().startsWith("12-3456789")) {
      w.lstCompany->setCurrentRow(i);
      emit w.lstCompany->itemClicked(w.lstCompany->item(i));
      found = true;
    }
  ASSERT_TRUE(found);
  prompts_->choice("has the TIN 12-3456789 of Acme Now", 0);
  prompts_->choice("already among the recipients of Acme Now", 1);
  prompts_->message("took part of them and kept the rest, as listed.");
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(lines(), QStringList({"ACME: 400-10-1001   PAYEE1, A - Kept this year's address: last year's address "
                                  "(9 PINE RD, SALEM) has no state or ZIP code"}));
  EXPECT_TRUE(w.lstRefused->isVisible());
}

// The last payer rolled over, some of whose recipients are listed: the
// window stays open on his lines rather than closing with them.
TEST_F(SameTinRolloverTest, TheLastPayersLinesStayInViewAfterIt) {
  frmImport w;
  open(w, "a", {}, [](std::vector<PriorTableSpec> &tables) {
    for (PriorTableSpec &t : tables) {
      if (t.name == "Company") t.rows.erase(t.rows.begin(), t.rows.begin() + 2);  // CAFÉ ZETA alone
      if (t.name == "Person")
        t.rows.push_back({"", "600-10-00", true, "", "SHORT", "", "E", "", "", "", "", "", "", "", "", "", "", "", "", 9, 3});
    }
  });
  if (HasFatalFailure()) return;
  prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", 1);
  prompts_->message("1 not rolled over are listed.");
  prompts_->message("All previous year data has already been imported.");
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_TRUE(w.isVisible());
  ASSERT_TRUE(w.lstRefused->isVisible());
  ASSERT_EQ(w.lstRefused->count(), 1);
  EXPECT_TRUE(w.lstRefused->item(0)->text().startsWith(QString::fromUtf8("CAF\u00c9 ZETA: 600-10-00   SHORT, E - ")))
      << w.lstRefused->item(0)->text().toStdString();
  EXPECT_FALSE(w.cmdImport->isEnabled());
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

// A payer whose recipients joined this year's payer of his TIN is not
// offered again by the next window but listed with why; offered again for
// a recipient of his gone since, a second Replace does not count again
// those who took last year's facts the first time.
TEST_F(SameTinRolloverTest, AJoinedPayerIsNotOfferedAgainNorAReplaceCountedTwice) {
  {
    frmImport w;
    open(w);
    if (HasFatalFailure()) return;
    replaceInto(w, "1 recipient already there took last year's names and addresses.");
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  }
  const auto offered = [](const frmImport &w) {
    for (int i = 0; i < w.lstCompany->count(); ++i)
      if (w.lstCompany->item(i)->text().startsWith("98-7654321")) return i;
    return -1;
  };
  {
    frmImport again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(offered(again), -1);
    QStringList lines;
    for (int i = 0; i < again.lstRefused->count(); ++i) lines << again.lstRefused->item(i)->text();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("98-7654321   CAF\u00c9 ZETA - Its recipients are all among those of "
                                                 "Cafe Lumiere already")))
        << lines.join('\n').toStdString();
    QTest::mouseClick(again.cmdClose, Qt::LeftButton);
  }
  {
    const work::Records::Arranging arranging;
    exec("DELETE FROM PERSON WHERE SSN = '600-10-0002'");
  }
  frmImport third;
  third.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
  const int row = offered(third);
  ASSERT_GE(row, 0);
  third.lstCompany->setCurrentRow(row);
  emit third.lstCompany->itemClicked(third.lstCompany->item(row));
  prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", 0);
  prompts_->choice("already among the recipients of Cafe Lumiere", 1);
  prompts_->message(QString::fromUtf8("Payer: CAF\u00c9 ZETA: 1 recipient added to Cafe Lumiere; 1 recipient already "
                                      "there held last year's names and addresses already."));
  QTest::mouseClick(third.cmdImport, Qt::LeftButton);
  prompts_->verifyDone();
}

// Skipped, nothing arrives; added as another payer, it is a payer of its own.
TEST_F(SameTinRolloverTest, ItCanBeSkippedOrAddedAsAnotherPayer) {
  for (const int road : {2, 1}) {
    SCOPED_TRACE(road);
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM COMPANY");
    }
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM PERSON");
    }
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM \"1099INT\"");
    }
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM StateID");
    }
    frmImport w;
    open(w, QString::number(road));
    if (HasFatalFailure()) return;
    prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", road);
    if (road == 1) prompts_->message("has been imported.");
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    prompts_->verifyDone();
    EXPECT_EQ(rows("SELECT count(*) FROM COMPANY WHERE Comp_ID = '98-7654321'"), road == 1 ? "2" : "1");
    EXPECT_EQ(rows("SELECT count(*) FROM PERSON"), road == 1 ? "3" : "1");
  }
}

// A path typed into the box and Enter reads the file typed; Browse is not
// opened.
TEST_F(RolloverWindowsTest, APathTypedAndEnterReadsTheFileTyped) {
  const QString path = folder() + "typed/W2013.mdb";
  file("typed/W2013.mdb");
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  state("Vantrel for 2013", "", "Multiple");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.txtPath->setFocus();
  QTest::keyClicks(w.txtPath, path);
  const int asked = prompt::askedCount();
  QTest::keyClick(w.txtPath, Qt::Key_Return);
  EXPECT_EQ(prompt::askedCount(), asked) << "no file dialog";
  EXPECT_EQ(w.txtPath->text(), path);
  EXPECT_EQ(w.lstCompanies->count(), 3) << "the file typed is read";
}

TEST_F(RolloverWindowsTest, AFileFoundBeforeThatIsGoneIsSaidToBeGone) {
  const QString path = folder() + "gone/W2013.mdb";
  state("Vantrel for 2013", path, "");
  frmImport w;
  prompts_->message("The data file " + path + " is no longer there.");
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  prompts_->verifyDone();
  EXPECT_TRUE(w.cmdBrowse->isVisible());
  EXPECT_EQ(w.txtPath->text(), "");
  EXPECT_FALSE(w.optSingleCompany->isEnabled());
}

TEST_F(RolloverWindowsTest, AFileThatIsNoDatabaseReturnsToBrowseAndCloseDeclines) {
  const QString path = file("junk/W2013.mdb");
  state("Vantrel for 2013", "", "Multiple");
  frmImport w;
  w.cmdBrowse->show();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_FALSE(w.optSingleCompany->isEnabled());
  prompts_->cancelFile(prompt::Kind::OpenFile);
  QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
  EXPECT_EQ(w.txtPath->text(), "");
  prompts_->file(prompt::Kind::OpenFile, path);
  prompts_->message("This database is not correct. Please select other W2013.mdb.");
  QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
  EXPECT_TRUE(w.cmdBrowse->isVisible());
  EXPECT_FALSE(w.optAllCompanies->isEnabled());
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013||Not Now"}));
  EXPECT_EQ(opened, QStringList({"tutorial"}));
}

// Runs the import window as the menu and the start-up open it, and `use`
// once it is open. A window that ended without its loop ending would leave
// the run waiting: after five seconds it is ended here, and the test fails.
// True when the window was opened.
bool RunImportWindow(const QString &path, const std::function<void(frmImport &)> &use) {
  bool stuck = false, opened = false;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget *top : QApplication::topLevelWidgets()) {
      auto *window = qobject_cast<frmImport *>(top);
      if (!window) continue;
      if (window->isVisible() && !opened) {
        opened = true;
        use(*window);
      } else if (!window->isVisible() && clock.elapsed() > 5000 && !stuck) {
        stuck = true;
        window->show();
        window->done(0);
      }
    }
  });
  poll.start();
  frmImport::ShowModal(path, false);
  poll.stop();
  EXPECT_FALSE(stuck) << "the window ended, and the program went on waiting for it";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  return opened;
}

// The window opened again on the file it rolled over: that all is here is
// said before any window opens, and the program goes on. Asked, another
// file can be chosen in the window instead.
TEST_F(RolloverWindowsTest, TheWindowOpenedTwiceOnOneFileSaysAllIsHereWithNoWindowLeft) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  state("Vantrel for 2013", path, "");
  EXPECT_TRUE(RunImportWindow(path, [](frmImport &w) {
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  }));
  ASSERT_EQ(db().Connection().scalar("SELECT count(*) FROM COMPANY").toInt(), 3);
  ASSERT_EQ(row(), QStringList({"Vantrel for 2013|" + path + "|Imported"}));

  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another file" : "no other file");
    prompts_->message("All previous year data has already been imported.", another ? prompt::Yes : prompt::No);
    bool browsing = false;
    const bool opened = RunImportWindow(path, [&](frmImport &w) {
      browsing = w.cmdBrowse->isVisible() && !w.optAllCompanies->isEnabled() && !w.optSingleCompany->isEnabled() &&
                 w.lblDatabase->text().contains("Click Browse to locate another data file");
      QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
    prompts_->verifyDone();
    EXPECT_TRUE(prompts_->seen().back().text.contains(path)) << "the file is named";
    EXPECT_TRUE(prompts_->seen().back().text.contains(
        "To keep this year's names and addresses instead, restore that backup (Utilities, Backup/Restore Database) "
        "and roll the payer over again choosing Keep."))
        << "how a Replace is made a Keep";
    EXPECT_EQ(opened, another);
    EXPECT_EQ(browsing, another);
    EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM COMPANY").toInt(), 3);
  }
}

// A path remembered is read at once, and Browse beside it chooses another
// file, which is read and rolled over in its place.
TEST_F(RolloverWindowsTest, ARememberedPathIsChangedWithBrowse) {
  QDir().mkpath(folder() + "a");
  QDir().mkpath(folder() + "b");
  const QString remembered = folder() + "a/W2013.mdb", other = folder() + "b/W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, remembered, SmallPriorYear()));
  auto tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == "Company")
      for (QVariantList &r : t.rows) r[4] = "OTHER " + r[4].toString();
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, other, tables));
  state("Vantrel for 2013", remembered, "");
  QStringList listed;
  EXPECT_TRUE(RunImportWindow(remembered, [&](frmImport &w) {
    EXPECT_EQ(w.txtPath->text(), remembered);
    EXPECT_EQ(w.lstCompanies->count(), 3);
    EXPECT_TRUE(w.cmdBrowse->isVisible()) << "another file can be chosen";
    EXPECT_LE(w.txtPath->geometry().right(), w.cmdBrowse->geometry().left()) << "the path box leaves Browse room";
    prompts_->file(prompt::Kind::OpenFile, other);
    QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(QDir(prompts_->seen().back().directory), QFileInfo(remembered).absoluteDir());
    EXPECT_EQ(w.txtPath->text(), other);
    for (int i = 0; i < w.lstCompanies->count(); ++i) listed << w.lstCompanies->item(i)->data(Qt::UserRole + 2).toString();
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  }));
  EXPECT_EQ(listed.size(), 3);
  for (const QString &name : listed) EXPECT_TRUE(name.startsWith("OTHER ")) << name.toStdString();
  auto names = db().Connection().query(sql::Hold::Compared, "SELECT Name FROM COMPANY ORDER BY Name");
  for (; !names->eof(); names->moveNext()) EXPECT_TRUE(names->value(0).toString().startsWith("OTHER "));
  EXPECT_EQ(row(), QStringList({"Vantrel for 2013|" + other + "|Imported"}));
}

TEST_F(RolloverWindowsTest, TheWizardImportsTheExportFolderAndFinishes) {
  hooks().documentsFolder = [this] { return folder() + "Documents"; };
  state("RVX", "", "");
  auto *w = new frmRVXwizard;
  w->show();
  QTest::mouseClick(w->cmdStart, Qt::LeftButton);
  EXPECT_TRUE(QDir(frmRVXwizard::ExportFolder()).exists());
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  EXPECT_EQ(w->cmdNext->text(), "Import Data");
  testrows::AddPayer(1, {{"Name", "KEEP"}});
  prompts_->message("No Export Files found.");
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  QFile bad(frmRVXwizard::ExportFolder() + "/notes.txt");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.close();
  prompts_->message("Please check the CSV file name.");
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  EXPECT_EQ(w->page(), 0);
  EXPECT_EQ(db().Connection().scalar("SELECT Name FROM COMPANY").toString(), "KEEP") << "a wrong name leaves the data";
  QFile::remove(bad.fileName());
  QFile csv(frmRVXwizard::ExportFolder() + "/1099-INT Form.csv");
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write(QByteArray(kTitles) + "12-3456789,BANK,,1 RD,,CITY,IL,60601,,,400-12-3456,DOE,JO,,,2 ST,,CITY,IL,60602,,A1\n");
  csv.close();
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  // Asked once the files are judged, before this year's payer goes; No
  // leaves him.
  const char *question = "The export files give 1 payer and 1 recipient to roll over.\r\n\r\nThis year's 1 payer, "
                         "with their recipients and returns, will be emptied first";
  prompts_->message(question, prompt::No);
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  EXPECT_EQ(w->page(), 1);
  EXPECT_EQ(db().Connection().scalar("SELECT Name FROM COMPANY").toString(), "KEEP");
  EXPECT_FALSE(QDir(folder() + "Backup").exists());
  prompts_->message(question, prompt::Yes);
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(w->page(), 2);
  EXPECT_EQ(w->lblPayers->text(), "1");
  EXPECT_EQ(w->lblRecipients->text(), "1");
  EXPECT_FALSE(w->lblError->isVisibleTo(w));
  EXPECT_EQ(db().Connection().scalar("SELECT Name FROM COMPANY").toString(), "BANK");
  // The data of before is kept, and the wizard says where.
  const QStringList kept = QDir(folder() + "Backup").entryList({"*.bkp"}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(w->lblMsg->text().endsWith(kept[0])) << w->lblMsg->text().toStdString();
  // Its words read whole, the backup's path wrapping to the lines it needs.
  EXPECT_LE(w->lblMsg->heightForWidth(w->lblMsg->width()), w->lblMsg->height()) << w->lblMsg->text().toStdString();
  EXPECT_LE(w->lblMsg->geometry().bottom(), w->height());
  QTest::mouseClick(w->cmdFinish, Qt::LeftButton);
  EXPECT_EQ(row(), QStringList({"RVX||Imported"}));
  EXPECT_EQ(opened, QStringList({"tutorial"}));
}

// A payer refused for a line break in his name is named to the user with
// why, before the word of the error list, which shows only the rows of a
// payer stored; the other payer goes in.
TEST_F(RolloverWindowsTest, TheWizardNamesAPayerItRefused) {
  frmRVXwizard *w = wizardOnItsImportPage();
  QFile csv(frmRVXwizard::ExportFolder() + "/1099-INT Form.csv");
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write(QByteArray(kTitles) + "12-3456789,\"BAD\nBANK\",,1 RD,,CITY,IL,60601,,,400-12-3456,DOE,JO,,,2 ST,,CITY,IL,60602,,A1\n"
            "12-3456780,GOOD BANK,,1 RD,,CITY,IL,60601,,,400-12-3457,ROE,JO,,,2 ST,,CITY,IL,60602,,A2\n");
  csv.close();
  prompts_->message("The export files give 1 payer and 1 recipient to roll over; 2 lines of them cannot be rolled "
                    "over and will be listed in the import error list.", prompt::Yes);
  prompts_->message(QString::fromUtf8("These payers were not rolled over, nor any of their recipients:\r\n\r\n"
                                      "12-3456789   BAD\uFFFDBANK - Line 2 of the file 1099-INT Form.csv: Payer: NAME "
                                      "holds a control character"));
  prompts_->message("There were errors found during the import process.");
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(w->page(), 2);
  EXPECT_EQ(w->lblPayers->text(), "1");
  EXPECT_EQ(w->lblRecipients->text(), "1");
  EXPECT_EQ(w->lblError->text(), "2");
  EXPECT_EQ(db().Connection().scalar("SELECT group_concat(Name) FROM COMPANY").toString(), "GOOD BANK");
  QTest::mouseClick(w->cmdFinish, Qt::LeftButton);
}

// A run that would store no payer empties nothing, asks nothing and shows
// what would have been listed; the wizard stays on its Import Data.
TEST_F(RolloverWindowsTest, AFolderThatWouldPostNothingLeavesTheDataAndSaysWhy) {
  frmRVXwizard *w = wizardOnItsImportPage();
  testrows::AddPayer(1, {{"Name", "KEEP"}});
  QFile csv(frmRVXwizard::ExportFolder() + "/1099-INT Form.csv");
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write(QByteArray(kTitles) + "12-3456789,\"BAD\nBANK\",,1 RD,,CITY,IL,60601,,,400-12-3456,DOE,JO,,,2 ST,,CITY,IL,60602,,A1\n");
  csv.close();
  prompts_->message("No record of the export files can be rolled over, so nothing was changed: this year's data is "
                    "as it was.\r\n\r\n12-3456789   BAD");
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(w->page(), 1);
  EXPECT_TRUE(w->cmdNext->isVisible());
  EXPECT_EQ(db().Connection().scalar("SELECT group_concat(Name) FROM COMPANY").toString(), "KEEP");
  EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM TempPayeeErr").toInt(), 0);
  EXPECT_FALSE(QDir(folder() + "Backup").exists());
}

// Enter on the last page is its OK, not the hidden Import Data.
TEST_F(RolloverWindowsTest, EnterOnTheWizardsLastPageEndsIt) {
  frmRVXwizard *w = wizardOnItsImportPage();
  QFile csv(frmRVXwizard::ExportFolder() + "/1099-INT Form.csv");
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write(QByteArray(kTitles) + "12-3456789,BANK,,1 RD,,CITY,IL,60601,,,400-12-3456,DOE,JO,,,2 ST,,CITY,IL,60602,,A1\n");
  csv.close();
  prompts_->message("Roll over the export files now?", prompt::Yes);
  QTest::mouseClick(w->cmdNext, Qt::LeftButton);
  EXPECT_EQ(w->page(), 2);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(row(), QStringList({"RVX||Imported"}));
}

// Enter on the pane that says all arrived ends it, as its OK does; the
// Import button of the pane before it is not pressed a second time.
TEST_F(RolloverWindowsTest, EnterOnTheDonePaneEndsItAndImportsNothingAgain) {
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  state("Vantrel for 2013", path, "");
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mouseClick(w.cmdImport, Qt::LeftButton);
  ASSERT_TRUE(w.picImport1->isVisible());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM PERSON").toInt(), 12);
  EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM COMPANY").toInt(), 3);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(opened, QStringList({"tutorial"}));
}

TEST_F(RolloverWindowsTest, ClosingTheWizardAsksAndKeepsTheOffer) {
  state("RVX", "", "");
  frmRVXwizard *w = new frmRVXwizard;
  w->show();
  prompts_->message("Do you want to close the Import Wizard now?", prompt::No);
  w->close();
  EXPECT_TRUE(w->isVisible());
  prompts_->message("Do you want to close the Import Wizard now?", prompt::Yes);
  w->close();
  EXPECT_EQ(row(), QStringList({"RVX||"}));
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace

// A second Replace over recipients who took last year's facts the first
// time changes no row, and says so: the count counts the rows it changed,
// whatever shape last year's file gives the facts (lower case, blanks
// around them, a ZIP code of nine digits, a middle name, a telephone).
TEST_F(SameTinRolloverTest, ASecondReplaceCountsOnlyTheRowsItChanges) {
  struct Case {
    const char *what;
    std::function<void(QVariantList &)> zed;
  };
  const std::vector<Case> cases = {
      {"street, city, state and ZIP", [](QVariantList &r) { r[8] = "9 OAK AVE", r[10] = "DALLAS", r[11] = "TX", r[12] = "75201"; }},
      {"lower case", [](QVariantList &r) { r[6] = "c", r[8] = "9 oak ave", r[10] = "dallas", r[11] = "tx", r[12] = "75201"; }},
      {"blanks around", [](QVariantList &r) { r[4] = " ZED ", r[8] = " 9 OAK AVE ", r[10] = "DALLAS ", r[11] = "TX", r[12] = " 75201"; }},
      {"ZIP of nine digits", [](QVariantList &r) { r[8] = "9 OAK AVE", r[10] = "DALLAS", r[11] = "TX", r[12] = "752011234"; }},
      {"middle name, second line, telephone", [](QVariantList &r) {
         r[5] = "Q", r[8] = "9 OAK AVE", r[9] = "APT 2", r[10] = "DALLAS", r[11] = "TX", r[12] = "75201-1234";
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM COMPANY");
      exec("DELETE FROM PERSON");
      exec("DELETE FROM \"1099INT\"");
    }
    {
      frmImport w;
      open(w, c.what, {}, [&](std::vector<PriorTableSpec> &tables) {
        for (PriorTableSpec &t : tables)
          if (t.name == "Person")
            for (QVariantList &r : t.rows)
              if (r[1] == "600-10-0001") c.zed(r);
      });
      if (HasFatalFailure()) return;
      replaceInto(w, "1 recipient already there took last year's names and addresses.");
      QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    }
    const QString before = rows("SELECT * FROM PERSON WHERE SSN = '600-10-0001'");
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM PERSON WHERE SSN = '600-10-0002'");
    }
    frmImport again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    for (int i = 0; i < again.lstCompany->count(); ++i)
      if (again.lstCompany->item(i)->text().startsWith("98-7654321")) {
        again.lstCompany->setCurrentRow(i);
        emit again.lstCompany->itemClicked(again.lstCompany->item(i));
      }
    ASSERT_TRUE(again.cmdImport->isEnabled());
    replaceInto(again, "1 recipient already there held last year's names and addresses already.");
    EXPECT_EQ(rows("SELECT * FROM PERSON WHERE SSN = '600-10-0001'"), before);
    QTest::mouseClick(again.cmdClose, Qt::LeftButton);
  }
}

// Eight recipients of last year's ACME already among those of this year's
// payer of its TIN, none holding a return: after a first Replace (which
// adds two), a second writes none of the nine and counts none as taken.
TEST_F(SameTinRolloverTest, ASecondReplaceOverRecipientsWithoutReturnsCountsNone) {
  testrows::AddPayer(2, {{"Comp_ID", "12-3456789"}, {"OFFICECODE", "0001"}, {"Name", "Acme Now"}});
  for (int i = 1; i <= 8; ++i)
    testrows::AddPayee(2, i, {{"SSN", QString("400-10-%1").arg(1000 + i)}, {"FNAME", "a"}, {"LNAME", QString("Payee%1").arg(i)}});
  const auto pickAcme = [](frmImport &w) {
    for (int i = 0; i < w.lstCompany->count(); ++i)
      if (w.lstCompany->item(i)->text().startsWith("12-3456789")) {
        w.lstCompany->setCurrentRow(i);
        emit w.lstCompany->itemClicked(w.lstCompany->item(i));
      }
  };
  const auto replace = [this](frmImport &w, const QString &said) {
    prompts_->choice("has the TIN 12-3456789 of Acme Now", 0);
    prompts_->choice("already among the recipients of Acme Now", 1);
    prompts_->message(said);
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    prompts_->verifyDone();
  };
  {
    frmImport w;
    open(w);
    if (HasFatalFailure()) return;
    pickAcme(w);
    replace(w, "8 recipients already there took last year's names and addresses.");
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  }
  const QString before = rows("SELECT * FROM PERSON WHERE CompanyID = 2 AND SSN <> '400-10-1010' ORDER BY PersID");
  {
    const work::Records::Arranging arranging;
    exec("DELETE FROM PERSON WHERE CompanyID = 2 AND SSN = '400-10-1010'");
  }
  frmImport again;
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  pickAcme(again);
  ASSERT_TRUE(again.cmdImport->isEnabled());
  replace(again, "1 recipient added to Acme Now; 9 recipients already there held last year's names and addresses already.");
  EXPECT_EQ(rows("SELECT * FROM PERSON WHERE CompanyID = 2 AND SSN <> '400-10-1010' ORDER BY PersID"), before);
  QTest::mouseClick(again.cmdClose, Qt::LeftButton);
}

// A payer whose recipients joined this year's payer of his TIN, all but
// one whose TIN the roll-over refuses, is not offered by the window opened again: a second roll-over
// of him would add no one.
TEST_F(SameTinRolloverTest, AJoinedPayerWithARecipientRefusedIsNotOfferedAgain) {
  {
    frmImport w;
    open(w, "a", {}, [](std::vector<PriorTableSpec> &tables) {
      for (PriorTableSpec &t : tables)
        if (t.name == "Person")
          t.rows.push_back({"", "600-10-00", true, "", "SHORT", "", "E", "", "", "", "", "", "", "", "", "", "", "", "", 9, 3});
    });
    if (HasFatalFailure()) return;
    prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", 0);
    prompts_->choice("already among the recipients of Cafe Lumiere", 0);
    prompts_->message("1 recipient added to Cafe Lumiere; 1 recipient already there kept as they were.");
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    prompts_->verifyDone();
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  }
  frmImport again;
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  for (int i = 0; i < again.lstCompany->count(); ++i)
    EXPECT_FALSE(again.lstCompany->item(i)->text().startsWith("98-7654321")) << "offered again";
  QStringList lines;
  for (int i = 0; i < again.lstRefused->count(); ++i) lines << again.lstRefused->item(i)->text();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("98-7654321   CAF\u00c9 ZETA - Its recipients are all among those of "
                                               "Cafe Lumiere already")))
      << lines.join('\n').toStdString();
}

// A Replace writes over this year's names, which no later roll-over gives
// back: this year's data is kept in a backup first, and the message says
// where and how to keep this year's instead. A Keep needs none.
TEST_F(SameTinRolloverTest, AReplaceKeepsThisYearsDataAndSaysHowToKeepItInstead) {
  const QDir backups(folder() + "Backup");
  const auto kept = [&] { return backups.entryList(QDir::Files); };
  {
    frmImport w;
    open(w);
    if (HasFatalFailure()) return;
    prompts_->choice("has the TIN 98-7654321 of Cafe Lumiere", 0);
    prompts_->choice("already among the recipients of Cafe Lumiere", 0);
    prompts_->message("1 recipient already there kept as they were.");
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    prompts_->verifyDone();
    EXPECT_EQ(kept(), QStringList()) << "a Keep writes over no one";
  }
  {
    const work::Records::Arranging arranging;
    exec("DELETE FROM PERSON WHERE SSN = '600-10-0002'");
  }
  frmImport w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int i = 0; i < w.lstCompany->count(); ++i)
    if (w.lstCompany->item(i)->text().startsWith("98-7654321")) {
      w.lstCompany->setCurrentRow(i);
      emit w.lstCompany->itemClicked(w.lstCompany->item(i));
    }
  ASSERT_TRUE(w.cmdImport->isEnabled());
  replaceInto(w, "1 recipient already there took last year's names and addresses.\r\n\r\nThis year's data before "
                 "it is kept in ");
  ASSERT_EQ(kept().size(), 1);
  EXPECT_EQ(rows("SELECT LNAME FROM PERSON WHERE SSN = '600-10-0001'"), "ZED");
  auto backup = sql::Database::open(backups.filePath(kept().front()), appinfo::DatabasePassword());
  EXPECT_EQ(backup->scalar("SELECT group_concat(LNAME) FROM PERSON").toString(), "Zed");
  backup->close();
  // The rest rolled over, the window says all is here, naming the backup
  // that makes the Replace a Keep.
  while (w.lstCompany->count() > 0 && w.isVisible()) {
    w.lstCompany->setCurrentRow(0);
    emit w.lstCompany->itemClicked(w.lstCompany->item(0));
    prompts_->message("Payer: ");
    if (w.lstCompany->count() == 1) prompts_->message("All previous year data has already been imported.");
    QTest::mouseClick(w.cmdImport, Qt::LeftButton);
    prompts_->verifyDone();
  }
  const QString said = prompts_->seen().back().text;
  EXPECT_TRUE(said.startsWith("All previous year data has already been imported.")) << said.toStdString();
  EXPECT_TRUE(said.contains("this year's data from before it is in the backup it kept, " +
                            QDir::toNativeSeparators(backups.filePath(kept().front())) + ". To keep"))
      << said.toStdString();
}

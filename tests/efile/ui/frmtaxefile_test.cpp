// The e-file screen as a person uses it: a form and a payer chosen,
// recipients clicked, E-File pressed, the answer of the stand-in service
// read back from the returns, the e-file log and the lists.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "data/dbobj.h"
#include "data/globals.h"
#include "efile/ui/frmefiledlist.h"
#include "data/statements.h"
#include "faultvfs.h"
#include <sqlite3.h>
#include "data/ui/rowlistview.h"
#include "worksession/ui/workcontext.h"
#include "dialogs/seams.h"
#include "efile/ui/frmefileguide.h"
#include "payers/ui/seams.h"
#include "payers/ui/frmcompany.h"
#include "dialogs/windows.h"
#include "efile/service/efilebuilds.h"
#include "efile/service/efileforms.h"
#include "efile/service/efilemarks.h"
#include "efile/service/efilerun.h"
#include "efile/service/uploadrecord.h"
#include "efile/ui/frmefileproblems.h"
#include "efile/ui/frmtaxefile.h"
#include "efile/ui/frmwebbrowser.h"
#include "platform/desktop.h"
#include "servicefixture.h"
#include "testrows.h"
#include "work/records.h"
#include "writecheck.h"

namespace {

using efile_ui::frmTaxEfile;
const QString kUser = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");

// Returns 1 to n of each payer, as the IRS build of the form would stage them.
efileservice::BuiltFile stubMiscBuild(const efileservice::BuildRequest &r, QIODevice &text) {
  efileservice::BuiltFile out;
  text.write("T\r\n");
  for (const qint64 payer : r.payers) {
    out.payersBuilt << payer;
    // As a build reads the mark (the stub's own rule, a test's read).
    const work::FactWriter reading(work::Scope::TestReads);
    auto c = db().Connection().query(
        sql::Hold::Compared,
        QStringLiteral("SELECT PERSID, ID_CLIENT FROM [1099MISC] WHERE COMPFEDID = ? AND EFILE = 'N'"), {payer});
    for (; !c->eof(); c->moveNext()) {
      const qint64 pers = c->value(0).toLongLong();
      if (!r.returns.isEmpty() &&
          std::none_of(r.returns.begin(), r.returns.end(), [&](const auto &k) { return k.persId == pers; }))
        continue;
      out.returns.append({payer, pers, c->value(1).toString()});
      text.write(QStringLiteral("B%1\r\n").arg(pers).toLatin1());
    }
  }
  return out;
}

struct RecordingOpener : desktop::Opener {
  bool open(const QUrl &url) override {
    opened << url.toString();
    return accepts;
  }
  QStringList opened;
  bool accepts = true;  // the desktop took the address
};

class TaxEfileScreenTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    stub_.emplace(QStringLiteral("1099MISC"), stubMiscBuild);
    desktop::setOpener(&opener_);
    Globals::EfileGuideDismissed = false;
  }
  void TearDown() override {
    if (frmTaxEfile *w = frmTaxEfile::Loaded()) dialogs::Unload(w);
    if (auto *b = efile_ui::frmWebBrowser::Loaded()) dialogs::Unload(b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desktop::setOpener(nullptr);
    stub_.reset();
    ServiceTest::TearDown();
  }
  std::optional<efileservice::ReplacedBuild> stub_;
  // Two voided W-2s of payer 1, one marked "X", one "x".
  static void addVoidedW2s() {
    const struct {
      int persId;
      const char *ssn, *first, *wages, *voidMark;
    } voided[] = {{3, "444-55-6666", "Vi", "900", "X"}, {4, "555-66-7777", "Wu", "800", "x"}};
    for (const auto &v : voided) {
      const QString ssn = QString::fromLatin1(v.ssn), first = QString::fromLatin1(v.first);
      testrows::AddPayee(1, v.persId,
                         {{"SSN", ssn}, {"FNAME", first}, {"LNAME", "Void"},
                          {"NAMELIST", ssn + QStringLiteral("   Void, ") + first}, {"W2", -1}});
      testrows::AddReturn("W2", 1, v.persId, "1",
                          {{"EE_SSN", ssn}, {"EE_FNAME", first}, {"EE_LNAME", "Void"}, {"WAGES", v.wages},
                           {"EFILE", "N"}, {"VOID", v.voidMark}});
    }
  }
  static void addAccount() {
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("INSERT INTO EfileAccount (Efile_EMAIL, UserID, AccountCreated) VALUES ('a@b.test', ?, '-1')"),
           {kUser});
    }
  }
  static void choose(QComboBox *box, const QString &text) {
    const int i = box->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  static void click(RowListView *list, int row) {
    const QModelIndex entry = list->model()->index(row, 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
  }
  static QStringList texts(RowListView *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->textAt(i).trimmed();
    return out;
  }
  RecordingOpener opener_;
};

TEST_F(TaxEfileScreenTest, WithoutAnAccountNoFormCanBeChosen) {
  frmTaxEfile *w = frmTaxEfile::Load();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("E-file My Forms"));
  EXPECT_FALSE(w->cboTaxForms->isEnabled());
  EXPECT_EQ(w->cboTaxForms->count(), int(efileservice::EfileForms().size()) + 1) << "its prompt and every e-filed type";
  EXPECT_EQ(w->cboTaxForms->itemText(1), QStringLiteral("1099-MISC"));
  EXPECT_TRUE(w->optSingle->isChecked());
  EXPECT_FALSE(w->cmdEfile->isEnabled());
  EXPECT_FALSE(w->cmdSelectAll->isEnabled()) << "nothing is listed to select";
  // The screen says why no form can be chosen.
  EXPECT_TRUE(w->lblEfileMsg->text().startsWith("Create your e-file account first"));
  EXPECT_EQ(w->cboTaxForms->toolTip(), w->lblEfileMsg->text());
}

// Opened while a payer's 1099-MISC is in work, the screen stands on that
// form and payer; a recipient with two returns counts once and each of his
// returns is told apart.
TEST_F(TaxEfileScreenTest, ItOpensOnTheWorkInHandAndCountsPayeesNotReturns) {
  addAccount();
  addMiscPayer(1, 2);
  addMiscPayer(2, 1);
  testrows::AddReturn(QStringLiteral("1099MISC"), 1, 1, QStringLiteral("2"),
                      {{QStringLiteral("P_NAME"), QStringLiteral("Payer 1")}, {QStringLiteral("RENTS"), QStringLiteral("5.00")},
                       {QStringLiteral("VOID"), QStringLiteral("")}, {QStringLiteral("EFILE"), QStringLiteral("N")}});
  QWidget main;
  auto *work = new WorkContext(&main);
  auto *area = new QMdiArea(&main);
  main.resize(1000, 700);
  area->resize(1000, 700);
  main.show();
  const dialogs::Seams saved = dialogs::seams();
  dialogs::seams().ShowInMain = [area](QWidget *w) { area->addSubWindow(w)->show(); };
  work->chooseForm(QStringLiteral("1099MISC"));
  work->putPayerInWork(2, QStringLiteral("Payer 2"));
  work->putPayerInWork(1, QStringLiteral("Payer 1"));
  frmTaxEfile *w = frmTaxEfile::Load();
  dialogs::seams() = saved;
  EXPECT_EQ(w->cboTaxForms->currentText(), QStringLiteral("1099-MISC"));
  EXPECT_EQ(w->CurrentLink(), QStringLiteral("1099MISC"));
  EXPECT_TRUE(w->cboPayer->currentText().startsWith(QStringLiteral("Payer 1"))) << w->cboPayer->currentText().toStdString();
  EXPECT_EQ(texts(w->lstPayees),
            (QStringList{"Lee1, Pat   (return 1)", "Lee1, Pat   (return 2)", "Lee2, Pat"}));
  EXPECT_EQ(w->lblAnalysis->text(), QStringLiteral("Total Payees:     2\nPayees Available: 2\nPayees E-filed:   0\n"
                                                   "Returns:          3 (3 available, 0 e-filed)"));
  // The count of a selection names payees, and counts them: Pat Lee1's two
  // returns are one payee of the two.
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  EXPECT_EQ(w->lstPayees->selectedRows().size(), 3);
  EXPECT_EQ(w->lblCount->text(), QStringLiteral("2 payee(s) selected."));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  for (const int row : {0, 1}) {
    click(w->lstPayees, row);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("1 payee(s) selected.")) << row;
  }
  EXPECT_EQ(work->payer(), 1) << "the payer in work stays";
  dialogs::Unload(w);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A form the screen does not list leaves the choice to the user.
  work->chooseForm(QStringLiteral("1099A"));
  frmTaxEfile *other = frmTaxEfile::Load();
  EXPECT_EQ(other->CurrentLink(), QString());
  EXPECT_EQ(other->cboPayer->count(), 0);
}

// Another form chosen keeps the payer chosen where he files that form too,
// his lists read for it; where he does not, no payer is shown as chosen.
TEST_F(TaxEfileScreenTest, AnotherFormKeepsThePayerWhoFilesIt) {
  addAccount();
  addW2Payer();
  addMiscPayer(2, 1);
  testrows::AddReturn(QStringLiteral("1099MISC"), 1, 1, QStringLiteral("1"),
                      {{QStringLiteral("P_NAME"), QStringLiteral("Acme Tools")}, {QStringLiteral("RENTS"), QStringLiteral("5.00")},
                       {QStringLiteral("VOID"), QStringLiteral("")}, {QStringLiteral("EFILE"), QStringLiteral("N")}});
  frmTaxEfile *w = frmTaxEfile::Load();
  const struct {
    const char *payer;
    const char *shown;  // the payer box after W-2 is chosen
    int payees;         // recipients listed to e-file
  } cases[] = {{"Acme Tools", "Acme Tools", 2}, {"Payer 2", "", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.payer);
    choose(w->cboTaxForms, QStringLiteral("1099-MISC"));
    choose(w->cboPayer, QString::fromLatin1(c.payer));
    choose(w->cboTaxForms, QStringLiteral("W-2"));
    EXPECT_EQ(w->cboPayer->currentText().trimmed(), QString::fromLatin1(c.shown));
    EXPECT_EQ(w->lstPayees->count(), c.payees);
    if (c.payees == 0) continue;
    click(w->lstPayees, 0);
    prompts_->message(QStringLiteral("Your file has been uploaded."));
    QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
    prompts_->verifyDone();
    EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"Y", "N"}));
  }
}

// The address window after a browser could not be opened: it grows so that
// its message reads to its last line.
TEST_F(TaxEfileScreenTest, TheAddressWindowShowsItsWholeMessage) {
  QWidget main;
  auto *area = new QMdiArea(&main);
  main.resize(1000, 700);
  area->resize(1000, 700);
  main.show();
  const dialogs::Seams saved = dialogs::seams();
  dialogs::seams().ShowInMain = [area](QWidget *w) {
    QMdiSubWindow *frame = area->addSubWindow(w);
    frame->adjustSize();
    frame->show();
  };
  opener_.accepts = false;
  efile_ui::frmWebBrowser *b = efile_ui::frmWebBrowser::Open(QStringLiteral("https://partner.example.test/secure/checkin.aspx?id=1"));
  dialogs::seams() = saved;
  QApplication::processEvents();
  EXPECT_EQ(b->lblMessage->text(), "No web browser could be opened.  Copy the address above into your browser.");
  EXPECT_GE(b->lblMessage->height(), b->lblMessage->heightForWidth(b->lblMessage->width())) << "no line cut";
  EXPECT_LE(b->lblMessage->geometry().bottom(), b->height());
  EXPECT_LE(dialogs::FrameOf(b)->geometry().bottom(), area->height());
}

TEST_F(TaxEfileScreenTest, ASinglePayerW2RunFilesTheChosenRecipientsOnly) {
  addAccount();
  addW2Payer();
  frmTaxEfile *w = frmTaxEfile::Load();
  ASSERT_TRUE(w->cboTaxForms->isEnabled());
  EXPECT_FALSE(w->cmdSelectAll->isEnabled()) << "Select All waits for a form and its list";
  EXPECT_EQ(w->lblEfileMsg->text(), "");
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  EXPECT_EQ(w->CurrentLink(), QStringLiteral("W2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  ASSERT_EQ(texts(w->lstPayees), (QStringList{"222-33-4444   O'Brien, Mary", "333-44-5555   Roy, Luc"}));
  EXPECT_EQ(w->lblAnalysis->text(), QStringLiteral("Total Payees:     2\nPayees Available: 2\nPayees E-filed:   0"));
  click(w->lstPayees, 1);
  EXPECT_EQ(w->lblCount->text(), QStringLiteral("1 payee(s) selected."));
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);

  const QJsonObject sent = QJsonDocument::fromJson(service_->received().value(0).body).object();
  EXPECT_EQ(sent.value(QStringLiteral("userId")).toString(), kUser);
  EXPECT_TRUE(sent.value(QStringLiteral("data")).toString().contains(QLatin1String("RW333445555")));
  EXPECT_FALSE(sent.value(QStringLiteral("data")).toString().contains(QLatin1String("RW222334444")));
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"N", "Y"}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Filed FROM EfileLog WHERE CompanyID = 1")).toInt(), -1);
  // The lists show the new state, the payer still chosen.
  EXPECT_EQ(texts(w->lstPayees), (QStringList{"222-33-4444   O'Brien, Mary"}));
  EXPECT_EQ(texts(w->lstEfiled), (QStringList{"333-44-5555   Roy, Luc"}));
  // The partner site's check-in page opened over https; the window claims
  // no more than the desktop told, and its sentence reads whole.
  EXPECT_EQ(opener_.opened, (QStringList{"https://partner.example.test/secure/checkin.aspx?id=1"}));
  efile_ui::frmWebBrowser *browser = efile_ui::frmWebBrowser::Loaded();
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->lblMessage->text().contains("was opened"));
  EXPECT_TRUE(browser->lblMessage->wordWrap());
  opener_.accepts = false;
  browser->cmdBrowse_Click();
  EXPECT_EQ(browser->lblMessage->text(), "No web browser could be opened.  Copy the address above into your browser.");

  // Reset takes the e-filed recipient back.
  click(w->lstEfiled, 0);
  prompts_->message(QStringLiteral("Are you sure you want to reset the SELECTED payee(s)?"), prompt::Yes);
  QTest::mouseClick(w->cmdReset, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"N", "N"}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Filed FROM EfileLog WHERE CompanyID = 1")).toInt(), 0);
  EXPECT_EQ(w->lstPayees->count(), 2);
}

// A run whose selection holds three problems lists all three at once, in a
// window the user keeps (and can save); nothing is sent or marked.
TEST_F(TaxEfileScreenTest, EveryProblemOfTheRunIsListedAndNothingIsSent) {
  addAccount();
  addW2Payer();
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE COMPANY SET Address2 = 'Suite 4\u00ba', Address1 = '1234 Industrial Parkway West'"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '98765 Long Meadow Crescent' WHERE PERSID = 2"));
  }
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);

  EXPECT_TRUE(service_->received().isEmpty()) << "nothing is sent";
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"N", "N"}));
  efile_ui::frmEfileProblems *list = efile_ui::frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->grdProblems->rowCount(), 3);
  QStringList rows;
  for (int r = 0; r < 3; ++r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << list->grdProblems->item(r, c)->text();
    rows << cells.join(QLatin1Char('|'));
  }
  EXPECT_EQ(rows, (QStringList{"Acme Tools|||The second address line", "Acme Tools|||The street address",
                               "Acme Tools|Luc Roy|W-2|Box \"f Employee's address and ZIP code\""}));

  const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("EfileProblems-%1.txt").arg(QCoreApplication::applicationPid()));
  prompts_->file(prompt::Kind::SaveFile, path);
  QTest::mouseClick(list->cmdSave, Qt::LeftButton);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  saved.remove();
  ASSERT_EQ(lines.size(), 5) << "the heading, the column line and a line a problem";
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Acme Tools\tLuc Roy\tW-2\t")));
  // Placed in a work area at its own size, as the main window places it,
  // the window shows every column.
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  QMdiSubWindow *frame = area.addSubWindow(list);
  frame->adjustSize();
  frame->show();
  for (int c = 0; c < 5; ++c)
    EXPECT_LT(list->grdProblems->columnViewportPosition(c) + 10, list->grdProblems->viewport()->width()) << c;
  // Its Close takes the frame along: no empty window is left behind.
  QTest::mouseClick(list->cmdClose, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(area.subWindowList().isEmpty());
  EXPECT_EQ(efile_ui::frmEfileProblems::Loaded(), nullptr);

  // Listed again, then corrected and filed: the list of the earlier run goes.
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  if (w->cmdSelectAll->text() == QStringLiteral("Select All")) QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  ASSERT_NE(efile_ui::frmEfileProblems::Loaded(), nullptr);
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET Address2 = '', Address1 = '1 Main St'"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '1 Elm St' WHERE PERSID = 2"));
  }
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  if (w->cmdSelectAll->text() == QStringLiteral("Select All")) QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"Y", "Y"}));
  EXPECT_EQ(efile_ui::frmEfileProblems::Loaded(), nullptr) << "no stale list after the upload";
}

// An employee without an address: the wage file carries it blank, the run
// is sent and marked, and the list names what was left blank, each row
// leading to the recipient's screen.
TEST_F(TaxEfileScreenTest, AnEmployeeWithoutAnAddressIsFiledAndListedAsANotice) {
  addAccount();
  addW2Payer();
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE PERSON SET CITY = '', STATE = '', ZIP = '' WHERE PersID = 2"));
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '' WHERE PERSID = 2"));
  }
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);

  ASSERT_EQ(service_->received().size(), 1) << "the file is sent";
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"Y", "Y"}));
  efile_ui::frmEfileProblems *list = efile_ui::frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->lblHeading->text().startsWith(QStringLiteral("The W-2 e-file was made. 4 field(s) listed are blank")))
      << list->lblHeading->text().toStdString();
  ASSERT_EQ(list->grdProblems->rowCount(), 4);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(list->grdProblems->item(r, 1)->text(), QStringLiteral("Luc Roy"));
    EXPECT_TRUE(list->grdProblems->item(r, 4)->text().endsWith(QStringLiteral("the W-2 e-file leaves it blank")));
    list->grdProblems->selectRow(r);
    EXPECT_TRUE(list->cmdRecipient->isEnabled());
  }
}

// The payer's name and its second line together longer than the wage
// file's employer name: the problem names both lines, and the list leads to
// the payer screen, on that payer, where it is mended.
TEST_F(TaxEfileScreenTest, APayersOwnProblemLeadsToThePayerScreen) {
  addAccount();
  addW2Payer();
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET Name = 'Acme Tools and Industrial Supply', Name2 = 'DBA Acme Hardware Company'"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '98765 Long Meadow Crescent' WHERE PERSID = 2"));
  }
  QWidget main;
  auto *work = new WorkContext(&main);
  main.show();
  // The payer screen stands over the main window, as in the program.
  const payers_ui::Seams savedSeams = payers_ui::seams();
  payers_ui::seams().ShowModal = [](QDialog *d) { d->show(); };
  payers_ui::seams().Main.Instance = [&main] { return &main; };
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  efile_ui::frmEfileProblems *list = efile_ui::frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  list->setParent(&main, Qt::Window);
  ASSERT_EQ(list->grdProblems->rowCount(), 2);
  EXPECT_EQ(list->grdProblems->item(0, 3)->text(), "The name and its second line");
  EXPECT_EQ(list->grdProblems->item(0, 4)->text(),
            "is 58 characters long, longer than the 57 characters the e-file record holds");
  EXPECT_FALSE(list->cmdPayer->isEnabled()) << "no row chosen";
  list->grdProblems->selectRow(1);
  EXPECT_FALSE(list->cmdPayer->isEnabled()) << "a W-2's problem is mended on its own screen";
  list->grdProblems->selectRow(0);
  ASSERT_TRUE(list->cmdPayer->isEnabled());
  prompts_->message(QStringLiteral("Incomplete Information."));  // the test's payer has no telephone
  QTest::mouseClick(list->cmdPayer, Qt::LeftButton);
  frmCompany *payer = frmCompany::Loaded();
  ASSERT_NE(payer, nullptr);
  EXPECT_EQ(work->payer(), 1);
  EXPECT_EQ(payer->txtCoName->text(), "Acme Tools and Industrial Supply");
  EXPECT_TRUE(payer->lblEfileNote->isVisible());
  EXPECT_TRUE(payer->lblEfileNote->text().startsWith("The name and its second line are longer together than the 57"))
      << payer->lblEfileNote->text().toStdString();
  payer->close();
  payers_ui::seams() = savedSeams;
  dialogs::Unload(list);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The e-file guide leaves the e-file windows their room at 1024x768, and
// goes once the user closes it, by its button or its frame's close box
// (for the run), or ticks its box (for good); closed by the program with
// the e-file screen it comes again beside the next one.
TEST_F(TaxEfileScreenTest, TheEfileGuideIsNarrowAndGoesWhenTheUserSaysSo) {
  QMdiArea area;
  area.resize(1024, 700);
  area.show();
  const dialogs::Seams saved = dialogs::seams();
  dialogs::seams().ShowInMain = [&area](QWidget *w) { area.addSubWindow(w)->show(); };
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE LogFile SET EfileGuide = '-1'"));
  }
  using Guide = efile_ui::frmEfileGuide;
  const struct {
    const char *how;
    std::function<void(Guide *)> close;
    bool shownAgain;
  } cases[] = {
      {"its Close button", [](Guide *g) { QTest::mouseClick(g->cmdClose, Qt::LeftButton); }, false},
      {"its frame's close box", [](Guide *g) { dialogs::FrameOf(g)->close(); }, false},
      {"the program, with the e-file screen", [](Guide *) { Guide::Unload(); }, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.how);
    Globals::EfileGuideDismissed = false;
    Guide *g = Guide::Show();
    ASSERT_NE(g, nullptr);
    EXPECT_LT(dialogs::FrameOf(g)->width(), 1024 / 4) << "less than a quarter of the screen";
    c.close(g);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Guide::Loaded(), nullptr);
    Guide *again = Guide::Show();
    EXPECT_EQ(again != nullptr, c.shownAgain);
    if (again) Guide::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EfileGuide FROM LogFile")).toString(), QStringLiteral("-1"));
  }
  Globals::EfileGuideDismissed = false;
  dialogs::seams() = saved;
}

TEST_F(TaxEfileScreenTest, ARefusedUploadLeavesEveryRecipientToBeFiled) {
  addAccount();
  addW2Payer();
  service_->answer(QStringLiteral("UploadData"), {200, EfileTestService::UploadRefused(QStringLiteral("bad")), 0});
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  prompts_->message(QStringLiteral("There are errors in your upload file."));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  EXPECT_EQ(w->cmdSelectAll->text(), QStringLiteral("Unselect"));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2")), (QStringList{"N", "N"}));
  EXPECT_EQ(w->lstPayees->count(), 2);
  EXPECT_EQ(w->lstEfiled->count(), 0);
  EXPECT_TRUE(opener_.opened.isEmpty());
}

// A server error after the whole file left: the user is told it may have
// arrived, and the next E-File asks about it before anything is sent again.
TEST_F(TaxEfileScreenTest, AnUploadThatMayHaveArrivedIsAskedAboutBeforeSendingAgain) {
  addAccount();
  addW2Payer();
  service_->answer(QStringLiteral("UploadData"), {500, "{}", 0});
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  prompts_->message(QStringLiteral("The file may have reached the e-file service. Check your e-file account"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  ASSERT_EQ(service_->received().size(), 1);
  EXPECT_EQ(efileservice::PendingUploads().size(), 1);

  prompts_->message(QStringLiteral("it is not known whether the e-file service received it"), prompt::Yes);
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  EXPECT_EQ(service_->received().size(), 1) << "sent a second time";
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2")), (QStringList{"Y", "Y"}));
  EXPECT_TRUE(efileservice::PendingUploads().isEmpty());
}

TEST_F(TaxEfileScreenTest, NoMoreThan75RecipientsGoToOneRun) {
  addAccount();
  addMiscPayer(5, 76);
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("1099-MISC"));
  choose(w->cboPayer, QStringLiteral("Payer 5"));
  ASSERT_EQ(w->lstPayees->count(), 76);
  // Select All takes every entry, says so once and keeps E-File off.
  prompts_->message(QStringLiteral("You can only select up to 75 recipients at a time when e-filing."));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  EXPECT_EQ(w->lstPayees->selectedRows().size(), 76);
  EXPECT_EQ(w->lblCount->text(), QStringLiteral("76 payee(s) selected."));
  EXPECT_FALSE(w->cmdEfile->isEnabled());
  // One entry unselected: 75 may go.
  click(w->lstPayees, 0);
  EXPECT_TRUE(w->cmdEfile->isEnabled());
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE EFILE = 'Y'")).toInt(), 75);
  EXPECT_EQ(column(QStringLiteral("SELECT FILING || totCount FROM [1096] WHERE COMPFEDID = 5 ORDER BY FILING")),
            (QStringList{"E75", "P1"}));
}

TEST_F(TaxEfileScreenTest, MultiplePayersAbove75SelectNothingAndFileWhatWasChosen) {
  addAccount();
  addMiscPayer(5, 40);
  addMiscPayer(6, 40);
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("1099-MISC"));
  prompts_->message(QStringLiteral("You have selected the Multiple Payers option to e-file."));
  QTest::mouseClick(w->optMultiple, Qt::LeftButton);
  ASSERT_EQ(texts(w->lstPayers), (QStringList{"Payer 5", "Payer 6"}));
  prompts_->message(QStringLiteral("You can only select up to 75 recipients"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  EXPECT_TRUE(w->lstPayers->selectedRows().isEmpty());
  EXPECT_EQ(w->cmdSelectAll->text(), QStringLiteral("Select All"));
  EXPECT_FALSE(w->cmdEfile->isEnabled());
  click(w->lstPayers, 1);
  EXPECT_TRUE(w->cmdEfile->isEnabled());
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT COMPFEDID || EFILE FROM [1099MISC] ORDER BY 1")),
            (QStringList{"5N", "6Y"}));
  EXPECT_EQ(texts(w->lstPayers), (QStringList{"Payer 5"}));
  EXPECT_EQ(texts(w->lstPayersEfiled), (QStringList{"Payer 6"}));
}

// The e-filed recipients' list of a payer, and what its View / Print
// prints, read a name stored with its apostrophe held as a double quote as
// the e-file screen's own lists read it: O'Brien.
TEST_F(TaxEfileScreenTest, TheEfiledListReadsApostrophesAsTheOtherListsDo) {
  addAccount();
  addW2Payer();
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET Name = 'Acme O\"Neil Tools' WHERE CompanyID = 1"));
  }
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  ASSERT_EQ(texts(w->lstPayees).value(0), QStringLiteral("222-33-4444   O'Brien, Mary"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  prompts_->message(QStringLiteral("You have selected the Multiple Payers option to e-file."));
  QTest::mouseClick(w->optMultiple, Qt::LeftButton);
  ASSERT_EQ(w->lstPayersEfiled->count(), 1);
  click(w->lstPayersEfiled, 0);
  auto *list = dynamic_cast<efile_ui::frmEfiledList *>(dialogs::FindWindow(QStringLiteral("frmEfiledList")));
  ASSERT_NE(list, nullptr);
  const QAbstractItemModel *grid = list->gridEfiledRecipients->model();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->index(0, 2).data().toString(), QStringLiteral("O'Brien"));
  EXPECT_EQ(column(QStringLiteral("SELECT Name || ' / ' || LName FROM EfiledList ORDER BY SSN")),
            (QStringList{"Acme O'Neil Tools / O'Brien", "Acme O'Neil Tools / Roy"}))
      << "what the list's print reads";
  EXPECT_EQ(scalar(QStringLiteral("SELECT LNAME FROM PERSON WHERE PersID = 1")).toString(), QStringLiteral("O\"Brien"))
      << "the stored form stays";
  efile_ui::frmEfiledList::Unload();
}

TEST_F(TaxEfileScreenTest, EFileAsksForRecipientsFirst) {
  addAccount();
  addW2Payer();
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  prompts_->message(QStringLiteral("Please select recipient(s)/payee(s) you want to e-file."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  EXPECT_TRUE(service_->received().isEmpty());
}

// With recipients in both lists and neither picked in, Select All takes
// those still to be e-filed, and E-File sends them; a key that moves the
// highlight picks as a click does, so E-File takes the list it moved in.
TEST_F(TaxEfileScreenTest, SelectAllAndKeysChooseTheListThatEFileTakes) {
  addAccount();
  addW2Payer();
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EFILE = 'Y' WHERE PERSID = 2"));
  }
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  ASSERT_EQ(w->lstPayees->count(), 1);
  ASSERT_EQ(w->lstEfiled->count(), 1);
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  EXPECT_EQ(w->lstPayees->selectedRows(), (QList<int>{0}));
  EXPECT_EQ(w->lblCount->text(), QStringLiteral("1 payee(s) selected."));
  EXPECT_EQ(w->cmdSelectAll->text(), QStringLiteral("Unselect"));
  QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
  EXPECT_TRUE(w->lstPayees->selectedRows().isEmpty()) << "Unselect All takes back what it chose";

  // The e-filed list moved in by a key: E-File is for the other list.
  for (RowListView *list : {w->lstEfiled, w->lstPayees}) {
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Space);
    if (list == w->lstEfiled) {
      EXPECT_EQ(w->lblCount->text(), QStringLiteral("1 E-filed payee(s) selected."));
      EXPECT_FALSE(w->cmdEfile->isEnabled());
      QTest::keyClick(list, Qt::Key_Space);  // taken back
    }
  }
  EXPECT_EQ(w->lblCount->text(), QStringLiteral("1 payee(s) selected."));
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"Y", "Y"}));
}

// A voided W-2 is neither offered, counted nor sent, in either mark case.
TEST_F(TaxEfileScreenTest, VoidedW2sAreNotOffered) {
  addAccount();
  addW2Payer();
  addVoidedW2s();
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  EXPECT_EQ(texts(w->lstPayees), (QStringList{"222-33-4444   O'Brien, Mary", "333-44-5555   Roy, Luc"}));
  EXPECT_EQ(w->lblAnalysis->text(), QStringLiteral("Total Payees:     2\nPayees Available: 2\nPayees E-filed:   0"));
  prompts_->message(QStringLiteral("You have selected the Multiple Payers option to e-file."));
  QTest::mouseClick(w->optMultiple, Qt::LeftButton);
  EXPECT_EQ(efileservice::CountUnfiledForms(1, QStringLiteral("W2")), 2);
  click(w->lstPayers, 0);
  EXPECT_EQ(w->lblCount->text(), QStringLiteral("1 payer(s) selected."));
  prompts_->message(QStringLiteral("Your file has been uploaded."));
  QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
  const QString data =
      QJsonDocument::fromJson(service_->received().value(0).body).object().value(QStringLiteral("data")).toString();
  EXPECT_FALSE(data.contains(QLatin1String("444556666")));
  EXPECT_FALSE(data.contains(QLatin1String("555667777")));
  EXPECT_TRUE(data.contains(QLatin1String("RF     000000002")));
  EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"Y", "Y", "N", "N"}));
}

// The program stopped between the service's answer and the marks: the next
// opening of the screen says the outcome is not known and lets the user
// mark the forms filed or leave them to be filed.
TEST_F(TaxEfileScreenTest, AnUploadWithoutARecordedAnswerIsSettledByTheUser) {
  struct Stopped {};
  const struct {
    int answer;
    const char *marks;
    int filed;
  } cases[] = {{prompt::Yes, "YY", -1}, {prompt::No, "NN", 0}};
  addAccount();
  addW2Payer();
  int uploads = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.marks);
    efileservice::SetAnswerSeam([] { throw Stopped{}; });
    EXPECT_THROW(efileservice::RunEfile({QStringLiteral("W-2"), {QStringLiteral("W2"), {1}, {}}, kUser}), Stopped);
    efileservice::SetAnswerSeam({});
    ASSERT_EQ(service_->received().size(), ++uploads);

    prompts_->message(QStringLiteral("it is not known whether the e-file service received it"), c.answer);
    frmTaxEfile *w = frmTaxEfile::Load();
    const prompt::Request &asked = prompts_->seen().back();
    EXPECT_EQ(asked.title, QStringLiteral("E-file My Forms"));
    EXPECT_TRUE(asked.text.startsWith(QLatin1String("An upload of 2 W-2 form(s) of Acme Tools, sent on ")));
    EXPECT_TRUE(asked.text.contains(QLatin1String("Check your e-file account before you send these forms again.")));
    EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")).join(QString()), QLatin1String(c.marks));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Filed FROM EfileLog WHERE CompanyID = 1")).toInt(), c.filed);
    EXPECT_TRUE(efileservice::PendingUploads().isEmpty());
    // Settled: the screen does not ask again, and shows the forms where
    // the answer put them.
    choose(w->cboTaxForms, QStringLiteral("W-2"));
    choose(w->cboPayer, QStringLiteral("Acme Tools"));
    EXPECT_EQ(w->lstEfiled->count(), c.filed ? 2 : 0);
    dialogs::Unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE W2 SET EFILE = 'N'"));
    }
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE EfileLog SET Filed = 0"));
    }
  }
}

// A corrected (or unfinished) return is never offered as ready to e-file:
// the list leaves it out and the count lines say what becomes of it.
TEST_F(TaxEfileScreenTest, CorrectedReturnsAreNotOfferedAndTheCountsSayWhereTheyGo) {
  addAccount();
  addMiscPayer(5, 4);
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET CORRECTED = 'X' WHERE PERSID = 1"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET FINISHED = 0 WHERE PERSID = 2"));
  }
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("1099-MISC"));
  choose(w->cboPayer, QStringLiteral("Payer 5"));
  EXPECT_EQ(texts(w->lstPayees), (QStringList{"Lee3, Pat", "Lee4, Pat"}));
  EXPECT_EQ(w->lblAnalysis->text(), QStringLiteral("Total Payees:     2\nPayees Available: 2\nPayees E-filed:   0\n"
                                                   "Corrected (not e-filed, print and mail them): 1"));

  // The correction of a return already e-filed goes the same way: the
  // return stays listed as e-filed and the count of corrections holds it.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET CORRECTED = 'X', EFILE = 'Y' WHERE PERSID = 3"));
  }
  choose(w->cboPayer, QStringLiteral("Payer 5"));
  EXPECT_EQ(texts(w->lstPayees), (QStringList{"Lee4, Pat"}));
  EXPECT_EQ(texts(w->lstEfiled), (QStringList{"Lee3, Pat"}));
  EXPECT_TRUE(w->lblAnalysis->text().endsWith(QLatin1String("Corrected (not e-filed, print and mail them): 2")))
      << w->lblAnalysis->text().toStdString();
}

// Leaving an unsettled upload's forms to be filed is what can file them
// twice: the program's own box keeps the record when the user presses Enter
// on the default button, presses Escape or closes it, and nothing is sent.
TEST_F(TaxEfileScreenTest, TheUnsettledUploadQuestionKeepsTheRecordByDefaultOnEscapeAndOnClose) {
  struct Stopped {};
  addAccount();
  addW2Payer();
  efileservice::SetAnswerSeam([] { throw Stopped{}; });
  EXPECT_THROW(efileservice::RunEfile({QStringLiteral("W-2"), {QStringLiteral("W2"), {1}, {}}, kUser}), Stopped);
  efileservice::SetAnswerSeam({});
  ASSERT_EQ(service_->received().size(), 1);
  ASSERT_EQ(efileservice::PendingUploads().size(), 1);

  const struct {
    const char *name;
    std::function<void(QMessageBox *)> act;
  } ways[] = {
      {"Enter on the default button", [](QMessageBox *b) { QTest::keyClick(b, Qt::Key_Return); }},
      {"Escape", [](QMessageBox *b) { QTest::keyClick(b, Qt::Key_Escape); }},
      {"the close box", [](QMessageBox *b) { b->close(); }},
  };
  // The real dialogs answer, not the script: every box shown is answered
  // the way under test, so a box the question should not have led to is
  // answered too and seen in what was sent.
  prompt::setHandler(nullptr);
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    QStringList shown;
    QTimer answerer;
    // Answered as a person does, once it has been up long enough to read: a
    // key that follows the typing before it at once answers no question.
    QPointer<QMessageBox> up;
    QElapsedTimer upFor;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (box != up) {
        up = box;
        upFor.start();
      }
      if (box && upFor.elapsed() >= 500) {
        shown << box->text();
        way.act(box);
        up = nullptr;
      }
    });
    answerer.start(20);
    frmTaxEfile *w = frmTaxEfile::Load();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QLatin1String("Cancel: decide later"))) << shown.first().toStdString();
    EXPECT_EQ(efileservice::PendingUploads().size(), 1) << "the upload's record was cleared";
    EXPECT_EQ(column(QStringLiteral("SELECT EFILE FROM W2 ORDER BY PERSID")), (QStringList{"N", "N"}));
    // E-File asks again rather than sending.
    choose(w->cboTaxForms, QStringLiteral("W-2"));
    choose(w->cboPayer, QStringLiteral("Acme Tools"));
    QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
    QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
    answerer.stop();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().contains(QLatin1String("it is not known whether the e-file service received it")));
    EXPECT_EQ(service_->received().size(), 1) << "sent a second time";
    EXPECT_EQ(efileservice::PendingUploads().size(), 1);
    dialogs::Unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  prompt::setHandler(prompts_.get());
}

}  // namespace

namespace {

class FullDiskEfileTest : public TaxEfileScreenTest {
 protected:
  void SetUp() override {
    TaxEfileScreenTest::SetUp();
    FailingWrites::installFileSystem();
    DBObj::Instance().CloseDB();
    openDatabase();
  }
};

// Another form chosen while the file takes no writes: its e-file tables
// cannot be made, the screen says so, and the form, payer, lists and the
// recipient picked stay as they were; once the file takes writes the same
// choice goes through.
TEST_F(FullDiskEfileTest, AnotherFormWhoseTablesCannotBeMadeLeavesTheScreenAsItWas) {
  addAccount();
  addW2Payer();
  addMiscPayer(2, 1);
  frmTaxEfile *w = frmTaxEfile::Load();
  choose(w->cboTaxForms, QStringLiteral("W-2"));
  choose(w->cboPayer, QStringLiteral("Acme Tools"));
  click(w->lstPayees, 0);
  const QString payer = w->cboPayer->currentText();
  const QStringList payees = texts(w->lstPayees), efiled = texts(w->lstEfiled);
  ASSERT_FALSE(payees.isEmpty());
  const QString count = w->lblCount->text();
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message(QStringLiteral("The 1099-MISC form could not be chosen, as its e-file tables could not be made: "
                                     "the disk is full. Nothing was changed; what was saved before is kept."));
    choose(w->cboTaxForms, QStringLiteral("1099-MISC"));
    prompts_->verifyDone();
  }
  EXPECT_EQ(prompts_->seen().size(), 1u) << "one message";
  EXPECT_EQ(w->cboTaxForms->currentText(), QStringLiteral("W-2"));
  EXPECT_EQ(w->CurrentLink(), QStringLiteral("W2"));
  EXPECT_EQ(w->cboPayer->currentText(), payer);
  EXPECT_EQ(texts(w->lstPayees), payees);
  EXPECT_EQ(texts(w->lstEfiled), efiled);
  EXPECT_EQ(w->lstPayees->selectedRows(), QList<int>{0}) << "the recipient picked stays picked";
  EXPECT_EQ(w->lblCount->text(), count);

  choose(w->cboTaxForms, QStringLiteral("1099-MISC"));
  EXPECT_EQ(w->CurrentLink(), QStringLiteral("1099MISC"));
  EXPECT_TRUE(hasTable(QStringLiteral("IRS_1099MISC")));
  choose(w->cboPayer, QStringLiteral("Payer 2"));
  EXPECT_EQ(w->lstPayees->count(), 1);
}

}  // namespace

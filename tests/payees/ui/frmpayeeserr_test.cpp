/*
 * Runs the list of refused import rows, and the closing of the payee screen, through a real main
 * window and a database. The fixture stores two payers and four refused rows before each test, and
 * a test then opens the list by its menu command. From there a test works the window's own boxes
 * and buttons, and checks both what the window shows and what the TempPayeeErr table still holds.
 * Questions are answered by a script set up before the click that raises them, and the report
 * preview is replaced through a seam. The last two tests need no error rows: they compare which
 * payer stays in work after the payee screen closes.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "payers/payerrecord.h"
#include "testpayers.h"
#include "../../shell/shell_fixture.h"
#include "data/statements.h"
#include "dialogs/windows.h"
#include "payees/ui/frmemployees.h"
#include "payees/ui/frmpayeeserr.h"
#include "payees/ui/menucommands.h"
#include "payees/ui/seams.h"
#include "shell/frmmain.h"
#include "work/records.h"

using payees_ui::frmPayeesErr;

namespace {

// The main window with the payee windows' menu commands, and two payers
// with rows an import refused.
class ImportErrorListTest : public ShellTest {
 protected:
  // The seams are copied before a test can change them, and the menu commands are registered
  // before the main window is built and loaded, because the tests reach the list only through its
  // menu item.
  void SetUp() override {
    ShellTest::SetUp();
    savedPayees_ = payees_ui::seams();
    payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
    main_ = std::make_unique<frmMain>();
    ASSERT_TRUE(main_->MDIForm_Load());
    main_->show();
    QApplication::processEvents();
    payers::PayerRecord p1 = PayerFixtureRecord(1, "Acme", "West");
    payers::PayerRecord p2 = PayerFixtureRecord(12345, "Bolt's", "");
    testrows::SavePayer(p1);
    testrows::SavePayer(p2);
    // Each string is pasted in as the whole VALUES list, so it needs seven SQL literals in column
    // order. The rows are stored out of TIN order, 333 before 111, so that a sorted grid proves
    // the sorting. The name O"Hara is stored with a double quote where the grid shows an
    // apostrophe.
    for (const char *row : {"1, '333-33-3333', 'Cy', 'Q', 'Zed', 'W2', 'Invalid TIN'",
                            "1, '111-11-1111', 'Al', '', 'O\"Hara', 'W2', 'Duplicate TIN'",
                            "1, '222-22-2222', 'Bo', 'R', 'Lee', 'Recipients List', 'TIN not in proper format'",
                            "12345, '444-44-4444', 'Di', '', 'Fox', 'RVX Export', 'Invalid TIN'"})
      Exec(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, FILETYPE, NOTES) "
                          "VALUES (%1)")
               .arg(QLatin1String(row)));
  }
  // The window goes first, while the seams it was used with are still set. Restoring them matters
  // because a test's preview callback holds references to that test's local lists.
  void TearDown() override {
    main_.reset();
    payees_ui::seams() = savedPayees_;
    ShellTest::TearDown();
  }
  static payers::PayerRecord PayerFixtureRecord(int id, const char *name, const char *name2) {
    payers::PayerRecord r = testrows::PayerOf(id, QString::fromLatin1(name), QStringLiteral("12-3456789"));
    r.Name2 = QString::fromLatin1(name2);
    return r;
  }
  // The guard has a name so that it lives until the statement has run; an unnamed temporary would
  // end before it. The text is run as it stands, so quotes in it must already be valid SQL.
  static void Exec(const QString &text) {
    const work::Records::Arranging arranging;
    db().GetDBHandle()->exec(text);
  }
  static qint64 Count(const QString &text) { return db().GetDBHandle()->scalar(text).toLongLong(); }
  // Reads from the top row down, so a comparison checks the order as well as the texts. Every cell
  // of the column needs an item; a grid without rows gives an empty list.
  static QStringList Column(const QTableWidget *grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, column)->text();
    return out;
  }
  // The reference is to the window Loaded() reports, which the fixture does not own: it is good
  // only until that window closes.
  frmPayeesErr &OpenFromMenu() {
    main_->MenuItem("mnuPayeeErr")->trigger();
    QApplication::processEvents();
    frmPayeesErr *w = frmPayeesErr::Loaded();
    EXPECT_NE(w, nullptr);
    return *w;
  }

  std::unique_ptr<frmMain> main_;
  payees_ui::Seams savedPayees_;
};

TEST_F(ImportErrorListTest, TheMenuOpensTheListOfTheFirstPayerInTheMainWindow) {
  auto *other = new QWidget;
  other->setObjectName("frmW2");
  dialogs::seams().ShowInMain(other);
  frmPayeesErr &w = OpenFromMenu();
  EXPECT_EQ(w.windowTitle(), "Imported Data Error List");
  // An MDI area wraps each window it takes in a QMdiSubWindow, so this cast gives null for a
  // window opened on its own.
  EXPECT_NE(qobject_cast<QMdiSubWindow *>(w.parentWidget()), nullptr) << "a child window of the main window";
  EXPECT_EQ(dialogs::FindWindow("frmW2"), nullptr) << "the other working windows close";

  ASSERT_EQ(w.cboCompany->count(), 2);
  EXPECT_EQ(w.cboCompany->itemText(0), "Acme West") << "names only, never keys";
  EXPECT_EQ(w.cboCompany->itemText(1), "Bolt's");
  EXPECT_EQ(w.cboCompany->itemData(1).toInt(), 12345);
  EXPECT_EQ(w.txtCompName->text().trimmed(), "Acme West");
  // Payer 1 has three rows but two FILETYPE values, hence two lists. The first, Recipients List,
  // holds only Lee's row.
  EXPECT_EQ(w.cboList->count(), 2);
  EXPECT_EQ(w.cboList->currentText(), "Recipients List");
  EXPECT_EQ(Column(w.grdError, 4), QStringList{"Lee"});
  EXPECT_EQ(w.lblCount->text(), "Total: 1");

  // Setting the index from code does not send activated, which Qt keeps for a choice by the user,
  // so the signal is sent by hand after it.
  w.cboList->setCurrentIndex(1);
  emit w.cboList->activated(1);
  EXPECT_EQ(Column(w.grdError, 4), QStringList({"O'Hara", "Zed"})) << "in TIN order, quotes restored";
  EXPECT_EQ(Column(w.grdError, 0), QStringList({"111-11-1111", "333-33-3333"})) << "each row's TIN";
  EXPECT_EQ(Column(w.grdError, 1), QStringList({"Duplicate TIN", "Invalid TIN"})) << "and why it was refused";
  EXPECT_EQ(w.grdError->horizontalHeaderItem(0)->text(), "TIN");
  EXPECT_EQ(w.grdError->horizontalHeaderItem(1)->text(), "Reason");
  EXPECT_EQ(w.grdError->horizontalHeaderItem(10)->text(), "Zip Code");
  // The TIN and the reason are read whole without scrolling.
  EXPECT_LE(w.grdError->columnViewportPosition(1) + w.grdError->columnWidth(1), w.grdError->viewport()->width());
  EXPECT_EQ(w.lblCount->text(), "Total: 2");

  w.cboCompany->setCurrentIndex(1);
  emit w.cboCompany->activated(1);
  EXPECT_EQ(w.ChosenPayer(), 12345) << "a five-digit payer number is read whole";
  EXPECT_EQ(Column(w.grdError, 2), QStringList{"Di"});

  main_->MenuItem("mnuPayeeErr")->trigger();
  EXPECT_EQ(&w, frmPayeesErr::Loaded()) << "a second command shows the same window";
}

TEST_F(ImportErrorListTest, DeletingAListAsksAndLeavesTheOthers) {
  frmPayeesErr &w = OpenFromMenu();
  // The answer is set before the click, since the question comes up while the click is being
  // handled. After No, all four rows must still be there.
  prompts_->message("Are you sure to delete this recipient/payee's Error List?", prompt::No);
  QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
  EXPECT_EQ(prompts_->seen().back().title, "Import Data Error List");
  EXPECT_EQ(prompts_->seen().back().style, prompt::YesNo | prompt::Critical);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPayeeErr"), 4);

  // Part of the question's text is enough to match it. Yes removes one list of one payer: of four
  // rows only Lee's goes, and three stay.
  prompts_->message("Are you sure to delete", prompt::Yes);
  QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPayeeErr WHERE FILETYPE = 'Recipients List'"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPayeeErr"), 3);
  EXPECT_EQ(w.cboList->currentText(), "W2") << "the payer's other list shows";
  EXPECT_EQ(w.grdError->rowCount(), 2);
  EXPECT_TRUE(w.lblCount->text().isEmpty());

  // Takes payer 1's two remaining rows away directly, which leaves payer 12345's single list as
  // the last one. Deleting that must empty both boxes and the grid, and printing then only asks
  // for a payer.
  Exec("DELETE FROM TempPayeeErr WHERE CompanyID = 1");
  prompts_->message("Are you sure to delete", prompt::Yes);
  w.cboCompany->setCurrentIndex(1);
  emit w.cboCompany->activated(1);
  QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
  EXPECT_EQ(w.cboCompany->count(), 0);
  EXPECT_EQ(w.cboList->count(), 0);
  EXPECT_EQ(w.grdError->rowCount(), 0);
  prompts_->message("Please select the payer/company that \r\nyou would like to view");
  QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
}

TEST_F(ImportErrorListTest, ViewPrintPreviewsTheListThroughItsSavedQuery) {
  QStringList previews;
  QStringList names;
  // The callback gets the name of a saved query that is gone once the preview ends, so its rows
  // must be read here and not after the click.
  payees_ui::seams().PreviewListReport = [&](const QString &report, const QString &query) {
    previews << report;
    QStringList rows;
    Recordset snap;
    EXPECT_TRUE(db().OpenSnap(snap, sql::Hold::Compared, "SELECT FullName, NOTES FROM " + query));
    // Testing snap first ends the loop at once when the query could not be opened, so the failure
    // is reported without reading from an empty recordset.
    for (; snap && !snap->eof(); snap->moveNext())
      rows << snap->value(0).toString() + "|" + snap->value(1).toString();
    db().CloseSnap(snap);
    names << rows.join(";");
  };
  // Gives Di's row a NULL first name beside its empty middle name, so the joined name must skip
  // both kinds of missing part and come out as "Fox".
  Exec("UPDATE TempPayeeErr SET FirstName = NULL WHERE SSN = '444-44-4444'");
  frmPayeesErr &w = OpenFromMenu();
  w.cboList->setCurrentIndex(1);
  emit w.cboList->activated(1);
  QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
  w.cboCompany->setCurrentIndex(1);
  emit w.cboCompany->activated(1);
  QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
  EXPECT_EQ(previews, QStringList({"errorinfo.rpt", "errorinfo.rpt"}));
  // Parts of a name are joined skipping the empty ones: no blank is left
  // for a missing middle or first name.
  EXPECT_EQ(names, QStringList({"Al O\"Hara|Duplicate TIN;Cy Q Zed|Invalid TIN", "Fox|Invalid TIN"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Error_Info'"), 0)
      << "the saved query goes after the preview";
  // The list's type picks the report: W2 and RVX Export used errorinfo.rpt, Export Payees uses
  // ExportError.rpt. The index is already 1, so it is the activated signal that makes the window
  // take up the changed type.
  Exec("UPDATE TempPayeeErr SET FILETYPE = 'Export Payees' WHERE CompanyID = 12345");
  w.cboCompany->setCurrentIndex(1);
  emit w.cboCompany->activated(1);
  QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
  EXPECT_EQ(previews.last(), "ExportError.rpt");
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(frmPayeesErr::Loaded(), nullptr);
}

TEST_F(ImportErrorListTest, ClosingThePayeeScreenResetsTheMainWindowsPayer) {
  main_->pnlPayer->setText("Acme West");
  main_->Context()->putPayerInWork(1, "Acme West");
  // Queued before the call below, because the payee screen is modal and holds that call until it
  // closes. The timer fires inside the screen's own event loop and clicks Close there.
  QTimer::singleShot(0, [] {
    if (auto *w = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget())) w->cmdClose->click();
  });
  payees_ui::OpenPayeeScreen(1, 0);
  EXPECT_EQ(main_->pnlPayer->text(), "Select Payer");
  EXPECT_EQ(main_->Context()->payer(), 0) << "no payer in work";
  EXPECT_TRUE(main_->pnlStatus->text().isEmpty());
}

// Opened from an entry screen, the payer stays in work: the selection
// window beside the screen still shows him, and the payer screen, the 1096
// and the print screen opened next take him over.
TEST_F(ImportErrorListTest, ClosingThePayeeScreenOpenedFromAnEntryScreenKeepsThePayerInWork) {
  main_->Context()->putPayerInWork(1, "Acme West");
  QTimer::singleShot(0, [] {
    if (auto *w = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget())) w->cmdClose->click();
  });
  // The opener is what sets this case apart from the test before: there the payer in work drops to
  // 0 on closing, here it must stay 1.
  payees_ui::PayeeScreenRequest r;
  r.opener = payees_ui::PayeeScreenOpener::EntryScreen;
  r.companyId = 1;
  r.formCode = QStringLiteral("1099MISC");
  payees_ui::ShowPayeeScreen(r);
  EXPECT_EQ(main_->Context()->payer(), 1);
  EXPECT_EQ(main_->Context()->payerText(), "Acme West");
}

}  // namespace

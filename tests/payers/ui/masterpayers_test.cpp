#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <cstring>
#include <functional>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/ui/keyedrowsmodel.h"
#include "payees/payeerecord.h"
#include "people/payeesave.h"
#include "platform/sqlengine.h"
#include "data/ui/rowlistview.h"
#include "work/records.h"
#include "worksession/ui/workcontext.h"
#include "dialogs/windows.h"
#include "payeruifixture.h"
#include "rollover/exportfiles.h"
#include "testrows.h"

namespace {

// The rows returned by the statements that read recipients' list lines
// (PERSON.NameList) while `work` runs.
qint64 LinesRead(const std::function<void()> &work) {
  sqlite3 *h = sql::Engine::handle(db().Connection());
  qint64 rows = 0;
  sqlite3_trace_v2(
      h, SQLITE_TRACE_ROW,
      [](unsigned, void *total, void *statement, void *) {
        if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)), "NameList"))
          ++*static_cast<qint64 *>(total);
        return 0;
      },
      &rows);
  work();
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  return rows;
}

class MasterPayersTest : public PayerUiTest {
 protected:
  // Payees written directly, with the list text the payee record keeps.
  void AddPayees(int companyId, int count) {
    for (int i = 1; i <= count; ++i) {
      const QString ssn = QStringLiteral("100-00-%1").arg(1000 + i);
      AddPerson(companyId, i, ssn, QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i));
      Exec("UPDATE PERSON SET NameList = ? WHERE CompanyID = ? AND PersID = ?",
           {ssn + QStringLiteral("   Last%1, First%1").arg(i), companyId, i});
    }
  }
};

TEST_F(MasterPayersTest, WithoutPayersOnlyAddingAPayerIsOffered) {
  frmMasterPayers *m = OpenMaster();
  EXPECT_EQ(m->windowTitle(), "Manage Payers and Recipients");
  EXPECT_EQ(m->cboCompany->count(), 0);
  EXPECT_EQ(m->cboCompany->currentText(), "Select Payer");
  EXPECT_FALSE(m->cmdTaxForm->isEnabled());
  EXPECT_EQ(m->cmdTaxForm->toolTip(), "You must have at least one payer and recipient before creating forms");
  EXPECT_TRUE(m->cmdNewPayer->isEnabled());
  EXPECT_FALSE(m->cmdPayerEdit->isEnabled());
  EXPECT_FALSE(m->cmdImport->isEnabled());
}

// Opened, the window shows the payer being worked on, or where none is in
// work the first payer of the list, with his recipients: never a window
// asking to select a payer while there is one.
TEST_F(MasterPayersTest, ItOpensOnThePayerInWorkOrElseOnTheFirstPayer) {
  payers::PayerRecord zephyr = SamplePayer(1);
  zephyr.Name = QStringLiteral("Zephyr Farms");
  AddPayer(zephyr);
  payers::PayerRecord acorn = SamplePayer(2);
  acorn.Name = QStringLiteral("Acorn Tools");
  AddPayer(acorn);
  AddPayees(1, 2);
  QWidget main;
  auto *work = new WorkContext(&main);
  dialogs::seams().ShowInMain = [&main](QWidget *w) {
    w->setParent(&main, Qt::Window);
    w->show();
  };
  const auto reopen = [this] {
    if (frmMasterPayers *open = frmMasterPayers::Loaded()) {
      Click(open->cmdClose);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return OpenMaster();
  };
  frmMasterPayers *m = reopen();
  EXPECT_EQ(m->cboCompany->currentText(), "Acorn Tools") << "the first by name";
  EXPECT_EQ(m->ChosenPayer(), 2);
  EXPECT_EQ(m->lblPayerName->text(), "Acorn Tools");
  EXPECT_EQ(m->lblTotalRecipients->text(), "0 recipients");
  for (QPushButton *b : {m->cmdPayerEdit, m->cmdImport, m->cmdNewRecipient, m->cmdTaxForm}) EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(work->payer(), 2) << "the payer shown is the one the work goes on with";

  work->putPayerInWork(1, QStringLiteral("Zephyr Farms"));
  m = reopen();
  EXPECT_EQ(m->cboCompany->currentText(), "Zephyr Farms");
  EXPECT_EQ(m->ChosenPayer(), 1);
  EXPECT_EQ(m->lblTotalRecipients->text(), "2 recipients");
  EXPECT_TRUE(m->lstEmployee->isVisibleTo(m));
  Click(m->cmdClose);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MasterPayersTest, ChoosingAPayerShowsItsDetailsAndRecipients) {
  payers::PayerRecord a = SamplePayer(1);
  a.Name = QStringLiteral("O'Neil Farms");
  a.Address2 = QStringLiteral("Suite 4");
  AddPayer(a);
  payers::PayerRecord b = SamplePayer(2);
  b.Comp_ID.clear();
  b.E_SSN = QStringLiteral("987-65-4321");
  b.CountryCode = QStringLiteral("FR");
  b.CountryName = QStringLiteral("FRANCE");
  b.Province = QStringLiteral("Ile-de-France");
  b.PostalCode = QStringLiteral("75001");
  b.City = QStringLiteral("Paris");
  AddPayer(b);
  AddPayees(1, 9);
  frmMasterPayers *m = OpenMaster();

  ChoosePayer(m, 1);
  EXPECT_EQ(m->ChosenPayer(), 1);
  EXPECT_EQ(m->lblPayerName->text(), "O'Neil Farms");
  EXPECT_EQ(m->lblPayerTIN->text(), "12-3456781");
  EXPECT_EQ(m->lblPayerAddress->text(), "1 Main St  Suite 4");
  EXPECT_EQ(m->lblPayerCityStateZip->text(), "Springfield, IL 62701");
  EXPECT_EQ(m->lblTotalRecipients->text(), "9 recipients");
  EXPECT_EQ(m->cboSort->currentText(), "TIN");
  EXPECT_TRUE(m->lstEmployee->isVisibleTo(m));
  EXPECT_TRUE(m->txtSearch->isVisibleTo(m)) << "nine recipients or more can be searched";
  const QPoint importAt = m->cmdImport->pos();
  // Names only, never keys: the keys go with the entries.
  EXPECT_EQ(m->cboCompany->currentText(), "O'Neil Farms");
  EXPECT_EQ(m->lstEmployee->textAt(0), "100-00-1001   Last1, First1");
  EXPECT_EQ(m->lstEmployee->dataAt(0, Qt::UserRole).toString(), "1");

  // Search as you type: the box as it reads with the key just typed, over
  // the hint the focus selects; Backspace leaves the highlight.
  m->txtSearch->setFocus();
  QTest::keyClicks(m->txtSearch, QStringLiteral("last7"));
  EXPECT_EQ(m->ChosenRecipient(), 7) << "the last key typed counts";
  EXPECT_EQ(m->lblRecipientTIN->text(), "100-00-1007");
  EXPECT_TRUE(m->cmdRecipientEdit->isEnabled());
  QTest::keyClick(m->txtSearch, Qt::Key_Backspace);
  EXPECT_EQ(m->ChosenRecipient(), 7);
  QTest::keyClick(m->txtSearch, Qt::Key_5);
  EXPECT_EQ(m->ChosenRecipient(), 5);

  ChoosePayer(m, 2);
  EXPECT_EQ(m->lblPayerTIN->text(), "987-65-4321");
  // A foreign payer's city line reads as his returns carry it: no comma and
  // double blank before the country.
  EXPECT_EQ(m->lblPayerCityStateZip->text(), "Paris, Ile-de-France 75001 FRANCE");
  EXPECT_EQ(m->lblTotalRecipients->text(), "0 recipients");
  EXPECT_FALSE(m->lstEmployee->isVisibleTo(m));
  EXPECT_FALSE(m->txtSearch->isVisibleTo(m));
  EXPECT_EQ(m->cmdImport->pos(), importAt) << "the recipient buttons keep their place without the list";
}

// A payer's details longer than their labels are never cut without a word:
// each label shows its whole text, or its beginning marked cut and the whole
// text as its tip.
TEST_F(MasterPayersTest, APayersLongDetailsAreShownWholeOrMarkedCutWithTheirTip) {
  payers::PayerRecord a = SamplePayer(1);
  a.Name = QStringLiteral("Bramblewood Farms Cooperative Assn LLC");
  a.Name2 = QStringLiteral("Doing business as Bramblewood Orchards");
  a.Address1 = QStringLiteral("12000 Northwest Industrial Parkway Bldg");
  a.Address2 = QStringLiteral("Receiving Dock 7, Attention Payroll Dept");
  a.City = QStringLiteral("Saint Petersburg Beach Height");
  a.Zip = QStringLiteral("33706-1234");
  AddPayer(a);
  payers::PayerRecord b = SamplePayer(2);
  AddPayer(b);
  frmMasterPayers *m = OpenMaster();
  ChoosePayer(m, 1);
  const QString street = a.Address1 + QStringLiteral("  ") + a.Address2;
  const QString city = QStringLiteral("Saint Petersburg Beach Height, IL 33706-1234");
  const struct {
    QLabel *label;
    QString whole;
  } shown[] = {{m->lblPayerName, a.Name}, {m->lblPayerName2, a.Name2}, {m->lblPayerAddress, street},
               {m->lblPayerCityStateZip, city}};
  for (const auto &s : shown) {
    SCOPED_TRACE(s.whole.toStdString());
    const QString text = s.label->text();
    if (text == s.whole) {
      EXPECT_LE(s.label->fontMetrics().horizontalAdvance(text), s.label->width()) << "shown whole, it fits";
    } else {
      EXPECT_TRUE(text.endsWith(QChar(0x2026))) << "a cut text is marked: " << text.toStdString();
      EXPECT_TRUE(s.whole.startsWith(text.chopped(1))) << text.toStdString();
      EXPECT_LE(s.label->fontMetrics().horizontalAdvance(text), s.label->width());
      EXPECT_EQ(s.label->toolTip(), s.whole);
    }
  }
  // The import window is handed the payer's texts whole, not as shown.
  QList<payers_ui::ImportPayer> imports;
  payers_ui::seams().ShowImport = [&](const payers_ui::ImportPayer &p) { imports << p; };
  Click(m->cmdImport);
  ASSERT_EQ(imports.size(), 1);
  EXPECT_EQ(imports[0].name1, a.Name);
  EXPECT_EQ(imports[0].name2, a.Name2);
  EXPECT_EQ(imports[0].cityLine, city);
  // A short text afterwards is shown whole, its tip gone.
  ChoosePayer(m, 2);
  EXPECT_EQ(m->lblPayerAddress->text(), b.Address1 + QStringLiteral("  ") + b.Address2);
  EXPECT_EQ(m->lblPayerAddress->toolTip(), QString());
}

// A recipient an earlier version stored without a list name (null) is
// listed by his TIN and names, a person's and a business's alike.
TEST_F(MasterPayersTest, ARecipientWithoutAStoredListNameIsListedByHisNames) {
  AddPayer(SamplePayer(1));
  AddPayees(1, 1);
  AddPerson(1, 2, QStringLiteral("100-00-1002"), QStringLiteral("Ann"), QStringLiteral("Able"));
  AddPerson(1, 3, QStringLiteral("12-3456700"), QString(), QStringLiteral("Oak Mill Inc"));
  Exec("UPDATE PERSON SET NameList = NULL WHERE PersID > 1");
  frmMasterPayers *m = OpenMaster();
  ChoosePayer(m, 1);
  ASSERT_EQ(m->lstEmployee->count(), 3);
  EXPECT_EQ(m->lstEmployee->textAt(0), "100-00-1001   Last1, First1");
  EXPECT_EQ(m->lstEmployee->textAt(1), "100-00-1002   Able, Ann");
  EXPECT_EQ(m->lstEmployee->textAt(2), "12-3456700     Oak Mill Inc");
}

// A file whose recipient table lacks a column the list reads (renamed from
// outside): the payer's list that could not be read is said, once, with
// what the file lacks, and never counted as no recipients.
TEST_F(MasterPayersTest, RecipientsThatCannotBeReadAreSaidNotCountedAsNone) {
  AddPayer(SamplePayer(1));
  AddPayees(1, 3);
  testrows::RenameColumn(QStringLiteral("PERSON"), QStringLiteral("FNAME"), QStringLiteral("FIRSTNAME"));
  // The window opens on the payer, whose list it reads at once.
  prompts_->message(QStringLiteral("could not be read: the file has no column FNAME, which the program reads"));
  frmMasterPayers *m = OpenMaster();
  prompts_->verifyDone();
  EXPECT_TRUE(prompts_->seen().back().text.startsWith(QLatin1String("The recipients of ")))
      << prompts_->seen().back().text.toStdString();
  EXPECT_NE(m->lblTotalRecipients->text(), "0 recipients");
  EXPECT_EQ(m->lblTotalRecipients->text(), "Recipients not read");
  // Chosen or activated again, the window reads its lists again and says
  // nothing more.
  const size_t said = prompts_->seen().size();
  ChoosePayer(m, 1);
  Activate(m);
  EXPECT_EQ(prompts_->seen().size(), said);
}

// A unit that writes many of the shown payer's recipients (a roll-over
// replacing them one save at a time) has the list read once, after it, as
// a single payee saved alone does.
// The sort box is a pick-only list: its hint shows while none is chosen,
// and keys typed into it (as when a dialog was slow to open over the
// screen) choose an entry at most, never stand in it as text.
// A payer whose name and second line are longer than the list box shows
// their beginning, also with the focus in the box.
TEST_F(MasterPayersTest, ALongPayerNameShowsItsBeginningInThePayerBox) {
  payers::PayerRecord a = SamplePayer(1);
  a.Name = QStringLiteral("Acme Tools and Industrial Supply");
  a.Name2 = QStringLiteral("DBA Acme Hardware Company");
  AddPayer(a);
  frmMasterPayers *m = OpenMaster();
  m->cboCompany->setFocus();
  ChoosePayer(m, 1);
  QApplication::processEvents();
  QLineEdit *text = m->cboCompany->lineEdit();
  ASSERT_TRUE(text->text().startsWith("Acme Tools")) << text->text().toStdString();
  EXPECT_EQ(text->cursorPosition(), 0) << "the beginning of the name is in view";
}

TEST_F(MasterPayersTest, TheSortBoxTakesNoTypedText) {
  AddPayer(SamplePayer(1));
  AddPayees(1, 3);
  frmMasterPayers *m = OpenMaster();
  EXPECT_FALSE(m->cboSort->isEditable());
  EXPECT_EQ(m->cboSort->placeholderText(), "Select Sort Option");
  EXPECT_EQ(m->cboSort->currentText(), "TIN") << "the payer the window opened on is listed by TIN";
  m->cboSort->setFocus();
  QTest::keyClicks(m->cboSort, "APPLIED FOR");
  const QStringList sorts{"TIN", "First Name", "Last Name", "Company Name"};
  EXPECT_TRUE(sorts.contains(m->cboSort->currentText())) << m->cboSort->currentText().toStdString();
  EXPECT_EQ(m->lstEmployee->count(), 3) << "the recipients stay listed";
}

// A recipient's save reads his line again in its row; recipients added or
// removed, or many written in one unit beside their returns, read the list
// again, once for the unit.
TEST_F(MasterPayersTest, RecipientsWrittenAreListedAsStoredNow) {
  AddPayer(SamplePayer(1));
  AddPayees(1, 3);
  frmMasterPayers *m = OpenMaster();
  ChoosePayer(m, 1);
  QSignalSpy resets(m->lstEmployee->model(), &QAbstractItemModel::modelReset);
  QSignalSpy rows(m->lstEmployee->model(), &QAbstractItemModel::dataChanged);
  m->lstEmployee->setCurrentRow(2);
  m->lstEmployee_Click();
  Exec("UPDATE PERSON SET NameList = '100-00-1001   Alone' WHERE CompanyID = 1 AND PersID = 1");
  {
    DBBatch unit;
    work::records().payeeSaved(1, 1);
    work::records().returnCopiesWritten(1);
    ASSERT_TRUE(unit.Commit());
  }
  EXPECT_EQ(m->lstEmployee->textAt(0), "100-00-1001   Alone");
  EXPECT_EQ(resets.count(), 0) << "his row alone is read again";
  EXPECT_EQ(rows.count(), 1);
  EXPECT_EQ(m->lstEmployee->currentRow(), 2) << "the highlight stays";

  const struct {
    const char *what;
    std::function<void()> write;
    QStringList listed;
  } kWrites[] = {
      {"a recipient added",
       [&] {
         AddPerson(1, 4, QStringLiteral("100-00-1004"), QStringLiteral("First4"), QStringLiteral("Last4"));
         work::records().payeeSaved(1, 4);
       },
       {"100-00-1001   Alone", "100-00-1002   Last2, First2", "100-00-1003   Last3, First3",
        "100-00-1004   Last4, First4"}},
      {"a recipient removed",
       [&] {
         Exec("DELETE FROM PERSON WHERE CompanyID = 1 AND PersID = 2");
         work::records().payeeSaved(1, 2);
         work::records().returnsWritten(1, QString());
       },
       {"100-00-1001   Alone", "100-00-1003   Last3, First3", "100-00-1004   Last4, First4"}},
      {"many beside their returns",
       [&] {
         for (int i : {1, 3, 4}) {
           Exec("UPDATE PERSON SET NameList = ? WHERE CompanyID = 1 AND PersID = ?",
                {QStringLiteral("100-00-%1   New%2").arg(1000 + i).arg(i), i});
           work::records().payeeSaved(1, i);
         }
         work::records().returnsWritten(1, QStringLiteral("W2"));
       },
       {"100-00-1001   New1", "100-00-1003   New3", "100-00-1004   New4"}},
  };
  for (const auto &w : kWrites) {
    SCOPED_TRACE(w.what);
    resets.clear();
    {
      DBBatch unit;
      w.write();
      EXPECT_EQ(resets.count(), 0) << "not while the unit is open";
      ASSERT_TRUE(unit.Commit());
    }
    EXPECT_EQ(resets.count(), 1) << "one reading for the unit";
    QStringList listed;
    for (int i = 0; i < m->lstEmployee->count(); ++i) listed << m->lstEmployee->textAt(i);
    EXPECT_EQ(listed, w.listed);
  }
}

// Over a long list the screen reads the lines it shows, a search reads
// what it passes, and a recipient's save from it reads his line alone.
TEST_F(MasterPayersTest, ALongListReadsOnlyTheLinesItShows) {
  AddPayer(SamplePayer(1));
  {
    DBBatch unit;
    AddPayees(1, 2000);
    work::records().payeesSaved(1);
    ASSERT_TRUE(unit.Commit());
  }
  frmMasterPayers *m = OpenMaster();
  RowListView *list = m->lstEmployee;
  const qint64 choosing = LinesRead([&] {
    ChoosePayer(m, 1);
    list->repaint();
  });
  ASSERT_EQ(list->count(), 2000);
  EXPECT_GT(choosing, 0) << "the lines shown are read";
  EXPECT_LE(choosing, 4 * KeyedRowsModel::kBlock) << "no more than the lines shown";

  m->txtSearch->setFocus();
  // The space after the TIN: the box finds what it held before the key as
  // well as what it holds after it.
  m->txtSearch->clear();
  const qint64 searching = LinesRead([&] { QTest::keyClicks(m->txtSearch, "100-00-2777 "); });
  EXPECT_EQ(list->currentRow(), 1776);
  // The blocks up to the one found, and those shown about it.
  EXPECT_LE(searching, (1776 / KeyedRowsModel::kBlock + 3) * KeyedRowsModel::kBlock)
      << "each line passed once as the text is typed on";
  EXPECT_EQ(m->lblRecipientTIN->text(), "100-00-2777");

  payees::PayeeLoad held = payees::LoadPayee(1, 1777);
  ASSERT_EQ(held.status, result::Status::Ok);
  held.record.LName = QStringLiteral("Renamed");
  QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
  const qint64 saving = LinesRead([&] {
    ASSERT_EQ(payees::SavePayee(held.record, held.record.SSN).status, payees::PayeeSaved::Status::Kept);
  });
  EXPECT_EQ(saving, 1) << "his line alone";
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(list->textAt(1776), "100-00-2777   Renamed, First1777");
  EXPECT_EQ(list->currentRow(), 1776);
}

// The roll-over from the export files wipes every payer and writes the
// files' payers: the screen open on a payer lists what is stored now.
TEST_F(MasterPayersTest, TheRollOverFromTheExportFilesIsListed) {
  AddPayer(SamplePayer(1));
  AddPayees(1, 3);
  frmMasterPayers *m = OpenMaster();
  ChoosePayer(m, 1);
  ASSERT_EQ(m->lstEmployee->count(), 3);
  const QString exports = folder() + QStringLiteral("Software Export Files");
  ASSERT_TRUE(QDir().mkpath(exports));
  QFile f(exports + QStringLiteral("/1099-INT Form.csv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The exporter's title line names each field of its records.
  f.write("FEDERALID,P_NAME,P_NAME2,P_ADDRLN1,P_ADDRLN2,P_CITY,P_STATE,P_ZIP,P_ZIP4,P_PHONE,R_SSN,R_LNAME,R_FNAME,"
          "R_MNAME,R_ADDRESS1,R_ADDRESS2,R_ADDRESS3,R_CITY,R_STATE,R_ZIP,R_ZIP4,ACCT_NO\r\n12-3456789,BETA BANK,,1 PAYER RD,,CHICAGO,IL,60601,1234,3125551234,400-12-3456,DOE,JANE,A,,"
          "2 ELM,,DOVER,DE,19901,,\r\n");
  f.close();
  ASSERT_EQ(rollover::ImportExportFolder(exports).outcome, rollover::WizardImport::Imported);
  ASSERT_EQ(m->lstEmployee->count(), 1);
  EXPECT_EQ(m->lstEmployee->textAt(0), "400-12-3456   DOE, JANE A");
}

TEST_F(MasterPayersTest, TheOtherScreensAreOpenedForThePayerChosen) {
  AddPayer(SamplePayer(3));
  AddPayees(3, 2);
  QList<std::pair<PayerId, int>> payeeScreens;
  QList<payers_ui::ImportPayer> imports;
  int popups = 0;
  payers_ui::seams().ShowPayeeScreen = [&](PayerId payer, int recipient) { payeeScreens << std::pair{payer, recipient}; };
  payers_ui::seams().ShowImport = [&](const payers_ui::ImportPayer &p) { imports << p; };
  payers_ui::seams().Main.PopupTaxFormsMenu = [&] { ++popups; };
  frmMasterPayers *m = OpenMaster();
  // No payer shown (his deletion emptied the window): the import asks for one.
  m->PayerDeleted();
  prompts_->message("Please select a payer first.");
  m->cmdImport_Click();
  EXPECT_EQ(prompts_->seen().back().title, "Payers and Recipients");

  ChoosePayer(m, 3);
  Click(m->cmdNewRecipient);
  m->lstEmployee->setCurrentRow(1);
  m->lstEmployee_Click();
  Click(m->cmdRecipientEdit);
  EXPECT_EQ(payeeScreens, (QList<std::pair<PayerId, int>>{{3, 0}, {3, 2}})) << "a new recipient, then the chosen one";

  Exec("INSERT INTO TempPayeeErr (CompanyID) VALUES (3)");
  Click(m->cmdImport);
  ASSERT_EQ(imports.size(), 1);
  EXPECT_EQ(imports[0].companyId, 3);
  EXPECT_EQ(imports[0].tin, "12-3456783");
  EXPECT_EQ(imports[0].cityLine, "Springfield, IL 62701");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPayeeErr"), 0);

  Click(m->cmdTaxForm);
  QApplication::processEvents();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(frmMasterPayers::Loaded(), nullptr) << "Start Filing closes the screen";
}

// View/Edit opens the recipient the list highlights, however the highlight
// got there: a click, a key, or a drag of the mouse from one line to another.
TEST_F(MasterPayersTest, ViewEditOpensTheHighlightedRecipient) {
  AddPayer(SamplePayer(3));
  AddPayees(3, 3);
  QList<int> opened;
  payers_ui::seams().ShowPayeeScreen = [&](PayerId, int recipient) { opened << recipient; };
  frmMasterPayers *m = OpenMaster();
  ChoosePayer(m, 3);
  RowListView *list = m->lstEmployee;
  const auto line = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line(0));
  Click(m->cmdRecipientEdit);
  QTest::keyClick(list, Qt::Key_Down);
  Click(m->cmdRecipientEdit);
  QTest::keyClick(list, Qt::Key_End);
  Click(m->cmdRecipientEdit);
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, line(2));
  QMouseEvent drag(QEvent::MouseMove, line(1), list->viewport()->mapToGlobal(line(1)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drag);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, line(1));
  ASSERT_EQ(list->currentRow(), 1);
  Click(m->cmdRecipientEdit);
  EXPECT_EQ(opened, (QList<int>{1, 2, 3, 2}));
}

}  // namespace

// The e-file problems list as a person mends from it: a W-2 run refused
// for a problem of the payer's own data, one of a recipient's and one of a
// W-2's box; each row's command opens the screen that mends it on that very
// record, the user mends it there and saves, and the next run no longer
// lists it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "data/statements.h"
#include "data/ui/rowlistview.h"
#include "efile/recordlayout.h"
#include "efiletexts.h"
#include "sampleservice.h"
#include "efile/tablecreators.h"
#include "efile/ssa/efw2build.h"
#include "efile/tablesetup.h"
#include "dialogs/windows.h"
#include "efile/ui/frmefileproblems.h"
#include "efile/ui/frmtaxefile.h"
#include "forms/table/table.h"
#include "forms/w2/frmw2.h"
#include "mainwindow_fixture.h"
#include "workwindows.h"
#include "payees/ui/frmemployees.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/seams.h"
#include "selection/frmdatalist.h"
#include "shell/efilewindows.h"
#include "shell/screenw3.h"
#include "totals/screens/frmw3.h"
#include "testrows.h"
#include "work/records.h"

namespace {

using efile_ui::frmEfileProblems;
using efile_ui::frmTaxEfile;

class MendProblemsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    shell::InstallEfileWindows();
    main_->resize(1024, 720);
    UseSampleEfileService();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    efile::CreateEfileAccount();
    exec("INSERT INTO EfileAccount (Efile_EMAIL, UserID, AccountCreated) VALUES "
         "('a@b.test', '1a2b3c4d-0000-4000-8000-00000000abcd', '-1')");
    exec("UPDATE LogFile SET EfileGuide = '0'");
    // The payer's name and its second line are 58 characters together, his
    // W-3's other EIN has ten digits; Luc
    // Roy's street is longer than the wage record's; Mary O'Brien's W-2
    // holds a character no e-file text carries in its box 14.
    testrows::AddPayer(1, {{"Name", "Acme Tools and Industrial Supply"}, {"Name2", "DBA Acme Hardware Company"},
                           {"Address1", "12 Oak St"}, {"City", "Dayton"}, {"State", "OH"}, {"Zip", "45402"},
                           {"Comp_ID", "31-1234567"}, {"CONTACTNAME", "Bea Cole"}, {"Telephone", "9375550100"},
                           {"Type", "941 (Regular)"}});
    testrows::AddTransmittal("W3", 1, "P", {{"E_NAME", "Acme Tools"}, {"E_FEDID", "31-1234567"}, {"941_CHKBX", "X"},
                                                {"OTHER_EIN", "31-12345678"}});
    const struct {
      int persId;
      const char *ssn, *first, *last, *street, *box14;
    } employees[] = {{1, "222-33-4444", "Mary", "O\"Brien", "5 Elm Rd", "UNION DUES \u00ba"},
                     {2, "333-44-5555", "Luc", "Roy", "98765 Long Meadow Crescent", ""}};
    for (const auto &e : employees) {
      const QString ssn = QString::fromLatin1(e.ssn), first = QString::fromLatin1(e.first),
                    last = QString::fromLatin1(e.last), street = QString::fromLatin1(e.street);
      testrows::AddPayee(1, e.persId,
                         {{"SSN", ssn}, {"FNAME", first}, {"LNAME", last}, {"ADDRESS1", street}, {"CITY", "Dayton"},
                          {"STATE", "OH"}, {"ZIP", "45402"},
                          {"NAMELIST", ssn + QStringLiteral("   ") + last + QStringLiteral(", ") + first}, {"W2", -1}});
      // Mary's problem is in the second of her two W-2s.
      testrows::AddReturn("W2", 1, e.persId, e.persId == 1 ? "2" : "1",
                          {{"EE_SSN", ssn}, {"EE_FNAME", first}, {"EE_LNAME", last}, {"EE_ADDR1", street},
                           {"EMP_CITY", "Dayton, OH 45402"}, {"E_NAME", "Acme Tools"},
                           {"E_CSZ", "Dayton, OH 45402"}, {"E_ADDRLN1", "12 Oak St"}, {"FEDERALID", "31-1234567"}, {"WAGES", "1000.50"},
                           {"FEDTX_WH", "100"}, {"OTH_LN1", QString::fromUtf8(e.box14)}, {"EFILE", "N"}});
    }
    testrows::AddReturn("W2", 1, 1, "1",
                        {{"EE_SSN", "222-33-4444"}, {"EE_FNAME", "Mary"}, {"EE_LNAME", "O\"Brien"}, {"EE_ADDR1", "5 Elm Rd"},
                         {"EMP_CITY", "Dayton, OH 45402"}, {"E_NAME", "Acme Tools"}, {"E_CSZ", "Dayton, OH 45402"},
                         {"E_ADDRLN1", "12 Oak St"}, {"FEDERALID", "31-1234567"}, {"WAGES", "20"}, {"EFILE", "N"}});
    exec("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) VALUES "
         "(1, 'Acme Tools', 'W2', '2014', 'OO', 'SSA')");
    savedPayerSeams_ = payers_ui::seams();
    // The payer screen stands over the main window as in the program, but
    // the test goes on while it is open.
    payers_ui::seams().ShowModal = [](QDialog *d) { d->show(); };
    prompts_->allowAny();
    settle();
  }
  void TearDown() override {
    if (frmCompany *payer = frmCompany::Loaded()) payer->close();
    payers_ui::seams() = savedPayerSeams_;
    frmDataList::Unload();
    if (frmEfileProblems *list = frmEfileProblems::Loaded()) dialogs::Unload(list);
    if (frmTaxEfile *w = frmTaxEfile::Loaded()) dialogs::Unload(w);
    settle();
    MainWindowFixture::TearDown();
  }
  static void exec(const char *sql) { db().Connection().exec(QString::fromLatin1(sql)); }
  static QString scalar(const QString &sql) { return db().Connection().scalar(sql).toString(); }
  static void choose(QComboBox *box, const QString &text) {
    const int i = box->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  // E-File My Forms, the W-2s of the payer chosen, all of them sent: the
  // problems of the run, one row each (box | problem).
  QStringList efileAll() {
    main_->RunCommand(QStringLiteral("mnuElectronicFiling"));
    settle();
    frmTaxEfile *w = frmTaxEfile::Loaded();
    if (!w) return {QStringLiteral("no e-file screen")};
    choose(w->cboTaxForms, QStringLiteral("W-2"));
    choose(w->cboPayer, QStringLiteral("Acme Tools"));
    if (w->cmdSelectAll->text() == QStringLiteral("Select All")) QTest::mouseClick(w->cmdSelectAll, Qt::LeftButton);
    QTest::mouseClick(w->cmdEfile, Qt::LeftButton);
    settle();
    QStringList rows;
    if (frmEfileProblems *list = frmEfileProblems::Loaded())
      for (int r = 0; r < list->grdProblems->rowCount(); ++r)
        rows << list->grdProblems->item(r, 1)->text() + QLatin1Char('|') + list->grdProblems->item(r, 3)->text();
    return rows;
  }
  // The row of the list whose box is named so, chosen as the user clicks it.
  static int chooseRow(frmEfileProblems *list, const QString &box) {
    for (int r = 0; r < list->grdProblems->rowCount(); ++r)
      if (list->grdProblems->item(r, 3)->text() == box) {
        const QRect cell = list->grdProblems->visualItemRect(list->grdProblems->item(r, 4));
        QTest::mouseClick(list->grdProblems->viewport(), Qt::LeftButton, {}, cell.center());
        return r;
      }
    return -1;
  }
  // Which of the three commands the row offers.
  static QString offered(frmEfileProblems *list) {
    QStringList on;
    for (QPushButton *b : {list->cmdPayer, list->cmdRecipient, list->cmdReturn})
      if (b->isEnabled()) on << b->text().remove(QLatin1Char('&'));
    return on.join(QLatin1Char(','));
  }

  payers_ui::Seams savedPayerSeams_;
};

const QString kNameBox = QStringLiteral("The name and its second line");
const QString kOtherEinBox = QStringLiteral("The other EIN");
const QString kStreetBox = QStringLiteral("Box \"f Employee's address and ZIP code\"");

TEST_F(MendProblemsTest, EachProblemOpensTheScreenThatMendsItAndTheNextRunNoLongerListsIt) {
  const QString box14 =
      QStringLiteral("Box \"%1\"").arg(formtable::DataEntry(QStringLiteral("W2"))->BoxOf(QStringLiteral("OTH_LN1"))->caption);
  ASSERT_EQ(efileAll(),
            (QStringList{"|" + kOtherEinBox, "|" + kNameBox, "Mary O'Brien|" + box14, "Luc Roy|" + kStreetBox}));
  frmEfileProblems *list = frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(offered(list), "") << "no row chosen";
  ASSERT_GE(chooseRow(list, kNameBox), 0);
  EXPECT_EQ(offered(list), "Open Payer...");
  ASSERT_GE(chooseRow(list, kStreetBox), 0);
  EXPECT_EQ(offered(list), "Open Recipient...");
  ASSERT_GE(chooseRow(list, kOtherEinBox), 0);
  EXPECT_EQ(offered(list), "Open W-3...");
  ASSERT_GE(chooseRow(list, box14), 0);
  EXPECT_EQ(offered(list), "Open W-2...");

  // The W-2's box: its screen opens beside the selection window on Mary's
  // W-2, the list staying open; the box is mended and the W-2 updated.
  QTest::mouseClick(list->cmdReturn, Qt::LeftButton);
  settle();
  ASSERT_EQ(frmEfileProblems::Loaded(), list) << "the list stays beside the work";
  frmDataList *selection = frmDataList::Loaded();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->FormCode(), "W2");
  EXPECT_EQ(selection->PayerKey(), 1);
  auto *w2 = dynamic_cast<frmW2 *>(EntryScreen::Of(selection->Screen()));
  ASSERT_NE(w2, nullptr);
  EXPECT_EQ(w2->Document().key.persId, 1) << "Mary's W-2, found by her number";
  EXPECT_EQ(w2->Document().key.idClient.trimmed(), "2") << "the W-2 of the problem, not her first";
  auto *line = w2->findChild<QLineEdit *>(formtable::DataEntry(QStringLiteral("W2"))->BoxOf(QStringLiteral("OTH_LN1"))->name);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), QString::fromUtf8("UNION DUES \u00ba"));
  line->setFocus();
  line->selectAll();
  QTest::keyClicks(line, "UNION DUES");
  QTest::mouseClick(selection->cmdSave(), Qt::LeftButton);
  settle();
  EXPECT_EQ(scalar("SELECT OTH_LN1 FROM W2 WHERE PERSID = 1 AND ID_CLIENT = '2'"), "UNION DUES");
  // The list is checked again once the save is kept: the mended row leaves
  // it, the others stay.
  ASSERT_EQ(frmEfileProblems::Loaded(), list);
  QStringList boxes;
  for (int r = 0; r < list->grdProblems->rowCount(); ++r) boxes << list->grdProblems->item(r, 3)->text();
  EXPECT_EQ(boxes, (QStringList{kOtherEinBox, kNameBox, kStreetBox}));

  // The W-3's box: the W-3 opens on the payer, where box h is mended.
  ASSERT_GE(chooseRow(list, kOtherEinBox), 0);
  QTest::mouseClick(list->cmdReturn, Qt::LeftButton);
  settle();
  ASSERT_EQ(frmEfileProblems::Loaded(), list);
  selection = frmDataList::Loaded();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->FormCode(), "W3");
  EXPECT_EQ(selection->PayerKey(), 1);
  ASSERT_NE(shell::ScreenW3::Current(), nullptr);
  frmW3 *w3 = shell::ScreenW3::Current()->Form();
  auto *payerName = w3->findChild<QLineEdit *>(QString::fromLatin1(shell::ScreenW3::kPayerBox));
  ASSERT_NE(payerName, nullptr);
  EXPECT_EQ(payerName->text(), "Acme Tools and Industrial Supply");
  // Opened on all the payer's W-2s, box h is typed afresh.
  auto *otherEin = w3->findChild<QLineEdit *>(QStringLiteral("txtH"));
  ASSERT_NE(otherEin, nullptr);
  otherEin->setFocus();
  otherEin->selectAll();
  QTest::keyClicks(otherEin, "31-1234568");
  QTest::mouseClick(selection->cmdSave(), Qt::LeftButton);
  settle();
  EXPECT_EQ(scalar("SELECT OTHER_EIN FROM W3 WHERE COMPFEDID = 1"), "31-1234568");

  // The recipient's street: the payee screen opens on Luc Roy, whose saved
  // street reaches his W-2.
  ASSERT_GE(chooseRow(list, kStreetBox), 0);
  bool mended = false;
  QTimer::singleShot(0, [&] {
    auto *payee = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    ASSERT_NE(payee, nullptr);
    EXPECT_EQ(payee->txtLName->text(), "Roy");
    EXPECT_EQ(payee->txtAddress1->text(), "98765 Long Meadow Crescent");
    payee->txtAddress1->setFocus();
    payee->txtAddress1->selectAll();
    QTest::keyClicks(payee->txtAddress1, "1 Rue");
    QTest::mouseClick(payee->cmdSave, Qt::LeftButton);
    mended = true;
    if (payee->isVisible()) payee->cmdClose->click();
  });
  QTest::mouseClick(list->cmdRecipient, Qt::LeftButton);
  settle();
  ASSERT_TRUE(mended);
  EXPECT_EQ(scalar("SELECT ADDRESS1 FROM PERSON WHERE PERSID = 2"), "1 Rue");
  EXPECT_EQ(scalar("SELECT EE_ADDR1 FROM W2 WHERE PERSID = 2"), "1 Rue");

  // The payer's name: the payer screen opens on him.
  ASSERT_GE(chooseRow(list, kNameBox), 0);
  QTest::mouseClick(list->cmdPayer, Qt::LeftButton);
  settle();
  frmCompany *payer = frmCompany::Loaded();
  ASSERT_NE(payer, nullptr);
  EXPECT_EQ(payer->txtCoName->text(), "Acme Tools and Industrial Supply");
  payer->close();
  settle();

  // Built again, the two mended problems are gone; the payer's stays.
  EXPECT_EQ(efileAll(), (QStringList{"|" + kNameBox}));
}

// A recipient whose last name and street are both longer than the wage
// record takes: the payee screen the street's row opens names both, and
// once both are mended the e-file screen's list shows him by his new name,
// the screen not opened again.
TEST_F(MendProblemsTest, ThePayeeScreenNamesEveryProblemOfHisAndTheEfileListFollowsHisSave) {
  {
    const work::Records::Arranging arranging;
    exec("UPDATE PERSON SET LNAME = 'Roy-Montgomery-Fitzgerald', NAMELIST = '333-44-5555   Roy-Montgomery-Fitzgerald, Luc' "
         "WHERE PERSID = 2");
    exec("UPDATE W2 SET EE_LNAME = 'Roy-Montgomery-Fitzgerald' WHERE PERSID = 2");
  }
  efileAll();
  frmEfileProblems *list = frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  frmTaxEfile *efile = frmTaxEfile::Loaded();
  ASSERT_NE(efile, nullptr);
  const auto listed = [efile] {
    QStringList rows;
    for (int r = 0; r < efile->lstPayees->count(); ++r) rows << efile->lstPayees->textAt(r);
    return rows.join(QLatin1Char('|'));
  };
  ASSERT_TRUE(listed().contains(QStringLiteral("Roy-Montgomery-Fitzgerald"))) << listed().toStdString();
  ASSERT_GE(chooseRow(list, kStreetBox), 0);
  QString note;
  QTimer::singleShot(0, [&] {
    auto *payee = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    ASSERT_NE(payee, nullptr);
    note = payee->lblEfileNote->isVisible() ? payee->lblEfileNote->text() : QString();
    EXPECT_GE(payee->lblEfileNote->height(), payee->lblEfileNote->heightForWidth(payee->lblEfileNote->width()))
        << "both notes read whole";
    payee->txtLName->setFocus();
    payee->txtLName->selectAll();
    QTest::keyClicks(payee->txtLName, "Roy");
    payee->txtAddress1->setFocus();
    payee->txtAddress1->selectAll();
    QTest::keyClicks(payee->txtAddress1, "1 Rue");
    QTest::mouseClick(payee->cmdSave, Qt::LeftButton);
    if (payee->isVisible()) payee->cmdClose->click();
  });
  QTest::mouseClick(list->cmdRecipient, Qt::LeftButton);
  settle();
  EXPECT_TRUE(note.contains(QStringLiteral("last name"))) << note.toStdString();
  EXPECT_TRUE(note.contains(QStringLiteral("street address"))) << note.toStdString();
  ASSERT_EQ(scalar("SELECT LNAME || '|' || ADDRESS1 FROM PERSON WHERE PERSID = 2"), "Roy|1 Rue");
  ASSERT_EQ(frmTaxEfile::Loaded(), efile);
  EXPECT_FALSE(listed().contains(QStringLiteral("Montgomery"))) << listed().toStdString();
  EXPECT_TRUE(listed().contains(QStringLiteral("Roy"))) << listed().toStdString();
}

// A box 12 amount stored without its code (as an import could leave it) is
// listed at that W-2 and box 12a; the row opens Mary's first W-2, not her
// second, where the code is chosen; saved, the next run no longer lists it
// and the wage record carries the amount in the field of its code.
// In the main window of a 1024x768 screen the list's problem column is in
// sight whole: the other columns give it room, and it wraps.
TEST_F(MendProblemsTest, TheProblemColumnIsInSightAt1024x768) {
  main_->resize(1024, 749);
  settle();
  ASSERT_FALSE(efileAll().isEmpty());
  frmEfileProblems *list = frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  settle();
  QTableWidget *grid = list->grdProblems;
  const int problem = grid->columnCount() - 1;
  const int room = grid->viewport()->width();
  EXPECT_LE(dialogs::FrameOf(list)->frameGeometry().right(), main_->width());
  EXPECT_LE(grid->columnViewportPosition(problem) + grid->columnWidth(problem), room);
  EXPECT_GE(grid->columnWidth(problem), room / 3) << "the names give it room";
  for (int r = 0; r < grid->rowCount(); ++r) {
    const QString text = grid->item(r, problem)->text();
    const QRect needed = grid->fontMetrics().boundingRect(QRect(0, 0, grid->columnWidth(problem) - 8, 10000),
                                                          Qt::TextWordWrap, text);
    EXPECT_GE(grid->rowHeight(r), needed.height()) << "row " << r << " cut: " << text.toStdString();
  }
}

TEST_F(MendProblemsTest, AnUncodedBox12AmountOpensItsW2WhereTheCodeChosenMendsIt) {
  {
    const work::Records::Arranging arranging;
    exec("UPDATE W2 SET BX13_COD1 = '', BX13_AMT1 = '120' WHERE PERSID = 1 AND ID_CLIENT = '1'");
  }
  const QString box12a = QStringLiteral("Box \"12a\"");
  const QStringList rows = efileAll();
  ASSERT_TRUE(rows.contains("Mary O'Brien|" + box12a)) << rows.join(QLatin1Char('\n')).toStdString();
  frmEfileProblems *list = frmEfileProblems::Loaded();
  ASSERT_NE(list, nullptr);
  const int row = chooseRow(list, box12a);
  ASSERT_GE(row, 0);
  EXPECT_TRUE(list->grdProblems->item(row, 4)->text().contains(QStringLiteral("without its code")))
      << list->grdProblems->item(row, 4)->text().toStdString();
  EXPECT_EQ(offered(list), "Open W-2...");

  QTest::mouseClick(list->cmdReturn, Qt::LeftButton);
  settle();
  ASSERT_EQ(frmEfileProblems::Loaded(), list) << "the list stays beside the work";
  frmDataList *selection = frmDataList::Loaded();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->FormCode(), "W2");
  auto *w2 = dynamic_cast<frmW2 *>(EntryScreen::Of(selection->Screen()));
  ASSERT_NE(w2, nullptr);
  EXPECT_EQ(w2->Document().key.persId, 1);
  EXPECT_EQ(w2->Document().key.idClient.trimmed(), "1") << "the W-2 of the problem, not her second";
  EXPECT_EQ(w2->txt12Amount[0]->text().remove(QLatin1Char(',')).toDouble(), 120.0);
  QComboBox *code = w2->cbo12Code[0];
  EXPECT_EQ(code->currentText(), "");
  // The list opens on a click, and the code is typed into it.
  QTest::mouseClick(code->lineEdit(), Qt::LeftButton);
  settle();
  if (code->view()->isVisible()) code->hidePopup();
  QTest::keyClicks(code->lineEdit(), QStringLiteral("d"));
  EXPECT_EQ(code->currentText(), "D");
  QTest::mouseClick(selection->cmdSave(), Qt::LeftButton);
  settle();
  EXPECT_EQ(scalar("SELECT BX13_COD1 FROM W2 WHERE PERSID = 1 AND ID_CLIENT = '1'").trimmed(), "D");
  EXPECT_EQ(scalar("SELECT BX13_COD1 FROM W2 WHERE PERSID = 1 AND ID_CLIENT = '2'").trimmed(), "")
      << "her other W-2 untouched";

  const QStringList again = efileAll();
  EXPECT_FALSE(again.contains("Mary O'Brien|" + box12a)) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again.size(), rows.size() - 1) << "the other problems stay";

  // With the payer's own problems put right, the W-2 alone builds, its
  // amount in the wage record's field of code D.
  {
    const work::Records::Arranging arranging;
    exec("UPDATE COMPANY SET Name2 = '' WHERE CompanyID = 1");
    exec("UPDATE W3 SET OTHER_EIN = '' WHERE COMPFEDID = 1");
  }
  const auto built = efiletexts::BuildEfw2({{1}, {ReturnKey{1, QStringLiteral("1")}}});
  ASSERT_TRUE(built.status.ok()) << built.status.message().toStdString();
  QString rw;
  for (const QString &line : built.text.split(QStringLiteral("\r\n")))
    if (line.startsWith(QLatin1String("RW"))) rw = line;
  const efile::RecordPair *pair = efile::RecordOfLine(rw);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(efile::FieldText(*pair, rw, QStringLiteral("Section_401")), "00000012000");
}

}  // namespace

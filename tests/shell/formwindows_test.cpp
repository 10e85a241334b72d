#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string_view>
#include <tuple>

#include "data/globals.h"
#include "data/ui/reportrunners.h"
#include "data/statements.h"
#include "payees/ui/frmemployees.h"
#include "payees/ui/frmpayeeserr.h"
#include "payees/ui/seams.h"
#include "payers/ui/frmmasterpayers.h"
#include "forms/screenregistry.h"
#include "mainwindow_fixture.h"
#include "platform/report/previewwindow.h"
#include "dialogs/windows.h"
#include "data/ui/rowlistview.h"
#include "selection/frmdatalist.h"
#include "shell/formwindows.h"
#include "shell/payerwindows.h"
#include "shell/seams.h"
#include "import/ui/frmdataimportprep.h"
#include "testrows.h"
#include "shell/screen1096.h"
#include "shell/screenw3.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/screens/frm1096.h"
#include "totals/screens/frmw3.h"
#include "testscreen.h"
#include "work/records.h"

namespace {

class FormWindowsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    shell::InstallPayerWindows();
    shell::InstallFormWindows();
    testrows::AddPayer(1, {{"NAME", "Acme"}, {"COMP_ID", "12-3456789"}});
  }
  // Ann Lee, an employee of the payer, and her W-2.
  static void AddAnnsW2() {
    testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"W2", -1}});
    testrows::AddReturn("W2", 1, 1, "1",
                        {{"EFILE", "N"}, {"WAGES", "1500"}, {"FEDERALID", "12-3456789"}, {"EE_SSN", "123-45-6789"}});
  }
  void TearDown() override {
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  // The menu item's command, by the main window's runner.
  void run(const QString &menu) {
    ASSERT_TRUE(shell::seams().MenuCommands.count(menu)) << menu.toStdString();
    main_->RunCommand(menu);
  }
  // The contact typed on the 1096 and saved with the selection window's
  // Save: the payer's 1099-MISC 1096 row holds it, and the save says it
  // changed the payer's record.
  void saveContact(frm1096 *screen, frmDataList *list) {
    for (const auto &[name, text] : {std::pair{"txtContact", "Bea Cole"}, std::pair{"txtPhone", "7755550100"}}) {
      auto *box = screen->findChild<QLineEdit *>(name);
      box->setFocus();
      QTest::keyClicks(box, text);
    }
    prompts_->message("This 1096 changed the payer's record: contact \"Bea Cole\" and telephone \"(775) 555-0100\".");
    QTest::mouseClick(list->cmdSave(), Qt::LeftButton);
    settle();
    auto c = db().GetDBHandle()->query(sql::Hold::Compared,
                                       "SELECT P_CONTACT FROM [1096] WHERE COMPFEDID = 1 AND [1099MISC] = 'X'", {});
    c->moveFirst();
    ASSERT_FALSE(c->eof()) << "the 1096 row of the payer's 1099-MISC";
    EXPECT_EQ(c->value(0).toString(), "Bea Cole") << "the payer's contact, kept as typed";
  }
  // The payer picked with the keyboard: down to the first entry, Return.
  void chooseFirstPayer(frmDataList *list) {
    QLineEdit *typed = list->cboCompany()->lineEdit();
    typed->setFocus();
    QTest::keyClick(typed, Qt::Key_Down);
    QTest::keyClick(typed, Qt::Key_Return);
    settle();
  }
};

TEST_F(FormWindowsTest, AReturnTypeWithoutAScreenSaysSoAndOpensNothing) {
  prompts_->message("The 1099A entry screen is not yet available in this version of Vantrel for 2014.");
  run("mnu1099A");
  settle();
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
}

TEST_F(FormWindowsTest, ARegisteredScreenOpensBesideTheSelectionWindow) {
  TestScreen *made = nullptr;
  forms::RegisterEntryScreen("1099MISC", [&made](QMdiArea *) {
    made = new TestScreen("1099MISC");
    return made;
  });
  run("mnu1099MISC");
  settle();
  ASSERT_NE(frmDataList::Loaded(), nullptr);
  EXPECT_EQ(frmDataList::Loaded()->FormCode(), "1099MISC");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isVisible());
}

// Tax Forms > 1096 right after start-up, as a new user goes: the help
// message, then the payer, then the 1099-MISC box; the totals show, the
// contact is typed and the selection window's Save stores it.
TEST_F(FormWindowsTest, The1096ShowsThePayersTotalsAndSavesTheContact) {
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute(
        "UPDATE COMPANY SET Address1 = '1 Main St', City = 'Reno', State = 'NV', Zip = '89501' WHERE CompanyID = 1",
        "Add the address"));
  }
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"1099MISC", -1}});
  testrows::AddReturn("1099MISC", 1, 1, "1", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "1234.50"}, {"FEDTX_WH", "100.00"}});
  testrows::AddReturn("1099MISC", 1, 1, "2", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "10.00"}});
  // The paper 1096 row, as the saves of those returns built it.
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Created);

  run("mnu1096");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FormCode(), "1096");
  ASSERT_NE(shell::Screen1096::Current(), nullptr);
  frm1096 *screen = shell::Screen1096::Current()->Form();
  EXPECT_TRUE(screen->isVisible());
  // How to start is a line on the screen, not a box that would take the
  // first click meant for the payer list.
  auto *howTo = screen->findChild<QLabel *>("lblHowTo");
  ASSERT_NE(howTo, nullptr);
  EXPECT_TRUE(howTo->isVisible());
  EXPECT_TRUE(howTo->text().startsWith("1. Select your Payer/Company from the list on the left."));
  EXPECT_TRUE(prompts_->seen().empty());

  chooseFirstPayer(list);
  EXPECT_FALSE(howTo->isVisible()) << "gone once the payer is chosen";
  EXPECT_EQ(list->PayerKey(), 1);
  EXPECT_TRUE(screen->findChild<QComboBox *>("cboMethod")->isEnabled());

  auto box = [screen](const char *name) { return screen->findChild<QLineEdit *>(name); };
  QTest::mouseClick(box("txtMISC"), Qt::LeftButton);
  settle();
  EXPECT_EQ(box("txtMISC")->text(), "X");
  EXPECT_EQ(box("txtForms")->text(), "2");
  EXPECT_EQ(box("txtFedTax")->text(), "100.00");
  EXPECT_EQ(list->lstFinishedW2()->count(), 1) << "Ann Lee has returns of the type";

  saveContact(screen, list);

  // Close with an edit not saved: asked once, answered No, and both windows go.
  box("txtContact")->setFocus();
  QTest::keyClicks(box("txtContact"), "X");
  prompts_->message("You have unsaved data.", prompt::No);
  QTest::mouseClick(screen->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
  settle();
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
  EXPECT_EQ(shell::Screen1096::Current(), nullptr);
}

// Every stored table but the work tables, row for row.
QStringList StoredTables() {
  QStringList out;
  auto tables = db().GetDBHandle()->query(
      sql::Hold::Compared,
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'Temp%' AND name NOT LIKE 'sqlite%' "
      "ORDER BY name",
      {});
  QStringList names;
  for (tables->moveFirst(); !tables->eof(); tables->moveNext()) names << tables->value(0).toString();
  for (const QString &name : names) {
    auto rows = db().GetDBHandle()->query(sql::Hold::Compared, "SELECT * FROM " + sql::quoteIdentifier(name), {});
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
      QStringList fields;
      for (int i = 0; i < rows->fieldCount(); ++i) fields << rows->value(i).toString();
      out << name + ": " + fields.join('|');
    }
  }
  return out;
}

// Tax Forms > 1096 on a file whose payer files 1099-MISC returns but holds
// no 1096 row yet (an earlier version's): the payer, the type and every
// filing method looked at, then closed. Every view shows his returns'
// figures, and no stored table changes.
TEST_F(FormWindowsTest, The1096LookedThroughAndClosedChangesNoTable) {
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"1099MISC", -1}});
  testrows::AddReturn("1099MISC", 1, 1, "1", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "300.00"}});
  testrows::AddReturn("1099MISC", 1, 1, "2", {{"VOID", ""}, {"EFILE", "Y"}, {"RENTS", "40.00"}});
  testrows::AddTransmittal("1096", 1, "E", {{"1099INT", "X"}, {"totCount", 1}, {"P_EMAIL", "old@example.com"}});
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("UPDATE COMPANY SET Email = NULL WHERE CompanyID = 1", "No e-mail"));
  }
  const std::string before = StoredTables().join('\n').toStdString();
  run("mnu1096");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  frm1096 *screen = shell::Screen1096::Current()->Form();
  chooseFirstPayer(list);
  auto box = [screen](const char *name) { return screen->findChild<QLineEdit *>(name); };
  QTest::mouseClick(box("txtMISC"), Qt::LeftButton);
  settle();
  auto *method = screen->findChild<QComboBox *>("cboMethod");
  for (const auto &[choice, forms, amount] : {std::tuple{"Paper", "1", "300.00"}, {"E-File", "1", "40.00"}, {"All", "2", "340.00"}}) {
    SCOPED_TRACE(choice);
    const int i = method->findText(choice);
    method->setCurrentIndex(i);
    emit method->activated(i);
    settle();
    EXPECT_EQ(box("txtForms")->text(), forms);
    EXPECT_EQ(box("txtAmount")->text(), amount);
    EXPECT_EQ(box("txtEmail")->text(), "old@example.com") << "the payer's e-mail of his other 1096";
    EXPECT_FALSE(screen->bChange());
  }
  QTest::mouseClick(screen->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
  settle();
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
  EXPECT_EQ(StoredTables().join('\n').toStdString(), before);
}

// Tax Forms > 1096 over the payer in work from the W-2s, which it does not
// total, then a type ticked: the figures show and the selection window's
// Save is offered, and stores the contact and the final-return mark typed,
// which every view shows afterwards.
TEST_F(FormWindowsTest, The1096OverThePayerInWorkOffersItsSaveOnceATypeIsTicked) {
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"1099MISC", -1}});
  testrows::AddReturn("1099MISC", 1, 1, "1", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "300.00"}});
  forms::RegisterEntryScreen("W2", [](QMdiArea *) { return new TestScreen("W2"); });
  run("mnuW2");
  settle();
  chooseFirstPayer(frmDataList::Loaded());
  run("mnu1096");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->PayerKey(), 1);
  frm1096 *screen = shell::Screen1096::Current()->Form();
  EXPECT_FALSE(list->cmdSave()->isEnabled()) << "nothing shown to save yet";
  auto box = [screen](const char *name) { return screen->findChild<QLineEdit *>(name); };
  QTest::mouseClick(box("txtMISC"), Qt::LeftButton);
  settle();
  EXPECT_EQ(box("txtForms")->text(), "1");
  ASSERT_TRUE(list->cmdSave()->isEnabled());
  box("chkFinal")->setFocus();
  QTest::keyClicks(box("chkFinal"), "x");
  saveContact(screen, list);
  EXPECT_FALSE(screen->bChange());
  auto *method = screen->findChild<QComboBox *>("cboMethod");
  for (const char *choice : {"Paper", "All"}) {
    const int i = method->findText(choice);
    method->setCurrentIndex(i);
    emit method->activated(i);
    settle();
    EXPECT_EQ(box("chkFinal")->text(), "X") << choice;
    EXPECT_EQ(box("txtContact")->text(), "Bea Cole") << choice;
  }
}

// The 1096's type boxes choose what the selection window beside it lists:
// Bo has a 1099-INT and Ann a 1099-MISC, so each type puts one of them in
// the lower list and the other in the upper, with the counts under them.
// New and Delete stay off; the screen stands right of the selection window.
TEST_F(FormWindowsTest, TheSelectionWindowListsTheRecipientsOfThe1096TypeChosen) {
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"1099MISC", -1}, {"1099INT", 0}});
  testrows::AddPayee(1, 2, {{"SSN", "987-65-4321"}, {"FNAME", "Bo"}, {"LNAME", "Ng"}, {"1099MISC", 0}, {"1099INT", -1}});
  testrows::AddReturn("1099MISC", 1, 1, "1", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "10.00"}});
  testrows::AddReturn("1099INT", 1, 2, "1", {{"VOID", ""}, {"EFILE", "N"}, {"INTEREST", "20.00"}});
  prompts_->allowAny();
  run("mnu1096");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(shell::Screen1096::Current(), nullptr);
  frm1096 *screen = shell::Screen1096::Current()->Form();
  chooseFirstPayer(list);

  const auto entries = [](const RowListView *l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->textAt(i).section(" :", 0, 0);
    return out;
  };
  const struct {
    const char *box, *code, *upper, *lower;
  } cases[] = {
      {"txtMISC", "1099MISC", "987-65-4321", "123-45-6789"},
      {"txtINT", "1099INT", "123-45-6789", "987-65-4321"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box);
    QTest::mouseClick(screen->findChild<QLineEdit *>(c.box), Qt::LeftButton);
    settle();
    EXPECT_EQ(main_->Context()->summarisedForm(), c.code);
    EXPECT_EQ(screen->findChild<QLineEdit *>("txtForms")->text(), "1");
    EXPECT_EQ(entries(list->lstEmployee()), QStringList{c.upper});
    EXPECT_EQ(entries(list->lstFinishedW2()), QStringList{c.lower});
    EXPECT_EQ(list->pnlCount1()->text(), "1 recipient");
    EXPECT_EQ(list->pnlCount2()->text(), "1 recipient");
    EXPECT_FALSE(list->cmdNew()->isEnabled());
    EXPECT_FALSE(list->cmdDelete()->isEnabled());
  }
  // The method box emptied: nothing is listed or counted.
  auto *method = screen->findChild<QComboBox *>("cboMethod");
  method->setCurrentIndex(0);
  emit method->activated(0);
  settle();
  EXPECT_EQ(list->lstEmployee()->count() + list->lstFinishedW2()->count(), 0);
  EXPECT_EQ(list->pnlCount1()->text() + list->pnlCount2()->text(), "");
}

// Every transmittal stands right of the selection window, New and Delete
// of which stay off while it is in work.
TEST_F(FormWindowsTest, ATransmittalStandsRightOfTheSelectionWindowWithNewAndDeleteOff) {
  prompts_->allowAny();
  for (const char *menu : {"mnu1096", "mnuW3", "mnuW3C"}) {
    SCOPED_TRACE(menu);
    run(menu);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    chooseFirstPayer(list);
    QWidget *screen = list->Screen()->Window();
    main_->WorkArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(screen->parentWidget()));
    settle();
    const QWidget *selection = list->parentWidget();
    EXPECT_GE(screen->parentWidget()->x(), selection->x() + selection->width());
    EXPECT_EQ(screen->parentWidget()->y(), 0);
    EXPECT_FALSE(list->cmdNew()->isEnabled());
    EXPECT_FALSE(list->cmdDelete()->isEnabled());
    frmDataList::Unload();
    settle();
  }
}

// Tax Forms > 1096 while 1099-INT returns are in work: the payer chosen
// for them is carried over, and every type box of the 1096 shows its totals
// for him (not only the types that read the payer by name).
TEST_F(FormWindowsTest, The1096TakesOverThePayerOfTheReturnsInWorkForEveryTypeBox) {
  forms::RegisterEntryScreen("1099INT", [](QMdiArea *) { return new TestScreen("1099INT"); });
  run("mnu1099INT");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  chooseFirstPayer(list);
  ASSERT_EQ(main_->Context()->payer(), 1);

  // The payer has no returns yet: each type says so, for this payer.
  prompts_->allowAny();
  run("mnu1096");
  settle();
  ASSERT_NE(shell::Screen1096::Current(), nullptr);
  frm1096 *screen = shell::Screen1096::Current()->Form();
  QComboBox *method = screen->findChild<QComboBox *>("cboMethod");
  EXPECT_TRUE(method->isEnabled()) << "the filing method can be chosen";
  EXPECT_EQ(method->currentText(), "All") << "the figures shown are of all filings";
  EXPECT_EQ(screen->FilingMethod(), "A");
  for (const char *name : {"txtINT", "txtDIV", "txtMISC", "txt1099R"}) {
    SCOPED_TRACE(name);
    QLineEdit *box = screen->findChild<QLineEdit *>(name);
    ASSERT_NE(box, nullptr);
    const size_t before = prompts_->seen().size();
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_EQ(box->text(), "X");
    ASSERT_EQ(prompts_->seen().size(), before + 1);
    EXPECT_TRUE(prompts_->seen().back().text.startsWith("No information of ")) << prompts_->seen().back().text.toStdString();
  }
}

// The import screen opened from the menu stands on the payer and return
// type in work, as every other window does; with none in work it asks.
TEST_F(FormWindowsTest, TheImportScreenOpensOnThePayerAndFormInWork) {
  const struct {
    PayerId payer;
    const char *form, *payerShown, *template_;
  } cases[] = {{1, "1099MISC", "Acme", "1099MISC"}, {1, "1099MSA", "Acme", "1099SA"}, {0, "1099MISC", "Select Payer", ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    main_->Context()->chooseForm(QString::fromLatin1(c.form));
    if (c.payer)
      main_->Context()->putPayerInWork(c.payer, QStringLiteral("Acme"));
    else
      main_->Context()->dropPayer();
    QString payerShown, templateShown;
    PayerId key = -1;
    QTimer::singleShot(0, [&] {
      auto *screen = qobject_cast<imports_ui::frmDataImportPrep *>(QApplication::activeModalWidget());
      ASSERT_NE(screen, nullptr);
      payerShown = screen->cboCompany->currentText();
      templateShown = screen->cboTaxForm->currentText();
      key = screen->PayerKey();
      screen->close();
    });
    shell::seams().ShowCurrentYearImport();
    EXPECT_EQ(payerShown, QString::fromLatin1(c.payerShown));
    EXPECT_EQ(key, c.payer);
    if (c.payer) {
      EXPECT_EQ(templateShown, QString::fromLatin1(c.template_));
    }
  }
}

// Each transmittal takes over the payer in work, whatever type was in work
// before it; the 1096 totals that type only where its paper form does (from
// the W-2 it says how to start). A W-3 of a payer without W-2s says there
// is nothing to total, and the selection window asks for a payer again.
TEST_F(FormWindowsTest, ATransmittalTakesOverThePayerInWork) {
  const struct {
    const char *previous, *command, *code;
    bool takes;
  } cases[] = {
      {"1099INT", "mnu1096", "1096", true}, {"W2", "mnu1096", "1096", true},  {"W2C", "mnuW3C", "W3C", true},
      {"1099INT", "mnuW3C", "W3C", true},   {"W2C", "mnuW3", "W3", false},
  };
  prompts_->allowAny();
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.previous) + " then " + c.command);
    const QString previous = QString::fromLatin1(c.previous);
    forms::RegisterEntryScreen(previous, [previous](QMdiArea *) { return new TestScreen(previous); });
    run("mnu" + previous);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    chooseFirstPayer(list);
    ASSERT_EQ(main_->Context()->payer(), 1);

    run(QString::fromLatin1(c.command));
    settle();
    list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FormCode(), c.code);
    EXPECT_EQ(main_->Context()->formCode(), c.code);
    EXPECT_EQ(main_->Context()->payer(), c.takes ? 1 : 0);
    if (c.takes) {
      EXPECT_EQ(list->PayerKey(), 1);
      EXPECT_EQ(list->txtCompany()->text(), main_->Context()->payerText());
    } else {
      EXPECT_EQ(list->txtCompany()->text(), frmDataList::kSelectPayer);
      EXPECT_EQ(list->PayerKey(), 0);
    }
    // Neither shows figures of the payer: he has no 1099-INT, and the W-3c
    // builds nothing until a year is chosen.
    EXPECT_FALSE(list->cmdSave()->isEnabled());
    const auto *howTo = shell::Screen1096::Current()
                            ? shell::Screen1096::Current()->Form()->findChild<QLabel *>("lblHowTo")
                            : nullptr;
    const bool helped = howTo && howTo->isVisible();
    EXPECT_EQ(helped, c.previous == std::string_view("W2") && c.code == std::string_view("1096"))
        << "only the 1096 says how to start";
    frmDataList::Unload();
    settle();
  }
}

// Tax Forms > 1096 while the payer's 1099-MISC returns are in work: the
// selection window opens on him, the 1096 shows the
// totals of his 1099-MISC, the lists his recipients, and Save stores the
// contact typed.
TEST_F(FormWindowsTest, The1096FromA1099MiscScreenShowsThePayersTotalsReadyToSave) {
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"1099MISC", -1}});
  testrows::AddReturn("1099MISC", 1, 1, "1", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "779.00"}});
  forms::RegisterEntryScreen("1099MISC", [](QMdiArea *) { return new TestScreen("1099MISC"); });
  run("mnu1099MISC");
  settle();
  chooseFirstPayer(frmDataList::Loaded());
  const QString payer = main_->Context()->payerText();
  ASSERT_FALSE(payer.isEmpty());

  run("mnu1096");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(shell::Screen1096::Current(), nullptr);
  frm1096 *screen = shell::Screen1096::Current()->Form();
  auto box = [screen](const char *name) { return screen->findChild<QLineEdit *>(name); };
  EXPECT_EQ(list->txtCompany()->text(), payer);
  EXPECT_EQ(list->PayerKey(), 1);
  EXPECT_EQ(main_->Context()->summarisedForm(), "1099MISC");
  EXPECT_EQ(box("txtPayer")->text(), "Acme");
  EXPECT_EQ(box("txtForms")->text(), "1");
  EXPECT_EQ(box("txtAmount")->text(), "779.00");
  EXPECT_EQ(list->lstFinishedW2()->count(), 1);
  EXPECT_EQ(list->pnlCount2()->text(), "1 recipient");
  ASSERT_TRUE(list->cmdSave()->isEnabled());

  // The search box and its list choice are off; Search stays on beside the
  // listed recipient, and with the box's prompt in it searches nothing.
  EXPECT_FALSE(list->txtSearch()->isEnabled());
  EXPECT_FALSE(list->optTop()->isEnabled());
  EXPECT_TRUE(list->cmdSearch()->isEnabled());
  QTest::mouseClick(list->cmdSearch(), Qt::LeftButton);
  settle();
  EXPECT_EQ(list->lstFinishedW2()->count(), 1);
  EXPECT_EQ(list->pnlCount2()->text(), "1 recipient");
  EXPECT_EQ(box("txtAmount")->text(), "779.00");

  saveContact(screen, list);
}

// The payer a transmittal takes over is shown in the payer box; the focus
// leaving that box is no payer choice: the 1096 keeps the totals its command
// built, and the W-3c's Save stays off.
TEST_F(FormWindowsTest, LeavingThePayerBoxOfATransmittalTakenOverChoosesNothing) {
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"1099MISC", -1}});
  testrows::AddReturn("1099MISC", 1, 1, "1", {{"VOID", ""}, {"EFILE", "N"}, {"RENTS", "779.00"}});
  prompts_->allowAny();
  const struct {
    const char *previous, *command;
  } cases[] = {{"1099MISC", "mnu1096"}, {"W2C", "mnuW3C"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.command);
    const QString previous = QString::fromLatin1(c.previous);
    forms::RegisterEntryScreen(previous, [previous](QMdiArea *) { return new TestScreen(previous); });
    run("mnu" + previous);
    settle();
    chooseFirstPayer(frmDataList::Loaded());
    run(QString::fromLatin1(c.command));
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    const bool saveBefore = list->cmdSave()->isEnabled();
    // The new window's payer box had the focus, and it moves to the screen
    // as the screen comes up.
    QLineEdit *typed = list->cboCompany()->lineEdit();
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason), out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(typed, &in);
    QApplication::sendEvent(typed, &out);
    settle();
    EXPECT_EQ(list->cmdSave()->isEnabled(), saveBefore);
    EXPECT_EQ(list->PayerKey(), 1);
    if (auto *f1096 = shell::Screen1096::Current()) {
      EXPECT_EQ(f1096->Form()->findChild<QLineEdit *>("txtAmount")->text(), "779.00");
      EXPECT_TRUE(saveBefore);
    } else {
      EXPECT_FALSE(saveBefore);
    }
    frmDataList::Unload();
    settle();
  }
}

// The payer the payers and recipients screen shows, the one it opened on
// and the one chosen there after, is the payer in work, that the tax form
// opened next opens on.
TEST_F(FormWindowsTest, ThePayerChosenOnThePayersAndRecipientsScreenIsInWork) {
  testrows::AddPayer(2, {{"NAME", "Zinc Works"}, {"COMP_ID", "12-3456780"}});
  ASSERT_EQ(main_->Context()->payer(), 0);
  frmMasterPayers *m = frmMasterPayers::Show();
  ASSERT_NE(m, nullptr);
  settle();
  ASSERT_EQ(m->cboCompany->count(), 2);
  EXPECT_EQ(m->cboCompany->currentIndex(), 0) << "opened on the first payer";
  EXPECT_EQ(main_->Context()->payer(), m->cboCompany->itemData(0).toLongLong());
  m->cboCompany->setCurrentIndex(1);
  emit m->cboCompany->activated(1);
  settle();
  EXPECT_EQ(main_->Context()->payer(), m->cboCompany->itemData(1).toLongLong());
}

// The payers and recipients screen opens the payee screen on its payer's
// recipient; the name saved there is what its list shows afterwards.
TEST_F(FormWindowsTest, ThePayersAndRecipientsListShowsTheRecipientSavedOnThePayeeScreen) {
  testrows::AddPayee(1, 1, {{"SSN", "400-12-3456"}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"ADDRESS1", "1 Elm"},
                            {"CITY", "Reno"}, {"STATE", "NV"}, {"ZIP", "89501"}});
  frmMasterPayers *m = frmMasterPayers::Show();
  ASSERT_NE(m, nullptr);
  settle();
  ASSERT_GE(m->cboCompany->count(), 1);
  m->cboCompany->setCurrentIndex(0);
  emit m->cboCompany->activated(0);
  settle();
  ASSERT_EQ(m->lstEmployee->count(), 1);
  m->lstEmployee->setCurrentRow(0);
  m->lstEmployee_Click();

  bool edited = false;
  QTimer::singleShot(0, [&] {
    auto *payee = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    ASSERT_NE(payee, nullptr);
    payee->txtLName->setFocus();
    payee->txtLName->selectAll();
    QTest::keyClicks(payee->txtLName, "Lane");
    QTest::mouseClick(payee->cmdSave, Qt::LeftButton);
    edited = true;
    if (payee->isVisible()) payee->cmdClose->click();
  });
  prompts_->allowAny();
  QTest::mouseClick(m->cmdRecipientEdit, Qt::LeftButton);
  settle();
  ASSERT_TRUE(edited);
  ASSERT_EQ(m->lstEmployee->count(), 1);
  EXPECT_TRUE(m->lstEmployee->textAt(0).contains("Lane")) << m->lstEmployee->textAt(0).toStdString();
}

// Without a payer a transmittal command says so under its own title and
// opens nothing.
TEST_F(FormWindowsTest, WithoutAPayerATransmittalSaysSoAndOpensNothing) {
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("DELETE FROM COMPANY", "Remove the payer"));
  }
  for (const auto &[command, title] : {std::pair{"mnu1096", "1096"}, {"mnuW3", "W-3"}, {"mnuW3C", "W-3C"}}) {
    prompts_->message("You must create at least one payer before you can create a tax form.");
    run(QString::fromLatin1(command));
    settle();
    EXPECT_EQ(prompts_->seen().back().title, title);
    EXPECT_EQ(frmDataList::Loaded(), nullptr) << command;
  }
}

// Tax Forms > W-3, the payer picked in the selection window: the W-3 shows
// the payer's counted W-2s, and the selection window's Save stores box a.
TEST_F(FormWindowsTest, TheW3ShowsThePayersTotalsAndSavesThroughTheSelectionWindow) {
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("UPDATE COMPANY SET CONTACTNAME = 'Bea', Telephone = '(775) 555-0100' WHERE CompanyID = 1",
                              "Add the contact"));
  }
  AddAnnsW2();
  testrows::AddReturn("W2", 1, 1, "2", {{"EFILE", "N"}, {"VOID", "X"}, {"WAGES", "9"}});
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Created);

  run("mnuW3");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FormCode(), "W3");
  ASSERT_NE(shell::ScreenW3::Current(), nullptr);
  frmW3 *screen = shell::ScreenW3::Current()->Form();
  EXPECT_TRUE(screen->isVisible());

  chooseFirstPayer(list);
  auto box = [screen](const char *name) { return screen->findChild<QLineEdit *>(name); };
  EXPECT_EQ(box("txt1")->text(), "1,500.00") << "the void W-2 counts nowhere";
  EXPECT_EQ(box("txtC")->text(), "1");
  EXPECT_EQ(list->lstFinishedW2()->count(), 2) << "one entry per W-2";

  box("txtControl")->setFocus();
  QTest::keyClicks(box("txtControl"), "A-7");
  QTest::mouseClick(list->cmdSave(), Qt::LeftButton);
  settle();
  auto c = db().GetDBHandle()->query(sql::Hold::Compared,
                                     "SELECT CTRL_NO, TOT_FORMS FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'", {});
  c->moveFirst();
  ASSERT_FALSE(c->eof());
  EXPECT_EQ(c->value(0).toString(), "A-7");
  EXPECT_EQ(c->value(1).toInt(), 1);
}

// A payer without W-2s to total is put out of work by the W-3: the
// selection window asks for a payer again.
TEST_F(FormWindowsTest, TheW3OfAPayerWithoutW2sAsksForAnotherPayer) {
  run("mnuW3");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  prompts_->allowAny();
  chooseFirstPayer(list);
  ASSERT_FALSE(prompts_->seen().empty());
  EXPECT_EQ(prompts_->seen().back().text, modW3::kMsgNoW3All);
  EXPECT_EQ(list->txtCompany()->text(), frmDataList::kSelectPayer);
  EXPECT_EQ(main_->Context()->payer(), 0);
}

// The payer chosen for the W-2s goes with Tax Forms > W-3: the selection
// window opens on it, the W-3 shows its totals, box 15 the W-2s' one state
// with its ID, as a payer chosen there shows them, and can be saved at once.
TEST_F(FormWindowsTest, TheW3TakesOverThePayerChosenForTheW2s) {
  AddAnnsW2();
  {
    const work::Records::Arranging arranging;
    ASSERT_FALSE(db().Execute("UPDATE W2 SET STATE_LN1 = 'ME', E_ID_LN1 = 'ME-1234567'", "Add the state"));
  }
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Created);
  forms::RegisterEntryScreen("W2", [](QMdiArea *) { return new TestScreen("W2"); });
  run("mnuW2");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  chooseFirstPayer(list);
  const QString payer = list->txtCompany()->text();
  ASSERT_EQ(main_->Context()->payer(), 1);

  run("mnuW3");
  settle();
  list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FormCode(), "W3");
  EXPECT_EQ(list->PayerKey(), 1);
  EXPECT_EQ(list->txtCompany()->text(), payer);
  EXPECT_TRUE(list->cmdSave()->isEnabled()) << "the W-3 names the payer";
  ASSERT_NE(shell::ScreenW3::Current(), nullptr);
  EXPECT_EQ(shell::ScreenW3::Current()->Form()->findChild<QLineEdit *>("txt1")->text(), "1,500.00");
  EXPECT_EQ(shell::ScreenW3::Current()->Form()->findChild<QLineEdit *>("txtState")->text(), "ME");
  EXPECT_EQ(shell::ScreenW3::Current()->Form()->findChild<QLineEdit *>("txtStateID")->text(), "ME-1234567");
  EXPECT_EQ(main_->Context()->payer(), 1);
  EXPECT_EQ(main_->Context()->formCode(), "W3");
}

// A W-3 with a typed change asks before it goes, whichever window closes
// it. Staying keeps the selection window too: the W-3's Save is there.
TEST_F(FormWindowsTest, AnEditedW3KeptOpenKeepsTheSelectionWindowWithIt) {
  AddAnnsW2();
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Created);
  const auto openEdited = [this] {
    run("mnuW3");
    settle();
    frmDataList *list = frmDataList::Loaded();
    chooseFirstPayer(list);
    auto *control = shell::ScreenW3::Current()->Form()->findChild<QLineEdit *>("txtControl");
    control->setFocus();
    QTest::keyClicks(control, "A-7");
    return list;
  };
  const auto frameOf = [](QWidget *w) -> QWidget * {
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    return frame ? static_cast<QWidget *>(frame) : w;
  };
  struct Case {
    const char *how;
    int answer;  // to "You have unsaved data."
    bool kept;
  } cases[] = {{"the selection window's close box", prompt::Yes, true},
               {"the selection window's close box", prompt::No, false},
               {"another form from the menu", prompt::Yes, true},
               {"another form from the menu", prompt::No, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.kept ? ", stay" : ", leave"));
    frmDataList *list = openEdited();
    ASSERT_NE(list, nullptr);
    QWidget *w3 = shell::ScreenW3::Current()->Form();
    prompts_->message("You have unsaved data.", c.answer);
    if (std::string_view(c.how) == "another form from the menu") {
      // The 1096 left for opens without the W-3's payer and says how to go on.
      run("mnu1096");
    } else {
      frameOf(list)->close();
    }
    settle();
    if (c.kept) {
      EXPECT_EQ(frmDataList::Loaded(), list);
      EXPECT_EQ(list->FormCode(), "W3");
      EXPECT_TRUE(frameOf(list)->isVisible());
      EXPECT_TRUE(w3->isVisible());
      EXPECT_TRUE(list->cmdSave()->isEnabled()) << "the W-3 can still be saved";
      EXPECT_EQ(list->Screen()->Window(), w3);
      prompts_->message("You have unsaved data.", prompt::No);
      frmDataList::Unload();
      settle();
    }
    EXPECT_EQ(shell::ScreenW3::Current(), nullptr) << "the W-3 has gone";
    frmDataList::Unload();
    settle();
  }
}

// Leaving the program with an edited W-3 asks first; staying keeps the
// program, the W-3 and its selection window open.
TEST_F(FormWindowsTest, AnEditedW3KeptOpenKeepsTheProgramOpen) {
  AddAnnsW2();
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Created);
  run("mnuW3");
  settle();
  frmDataList *list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  chooseFirstPayer(list);
  auto *control = shell::ScreenW3::Current()->Form()->findChild<QLineEdit *>("txtControl");
  control->setFocus();
  QTest::keyClicks(control, "A-7");
  Globals::BackupDone = true;  // no backup question on the way out

  prompts_->message("You have unsaved data.", prompt::Yes);
  EXPECT_FALSE(main_->close());
  settle();
  EXPECT_TRUE(main_->isVisible());
  EXPECT_EQ(frmDataList::Loaded(), list);
  ASSERT_NE(shell::ScreenW3::Current(), nullptr);
  EXPECT_TRUE(shell::ScreenW3::Current()->Form()->isVisible());
  EXPECT_TRUE(list->cmdSave()->isEnabled());

  prompts_->message("You have unsaved data.", prompt::No);
  EXPECT_TRUE(main_->close());
  settle();
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
}

// Closing a transmittal screen, or leaving it for another form, leaves no
// empty frame behind in the work area.
TEST_F(FormWindowsTest, AClosedTransmittalLeavesNoFrame) {
  QMdiArea *area = main_->WorkArea();
  const auto frames = [area] {
    int n = 0;
    for (QMdiSubWindow *f : area->subWindowList()) n += f->widget() == nullptr ? 1 : 0;
    return n;
  };
  prompts_->allowAny();
  for (const char *menu : {"mnuW3", "mnu1096", "mnuW3C"}) {
    SCOPED_TRACE(menu);
    run(menu);
    settle();
    ASSERT_NE(frmDataList::Loaded(), nullptr);
    auto *close = frmDataList::Loaded()->Screen()->Window()->findChild<QPushButton *>("cmdClose");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    settle();
    EXPECT_EQ(frames(), 0) << "closed";
    // Only what the close shows in its place (the quick help) stays.
    for (QMdiSubWindow *f : area->subWindowList()) EXPECT_FALSE(f->widget() && f->widget()->inherits("TransmittalForm"));
    // Left for another form while open.
    run(menu);
    settle();
    run("mnuW3" == std::string_view(menu) ? "mnu1096" : "mnuW3");
    settle();
    EXPECT_EQ(frames(), 0) << "switched";
    frmDataList::Unload();
    settle();
    EXPECT_EQ(frames(), 0);
  }
}

// The import error list's View / Print shows its report over the rows the
// list holds, as the program wires it: it did nothing before.
TEST_F(FormWindowsTest, TheImportErrorListsViewPrintPreviewsItsRows) {
  const payees_ui::Seams saved = payees_ui::seams();
  shell::InstallFormWindows();
  richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  QStringList shown;
  report::setPreviewPresenter([&](const report::Job &job) {
    const int notes = job.rows.indexOf(QStringLiteral("NOTES"));
    ASSERT_GE(notes, 0);
    for (qsizetype r = 0; r < job.rows.values.size(); ++r) shown << job.rows.values.cell(r, notes);
  });
  db().GetDBHandle()->exec(
      "INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, LastName, FILETYPE, NOTES) "
      "VALUES (1, '234-56-7890', 'Ren', 'Lee', '1099MISC', 'Invalid TIN')");
  payees_ui::frmPayeesErr *list = payees_ui::frmPayeesErr::Load();
  ASSERT_NE(list, nullptr);
  settle();
  ASSERT_EQ(list->cboList->currentText(), QStringLiteral("1099MISC"));
  QTest::mouseClick(list->cmdPrint, Qt::LeftButton);
  settle();
  EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid TIN")});
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Error_Info'").toInt(), 0)
      << "the saved query goes after the preview";
  dialogs::Unload(list);
  settle();
  report::setPreviewPresenter(nullptr);
  richconst::SetReportFolder({});
  payees_ui::seams() = saved;
}

}  // namespace

// Every window of the program on a file whose stored texts are longer than
// the boxes that show them take when typed (last year's file and imports
// bring such texts): each entry and transmittal screen with the payer
// chosen and his recipient picked, and every other window the main
// window's commands open with the payer chosen where it has a payer
// choice. No box shows the beginning of a stored text without the rest; a
// window or a box added later is swept as its command opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <set>

#include "../selection/selectionclicks.h"
#include "forms/formscreen.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "payees/ui/menucommands.h"
#include "payers/ui/seams.h"
#include "print/ui/install.h"
#include "rollover/ui/dispatcher.h"
#include "rollover/ui/frmsearch.h"
#include "selection/frmdatalist.h"
#include "shell/commandregistry.h"
#include "shell/efilewindows.h"
#include "shell/seams.h"
#include "testrows.h"
#include "wholetexts.h"
#include "everywindow.h"
#include "workwindows.h"

namespace {

// Each longer than the boxes that show it take when typed, and none the
// beginning of another.
const QString kPayer = QStringLiteral("Bramblewood Farms Cooperative Association LLC");
const QString kPayer2 = QStringLiteral("Doing business as Bramblewood Orchard Supply");
const QString kStreet = QStringLiteral("12000 Northwest Industrial Parkway Building 7");
const QString kCity = QStringLiteral("Saint Petersburg Beach Heights Village");
const QString kContact = QStringLiteral("Margaret Elizabeth Anastasia Hawthorne-Smythe");
const QString kEmail = QStringLiteral("margaret.hawthorne-smythe.payroll@bramblewood-farms.test");
const QString kLast = QStringLiteral("Oberholzer-Brandtmann-Wittgenstein-Hawthorne");
const QString kFirst = QStringLiteral("Maximilian Alexander Theodore Bartholomew");
const QString kRecipientStreet = QStringLiteral("4400 Old Mill Road Rural Route 9 Box 1234567");
const QString kAccount = QStringLiteral("GENERAL-ACCOUNT-0000-1111-2222-3333-4444-5555-6666-7777");
const QString kStateId = QStringLiteral("NJ-55-0000-1111-2222-3333-4444-5555");

const QStringList &LongTexts() {
  static const QStringList texts{kPayer,   kPayer2, kStreet,           kCity,    kContact, kEmail,
                                 kLast,    kFirst,  kRecipientStreet, kAccount, kStateId};
  return texts;
}

class WholeTextSweepTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    testrows::AddPayer(1, {{"NAME", kPayer}, {"NAME2", kPayer2}, {"COMP_ID", "12-3456789"}, {"OFFICECODE", "0001"},
                           {"ADDRESS1", kStreet}, {"CITY", kCity}, {"STATE", "NJ"}, {"ZIP", "07001"},
                           {"TELEPHONE", "(555) 123-4567"}, {"CONTACTNAME", kContact}, {"EMAIL", kEmail}});
    testrows::Columns recipient{{"SSN", "600-10-0001"},  {"FNAME", kFirst},   {"LNAME", kLast},
                                {"NAMELIST", QStringLiteral("600-10-0001   ") + kLast + ", " + kFirst},
                                {"ADDRESS1", kRecipientStreet}, {"CITY", kCity}, {"STATE", "NJ"},
                                {"ZIP", "07001"},        {"CHKSSN", -1},     {"ControlID", kAccount}};
    for (const QString &code : formtable::ReturnTables()) recipient.insert(code.toUpper(), -1);
    testrows::AddPayee(1, 1, recipient);
    const testrows::Named who{"600-10-0001", kFirst, kLast, kRecipientStreet};
    testrows::AddReturnFor("W2", 1, 1, "1", who, {{"E_NAME", kPayer}, {"E_ADDRLN1", kStreet}, {"WAGES", "100"}});
    testrows::AddReturnFor("1099MISC", 1, 1, "1", who, {{"P_NAME", kPayer}, {"P_ADDRLN1", kStreet}, {"RENTS", "100"}});
    testrows::AddTransmittal("W3", 1, "P", {{"E_NAME", kPayer}, {"CONTACT_NAME", kContact}, {"EMAIL", kEmail}});
    testrows::AddTransmittal("1096", 1, "P", {{"P_NAME", kPayer}, {"P_CONTACT", kContact}, {"P_EMAIL", kEmail}});
    testrows::Insert("StateID", {{"Comp_ID", "12-3456789"}, {"CompName", kPayer}, {"State", "NJ"},
                                 {"StateID", kStateId}, {"CompanyID", 1}});
    settle();
  }
  void TearDown() override {
    prompts_->allowAny();
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  // The payer chosen in each list of the window that holds him, as a person
  // chooses him.
  static void ChooseThePayer(QWidget *window) {
    for (QComboBox *list : window->findChildren<QComboBox *>()) {
      if (!list->isVisibleTo(window) || !list->isEnabled()) continue;
      const int at = list->findText(QStringLiteral("Bramblewood Farms"), Qt::MatchContains);
      if (at < 0) continue;
      list->setCurrentIndex(at);
      emit list->activated(at);
      QApplication::processEvents();
    }
  }
};

// Every entry and transmittal screen as its menu command opens it, the
// payer chosen in the selection window and his recipient picked.
TEST_F(WholeTextSweepTest, NoEntryOrTransmittalScreenShowsAStoredTextCut) {
  const QStringList codes = everywindow::ScreenCodes();
  ASSERT_TRUE(codes.contains("W2") && codes.contains("1096") && codes.contains("W3") && codes.contains("W3C"));
  QStringList shown;
  for (const QString &code : codes) {
    SCOPED_TRACE(code.toStdString());
    prompts_->allowAny();
    const formtable::Entry *form = formtable::Find(code);
    frmDataList *list = everywindow::OpenScreen(code);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Screen(), nullptr);
    QWidget *screen = list->Screen()->Window();
    selectionclicks::ChoosePayer(list, QStringLiteral("0001"));  // his office code leads his entry
    settle();
    shown << wholetexts::ExpectNoneCut(screen, LongTexts());
    if (!form->transmittal && list->lstEmployee()->model()->rowCount() > 0) {
      list->SelectEmployee(0);
      settle();
      shown << wholetexts::ExpectNoneCut(screen, LongTexts());
    }
    frmDataList::Unload();
    settle();
  }
  // The sweep reached the stored texts: the payer's and the recipient's.
  for (const QString &text : {kPayer, kStreet, kContact, kLast, kFirst, kRecipientStreet})
    EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " shown by no screen";
}

// Every other window the main window's commands open (a dialog it waits on
// included), the payer chosen where it has a payer choice.
TEST_F(WholeTextSweepTest, NoOtherWindowShowsAStoredTextCut) {
  const everywindow::OtherWindows windows;
  int swept = 0;
  everywindow::EachOtherWindow(*main_, {.before = [this](const shell::Command &) { prompts_->allowAny(); },
                                        .look =
                                            [&swept](QWidget *window) {
                                              SCOPED_TRACE(window->objectName().toStdString());
                                              ChooseThePayer(window);
                                              // The account's first name is the payer's contact but his last word.
                                              const QStringList parts =
                                                  window->objectName() == QLatin1String("frmEfileAccount")
                                                      ? QStringList{"txtFName"}
                                                      : QStringList{};
                                              wholetexts::ExpectNoneCut(window, LongTexts(), parts);
                                              ++swept;
                                            },
                                        .after = [this](const shell::Command &) { prompts_->allowAny(); }});
  EXPECT_GE(swept, 10);
}

}  // namespace

// Another form chosen while the file takes no writes (a full disk under the
// work tables the lists are read through): the change is whole or not at
// all. What cannot be read is named, and the screen shown keeps its payer,
// lists, pick, return and what was typed; once the file takes writes again
// the same choice goes through.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <sqlite3.h>

#include "../forms/entryscreen/typing.h"
#include "../selection/selectionclicks.h"
#include "faultvfs.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "payees/ui/menucommands.h"
#include "selection/frmdatalist.h"
#include "shell/seams.h"
#include "testrows.h"
#include "workwindows.h"

namespace {

using formtable::Group;
using formtable::Kind;

const QString kAnn = QStringLiteral("400-11-1111");
const QString kBob = QStringLiteral("400-22-2222");
const QString kUnsaved = QStringLiteral("You have unsaved data.");

class FormSwitchTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    // Under every connection opened from here on, the main window's too.
    FailingWrites::installFileSystem();
    MainWindowFixture::SetUp();
    payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
    InstallWorkWindows();
    testrows::AddPayer(1, {{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OfficeCode", "BIR"},
                           {"Address1", "10 Ranch Rd"}, {"City", "Austin"}, {"State", "TX"}, {"Zip", "78701"}});
    for (const auto &[number, tin, first] : {std::tuple{1, kAnn, "Ann"}, std::tuple{2, kBob, "Bob"}})
      testrows::AddPayee(1, number, {{"SSN", tin}, {"FNAME", first}, {"LNAME", "Lee"}, {"ADDRESS1", "9 Elm St"},
                                     {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"}});
  }
  void TearDown() override {
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  // The Tax Forms menu's item of a type, chosen.
  void Choose(const char *code) {
    QAction *item = main_->MenuItem(formtable::Find(QString::fromLatin1(code))->menuItem);
    ASSERT_NE(item, nullptr) << code;
    item->trigger();
    settle();
  }
  // The first amount box of the return's own figures on the screen shown.
  static QLineEdit *Box() {
    frmDataList *list = frmDataList::Loaded();
    if (!list || !list->Screen()) return nullptr;
    for (const formtable::Box &b : formtable::Find(list->FormCode())->boxes)
      if (b.data && b.group == Group::Return && b.kind == Kind::Amount)
        return list->Screen()->Window()->findChild<QLineEdit *>(b.name);
    return nullptr;
  }
  static void Retype(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->selectAll();
    TypeInto(box, text);
  }
  // 1099-MISC from the menu, Birch chosen, Ann's return saved and shown
  // again from the lower list with another amount typed and not saved.
  void EditAStoredReturn() {
    Choose("1099MISC");
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
    settle();
    selectionclicks::Pick(list->lstEmployee(), kAnn);
    settle();
    ASSERT_NE(Box(), nullptr);
    TypeInto(Box(), QStringLiteral("125"));
    selectionclicks::Click(list->cmdSave());
    settle();
    selectionclicks::Pick(list->lstFinishedW2(), kAnn);
    settle();
    Retype(Box(), QStringLiteral("300"));
    settle();
    ASSERT_TRUE(list->Screen()->Document().dirty);
  }
};

TEST_F(FormSwitchTest, AFormChosenFromTheMenuOnAFullDiskLeavesTheScreenAsItWas) {
  prompts_->allowAny();
  EditAStoredReturn();
  if (HasFatalFailure()) return;
  frmDataList *list = frmDataList::Loaded();
  const QString payer = list->txtCompany()->text();
  const QStringList upper = selectionclicks::Tins(list->lstEmployee());
  const QStringList lower = selectionclicks::Tins(list->lstFinishedW2());
  ASSERT_EQ(lower, QStringList{kAnn});
  const QString typed = Box()->text();
  const size_t asked = prompts_->seen().size();
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    Choose("1099INT");
  }
  QString said;
  for (size_t i = asked; i < prompts_->seen().size(); ++i) said += prompts_->seen()[i].text + QLatin1Char('|');
  ASSERT_EQ(prompts_->seen().size(), asked + 1) << "one message, and no question about the edits: "
                                                << said.toStdString();
  EXPECT_EQ(prompts_->seen().back().text.toStdString(),
            "The 1099-INT form could not be opened, as the payer's recipient lists could not be read: the disk is "
            "full. Nothing was changed; what was saved before is kept.");
  ASSERT_EQ(frmDataList::Loaded(), list) << "the window shown stays";
  EXPECT_EQ(list->FormCode(), "1099MISC");
  EXPECT_EQ(main_->Context()->formCode(), "1099MISC");
  EXPECT_EQ(main_->Context()->payer(), 1);
  EXPECT_EQ(list->txtCompany()->text(), payer);
  EXPECT_EQ(selectionclicks::Tins(list->lstEmployee()), upper);
  EXPECT_EQ(selectionclicks::Tins(list->lstFinishedW2()), lower);
  EXPECT_EQ(list->lstFinishedW2()->currentRow(), 0) << "the pick stays";
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->text(), typed);
  EXPECT_TRUE(list->Screen()->Document().dirty);
  EXPECT_EQ(list->Screen()->ShownReturn().persId, 1) << "Ann's return is still the one shown";

  // The file takes writes again: the edits let go, 1099-INT opens on Birch
  // with his recipients.
  prompts_->message(kUnsaved, prompt::No);
  Choose("1099INT");
  prompts_->verifyDone();
  list = frmDataList::Loaded();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FormCode(), "1099INT");
  EXPECT_EQ(list->txtCompany()->text(), payer);
  EXPECT_EQ(selectionclicks::Tins(list->lstEmployee()), (QStringList{kAnn, kBob}));
}

}  // namespace

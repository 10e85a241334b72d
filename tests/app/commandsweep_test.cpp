// Every command of the program over an edited return, as a person meets
// it: a return typed and not saved beside the selection window, then the
// command given and the question about the unsaved data answered. A
// command that replaces the screen asks once; staying keeps the screen and
// what was typed and runs nothing; letting the edits go closes the screen,
// stores nothing and runs the command; staying, saving and giving the
// command again stores the return and runs it without a question. A
// command that runs beside the screen asks nothing and leaves it as it
// was. The commands are read from the registry, and every menu item and
// toolbar button of the main window must be one of them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "../forms/entryscreen/typing.h"
#include "../selection/selectionclicks.h"
#include "data/statements.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "workwindows.h"
#include "payees/ui/menucommands.h"
#include "selection/frmdatalist.h"
#include "shell/commandregistry.h"
#include "shell/seams.h"
#include "testrows.h"
#include "work/records.h"

namespace {

using formtable::Group;
using formtable::Kind;

const QString kAnn = QStringLiteral("400-11-1111");
const QString kUnsaved = QStringLiteral("You have unsaved data.");

class CommandSweepTest : public MainWindowFixture, public ::testing::WithParamInterface<const char *> {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
    InstallWorkWindows();
    testrows::AddPayer(1, {{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OfficeCode", "BIR"},
                           {"Address1", "10 Ranch Rd"}, {"City", "Austin"}, {"State", "TX"}, {"Zip", "78701"}});
    testrows::AddPayee(1, 1, {{"SSN", kAnn}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"ADDRESS1", "9 Elm St"},
                              {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"}});
    prompts_->allowAny();
  }
  void TearDown() override {
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  const formtable::Entry &Type() const { return *formtable::Find(QString::fromLatin1(GetParam())); }
  // The first box of the return's own figures.
  const formtable::Box &DataBox() const {
    for (const formtable::Box &b : Type().boxes)
      if (b.data && b.group == Group::Return && b.kind == Kind::Amount) return b;
    return Type().boxes.front();
  }
  QLineEdit *Box() const {
    frmDataList *list = frmDataList::Loaded();
    QWidget *screen = list && list->Screen() ? list->Screen()->Window() : nullptr;
    return screen ? screen->findChild<QLineEdit *>(DataBox().name) : nullptr;
  }
  int Stored() const {
    return db().Connection().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(Type().table())).toInt();
  }
  // The type's screen opened from its menu item, Birch chosen, Ann picked
  // and an amount typed for her: the screen holds unsaved edits.
  void EditAReturn() {
    {
      const work::Records::Arranging arranging;
      db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(Type().table()));
    }
    main_->RunCommand(Type().menuItem);
    settle();
    frmDataList *list = frmDataList::Loaded();
    ASSERT_NE(list, nullptr);
    selectionclicks::ChoosePayer(list, QStringLiteral("bir"));
    settle();
    selectionclicks::Pick(list->lstEmployee(), kAnn);
    settle();
    QLineEdit *box = Box();
    ASSERT_NE(box, nullptr) << DataBox().name.toStdString();
    TypeInto(box, QStringLiteral("125"));
    settle();
    ASSERT_TRUE(list->Screen()->Document().dirty);
  }
  bool Run(const shell::Command &c, int &ran) {
    const bool done = shell::RunCommand(c.name, [&ran] { ++ran; });
    settle();
    return done;
  }
};

TEST_P(CommandSweepTest, EveryCommandLeavesAnEditedReturnByTheRoad) {
  for (const shell::Command &c : shell::Commands()) {
    SCOPED_TRACE(c.name.toStdString());
    EditAReturn();
    if (HasFatalFailure()) return;
    const QString typed = Box()->text();
    int ran = 0;
    if (c.leaves == shell::Leaves::Nothing) {
      const size_t asked = prompts_->seen().size();
      EXPECT_TRUE(Run(c, ran));
      EXPECT_EQ(ran, 1);
      EXPECT_EQ(prompts_->seen().size(), asked) << "nothing is asked";
      ASSERT_NE(Box(), nullptr) << "the screen stays";
      EXPECT_EQ(Box()->text(), typed);
      continue;
    }
    // Stay: nothing runs, nothing typed is lost.
    prompts_->message(kUnsaved, prompt::Yes);
    EXPECT_FALSE(Run(c, ran));
    prompts_->verifyDone();
    EXPECT_EQ(ran, 0);
    ASSERT_NE(Box(), nullptr) << "the screen stays";
    EXPECT_EQ(Box()->text(), typed);
    EXPECT_TRUE(frmDataList::Loaded()->Screen()->Document().dirty);

    // Stay, save, and the command again: no question, the return stored.
    selectionclicks::Click(frmDataList::Loaded()->cmdSave());
    settle();
    EXPECT_EQ(Stored(), 1);
    const size_t asked = prompts_->seen().size();
    EXPECT_TRUE(Run(c, ran));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(prompts_->seen().size(), asked) << "nothing is left to ask about";
    EXPECT_EQ(frmDataList::Loaded(), nullptr);
    EXPECT_EQ(Stored(), 1);

    // Let go: the screen closes with nothing stored, and the command runs.
    EditAReturn();
    if (HasFatalFailure()) return;
    prompts_->message(kUnsaved, prompt::No);
    EXPECT_TRUE(Run(c, ran));
    prompts_->verifyDone();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(frmDataList::Loaded(), nullptr);
    EXPECT_EQ(Stored(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, CommandSweepTest, ::testing::Values("1099MISC", "W2", "1098"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           return std::string("Form") + info.param;
                         });

class CommandRoadsTest : public CommandSweepTest {};

// Every menu item (the toolbar's buttons run theirs) is a command of the
// registry, and chosen as a person chooses it over an edited return
// answered Stay, one that replaces the screen runs nothing and opens
// nothing.
TEST_P(CommandRoadsTest, EveryMenuItemAndButtonGoesByTheRunner) {
  QStringList names;
  for (QMenu *menu : main_->menuBar()->findChildren<QMenu *>())
    for (QAction *a : menu->actions())
      if (!a->isSeparator() && !a->menu()) names << a->objectName();
  ASSERT_GT(names.size(), 40);
  for (const QString &name : names) EXPECT_NE(shell::FindCommand(name), nullptr) << name.toStdString();
  QStringList registered;
  for (const shell::Command &c : shell::Commands()) registered << c.name;
  EXPECT_EQ(registered.removeDuplicates(), 0) << "each command once";

  for (const QString &name : names) {
    const shell::Command *c = shell::FindCommand(name);
    if (!c) continue;
    SCOPED_TRACE(name.toStdString());
    EditAReturn();
    if (HasFatalFailure()) return;
    const QStringList before = loaded();
    const QString typed = Box()->text();
    const bool replaces = c->leaves != shell::Leaves::Nothing;
    if (replaces) prompts_->message(kUnsaved, prompt::Yes);
    const size_t asked = prompts_->seen().size();
    QAction *item = main_->MenuItem(name);
    ASSERT_NE(item, nullptr);
    item->setEnabled(true);
    item->trigger();
    settle();
    prompts_->verifyDone();
    if (replaces) {
      EXPECT_EQ(loaded(), before) << "nothing opened";
    } else {
      // One that runs beside the screen never asks about it.
      for (size_t i = asked; i < prompts_->seen().size(); ++i)
        EXPECT_FALSE(prompts_->seen()[i].text.contains(kUnsaved)) << prompts_->seen()[i].text.toStdString();
    }
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->text(), typed);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, CommandRoadsTest, ::testing::Values("1099MISC"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           return std::string("Form") + info.param;
                         });

}  // namespace

// The program's entry screens come from the registration list: every return
// type of it that has a screen of its own opens it under its entry's code,
// as the menu commands look it up, and a type without one has none. A
// folder registering its screen under another code or with another type's
// screen, or a type listed with a screen its entry says it has not (or
// without one it has), fails here.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/registerscreens.h"
#include "forms/entryscreen/entryscreen.h"
#include "forms/formscreen.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "mainwindow_fixture.h"
#include "registeredforms.h"

namespace {

class RegisterScreensTest : public MainWindowFixture {};

TEST_F(RegisterScreensTest, EveryReturnTypeWithAScreenOpensItsOwnUnderItsEntrysCode) {
  app::RegisterScreens();
  QMdiArea *area = main_->WorkArea();
  int screens = 0;
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal) continue;  // the shell's screens, registered apart
    const QString code = e.code.toUpper();
    SCOPED_TRACE(code.toStdString());
    ASSERT_EQ(forms::HasEntryScreen(code), !e.tableOnly);
    if (e.tableOnly) {
      EXPECT_EQ(forms::CreateEntryScreen(code, area), nullptr);
      continue;
    }
    FormScreen *screen = forms::CreateEntryScreen(code, area);
    ASSERT_NE(screen, nullptr);
    auto *entryScreen = dynamic_cast<EntryScreen *>(screen->Window());
    ASSERT_NE(entryScreen, nullptr);
    EXPECT_EQ(entryScreen->FormCode().toUpper(), code);
    EXPECT_EQ(entryScreen->Def().code.toUpper(), code);
    screen->Window()->close();
    settle();
    ++screens;
  }
  EXPECT_EQ(screens, registeredforms::kScreens);
}

}  // namespace

// The program's entry screens come from the registration list: every return
// type of it that has a screen of its own opens it under its entry's code,
// and no other code is registered. A folder registering its screen under
// another code or with another type's screen, or a type listed with a screen
// its entry says it has not (or without one it has), fails here.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/registerscreens.h"
#include "forms/entryscreen/entryscreen.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "mainwindow_fixture.h"

namespace {

class RegisterScreensTest : public MainWindowFixture {};

TEST_F(RegisterScreensTest, EveryReturnTypeWithAScreenOpensItsOwnUnderItsEntrysCode) {
  app::RegisterScreens();
  QStringList expected, transmittals;
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal) transmittals << e.code.toUpper();
    else if (!e.tableOnly) expected << e.code.toUpper();
  }
  expected.sort();
  QStringList registered = forms::RegisteredScreens();
  // The transmittals' screens are the shell's, registered apart.
  registered.removeIf([&](const QString &code) { return transmittals.contains(code); });
  registered.sort();
  EXPECT_EQ(registered.join(u' ').toStdString(), expected.join(u' ').toStdString());

  QMdiArea *area = main_->WorkArea();
  for (const QString &code : registered) {
    SCOPED_TRACE(code.toStdString());
    FormScreen *screen = forms::CreateEntryScreen(code, area);
    ASSERT_NE(screen, nullptr);
    auto *entryScreen = dynamic_cast<EntryScreen *>(screen->Window());
    ASSERT_NE(entryScreen, nullptr);
    EXPECT_EQ(entryScreen->FormCode().toUpper(), code);
    EXPECT_EQ(entryScreen->Def().code.toUpper(), code);
    screen->Window()->close();
    settle();
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <QMdiArea>

#include "data/dbobj.h"
#include "forms/screenregistry.h"
#include "mainwindow_fixture.h"
#include "selection/frmdatalist.h"
#include "shell/formwindows.h"
#include "shell/payerwindows.h"
#include "testscreen.h"

namespace {

class FormWindowsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    shell::InstallPayerWindows();
    shell::InstallFormWindows();
    ASSERT_FALSE(db().Execute("INSERT INTO COMPANY (CompanyID, NAME, COMP_ID) VALUES (1, 'Acme', '12-3456789')",
                              "Add payer"));
  }
  void TearDown() override {
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  void run(const QString &menu) { shell::seams().MenuCommands.at(menu)(); }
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

}  // namespace

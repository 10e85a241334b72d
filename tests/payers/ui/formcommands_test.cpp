/*
 * Runs the main window's menu commands for tax forms and payers, and the check that sets its
 * e-file items. The fixture starts a real frmMain on the test's program folder, then puts
 * recording functions in place of the selection window and the entry screen, so a test can read
 * which were opened and in what order. Prompts are answered and recorded by prompts_. The shell's
 * seams are shared by the whole program, so they are saved before they are changed and put back
 * afterwards.
 */
#include "payers/ui/formcommands.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "data/dbobj.h"
#include "data/globals.h"
#include "dialogs/frmrollovermsg.h"
#include "payeruifixture.h"
#include "shell/frmmain.h"
#include "shell/payerwindows.h"
#include "shell/seams.h"
#include "registeredforms.h"

namespace {

// The selection window as the commands see it, with every call recorded.
struct FakeSelection {
  bool loaded = false;
  QStringList calls;

  // The functions keep a pointer to this object, so it must live as long as they can be called;
  // the fixture holds it as a member.
  void install(payers_ui::Seams &s) {
    auto &d = s.Selection;
    d.Show = [this](const QString &code) {
      loaded = true;
      calls << "Show " + code;
    };
    s.Screens.ShowEntryScreen = [this](const QString &code) { calls << "Entry " + code; };
  }
};

class FormCommandsTest : public PayerUiTest {
 protected:
  void SetUp() override {
    PayerUiTest::SetUp();
    // Taken before the first change below, or TearDown would put back the replaced function.
    savedShell_ = shell::seams();
    // The roll-over offer has its own tests; here start-up finds nothing
    // left to offer rather than walking the disk.
    shell::seams().CheckPriorYearData = [] { Globals::ShowTutorialIfWanted(); };
    DBObj::DestroyInstance();  // the main window opens the program folder's database itself
    main_ = std::make_unique<frmMain>();
    ASSERT_TRUE(main_->MDIForm_Load());
    // The first activation (start-up) is behind us.
    Activate(main_.get());
    shell::InstallPayerWindows();
    // Comes after the real windows are installed, so that the recording functions are the ones the
    // commands reach.
    selection_.install(payers_ui::seams());
  }
  void TearDown() override {
    // The window goes first, while the seams it ran with are still in place.
    main_.reset();
    shell::seams() = savedShell_;
    PayerUiTest::TearDown();
  }

  std::unique_ptr<frmMain> main_;
  FakeSelection selection_;
  shell::Seams savedShell_;
};

TEST_F(FormCommandsTest, WithoutAPayerEveryReturnTypeSaysSoUnderItsOwnTitle) {
  frmMasterPayers *m = OpenMaster();
  for (const auto &c : payers_ui::TaxFormCommands()) {
    // Each command must meet this prompt, so it is announced before the command runs.
    prompts_->message("You must create at least one payer before you can create a tax form.");
    main_->RunCommand(c.control);
    EXPECT_EQ(prompts_->seen().back().title, c.title);
    EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  }
  // One prompt per command: the list of commands must have as many entries as there are registered
  // screens.
  EXPECT_EQ(prompts_->seen().size(), size_t(registeredforms::kScreens));
  QStringList titles;
  for (const auto &seen : prompts_->seen()) titles << seen.title;
  EXPECT_EQ(titles.indexOf("1099-SA") - titles.indexOf("1099-S"), 1) << "by the names shown";
  EXPECT_EQ(prompts_->seen().back().title, "W-2C");
  EXPECT_TRUE(selection_.calls.isEmpty()) << "no window is closed or opened";
  // The same window object is still loaded, so the refused commands did not close and reopen it.
  EXPECT_EQ(frmMasterPayers::Loaded(), m);
}

TEST_F(FormCommandsTest, AReturnTypeOpensTheSelectionWindowBesideItsEntryScreen) {
  AddPayer(SamplePayer(1));
  main_->RunCommand("mnu1099MISC");
  // The order counts: the selection window is shown before the entry screen.
  EXPECT_EQ(selection_.calls, QStringList({"Show 1099MISC", "Entry 1099MISC"}));
}

TEST_F(FormCommandsTest, TheTaxFormCommandClosesTheWorkingWindowsOfTheMainWindow) {
  AddPayer(SamplePayer(1));
  frmMasterPayers *m = OpenMaster();
  ASSERT_TRUE(m);
  main_->RunCommand("mnu1098");
  // Lets posted events run, so that a close still under way is finished before Loaded() is asked.
  QApplication::processEvents();
  EXPECT_EQ(frmMasterPayers::Loaded(), nullptr);
}

TEST_F(FormCommandsTest, ManagePayersOpensTheListScreen) {
  AddPayer(SamplePayer(1));
  main_->RunCommand("mnuMasterFiles");
  frmMasterPayers *m = frmMasterPayers::Loaded();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->cboCompany->count(), 1);
  EXPECT_EQ(m->cboCompany->currentText(), m->cboCompany->itemText(0)) << "opened on the one payer";
  // With a single payer, the screen has him chosen without a click, which is also why the tax form
  // button is enabled.
  EXPECT_EQ(m->ChosenPayer(), 1);
  EXPECT_TRUE(m->cmdTaxForm->isEnabled());
}

// The e-file account check ------------------------------------------------

struct AccountRow {
  // The first three texts are written to the row, the next three are what the check must leave
  // there, and the flags are the menu items' state after it. In AccountCreated, -1 means yes and 0
  // means no.
  const char *what;
  QString userId, partner, created;
  QString storedUser, storedPartner, storedCreated;
  bool account, filing, partnerPages;  // the items enabled afterwards
};

TEST_F(FormCommandsTest, TheEfileAccountCheckRepairsTheRowAndSetsTheItems) {
  const std::vector<AccountRow> rows = {
      {"a good account", "12345678-1", "https://partner.example/a", "-1", "12345678-1", "https://partner.example/a", "-1",
       false, true, true},
      {"a user id of zeros", "00000000-1", "https://p.example", "-1", "", "", "0", true, false, false},
      {"a user id without its dash", "123456789", "", "-1", "", "", "0", true, false, false},
      {"a plain http partner address is upgraded", "12345678-1", "http://p.example/x", "-1", "12345678-1",
       "https://p.example/x", "-1", false, true, true},
      {"another scheme is no address; the account stays", "12345678-1", "ftp://p.example", "-1", "12345678-1", "", "-1",
       false, true, false},
      {"an account without a partner address", "12345678-1", "", "-1", "12345678-1", "", "-1", false, true, false},
      {"no account yet", "", "", "0", "", "", "0", true, false, false},
  };
  for (const AccountRow &r : rows) {
    SCOPED_TRACE(r.what);
    if (!db().TableExists("EfileAccount")) shell::seams().CreateEfileAccount();
    // Leaves one row per case, so the query below cannot read an earlier case's result.
    Exec("DELETE FROM EfileAccount");
    Exec("INSERT INTO EfileAccount (UserID, PartnerWebAddress, AccountCreated) VALUES (?, ?, ?)",
         {r.userId, r.partner, r.created});
    shell::seams().CheckEfileAccount();
    // The check must store empty texts and not NULL, since one NULL would turn the whole joined
    // string into "".
    EXPECT_EQ(Text("SELECT UserID || '|' || PartnerWebAddress || '|' || AccountCreated FROM EfileAccount"),
              r.storedUser + "|" + r.storedPartner + "|" + r.storedCreated);
    EXPECT_EQ(main_->MenuItem("mnuEfileAccount")->isEnabled(), r.account);
    EXPECT_EQ(main_->MenuItem("mnuElectronicFiling")->isEnabled(), r.filing);
    // The two partner items need both a good account and an address, so they can be off while
    // filing is on.
    EXPECT_EQ(main_->MenuItem("mnuEfileProgress")->isEnabled(), r.partnerPages);
    EXPECT_EQ(main_->MenuItem("mnuEfileSite")->isEnabled(), r.partnerPages);
  }
  // An absent table must be treated like an absent account and not stop the check.
  Exec("DROP TABLE EfileAccount");
  shell::seams().CheckEfileAccount();
  EXPECT_TRUE(main_->MenuItem("mnuEfileAccount")->isEnabled()) << "no table: no account";
  EXPECT_FALSE(main_->MenuItem("mnuElectronicFiling")->isEnabled());
}

}  // namespace

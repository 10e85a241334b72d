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

namespace {

// The selection window as the commands see it, with every call recorded;
// what it shows of the work context is read when the command asks it to.
struct FakeSelection {
  bool loaded = false;
  const WorkContext *work = nullptr;
  QString formCode, form1099, payerText, payerKey;
  QStringList calls;

  void install(payers_ui::Seams &s) {
    auto &d = s.Selection;
    d.Show = [this](const QString &code) {
      loaded = true;
      calls << "Show " + code;
    };
    d.IsLoaded = [this] { return loaded; };
    d.ShowWork = [this] {
      formCode = work->formCode();
      form1099 = work->summarisedForm();
      payerText = work->payer() != 0 ? work->payerText() : QStringLiteral("Select Payer");
      payerKey = work->payer() != 0 ? QString::number(work->payer()) : QString();
      calls << "ShowWork";
    };
    d.ClearRecipientLists = [this] { calls << "ClearLists"; };
    d.EnableSave = [this] { calls << "EnableSave"; };
    d.Height = [] { return 500; };
    s.Main.CloseWorkWindows = [this] {
      loaded = false;
      calls << "CloseWorkWindows";
    };
    s.Screens.ShowEntryScreen = [this](const QString &code, int h) { calls << QString("Entry %1 %2").arg(code).arg(h); };
    s.Screens.ShowSummary = [this](const QString &code) { calls << "Summary " + code; };
    s.Screens.SummaryShowsPayer = [this](const QString &) { return !payerKey.isEmpty(); };
    for (auto [name, fn] : std::initializer_list<std::pair<const char *, std::function<void()> *>>{
             {"Build1096", &s.Screens.Build1096},
             {"Build1096Type", &s.Screens.Build1096Type},
             {"FillPayeeList1096", &s.Screens.FillPayeeList1096},
             {"CalculateAllW3", &s.Screens.CalculateAllW3},
             {"SearchEmployeeW3", &s.Screens.SearchEmployeeW3},
             {"StateListW3", &s.Screens.StateListW3},
             {"StateDupeRemove", &s.Screens.StateDupeRemove},
             {"DisplayStateInfoAll", &s.Screens.DisplayStateInfoAll}})
      *fn = [this, n = QString::fromLatin1(name)] { calls << n; };
  }
};

class FormCommandsTest : public PayerUiTest {
 protected:
  void SetUp() override {
    PayerUiTest::SetUp();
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
    selection_.work = main_->Context();
    selection_.install(payers_ui::seams());
  }
  // The selection window is open on a return type with a payer chosen.
  void Working(const char *formCode, int payer) {
    selection_.loaded = true;
    main_->Context()->setFormCode(formCode);
    main_->Context()->setPayer(payer, PayerEntry(payer));
  }
  void TearDown() override {
    main_.reset();
    shell::seams() = savedShell_;
    PayerUiTest::TearDown();
  }
  // A payer entry of the selection window: text with the key at its end.
  static QString PayerEntry(int key) {
    return QStringLiteral("0001   Payer %1 ").arg(key) + QString(100, QLatin1Char(' ')) + QString::number(key);
  }

  std::unique_ptr<frmMain> main_;
  FakeSelection selection_;
  shell::Seams savedShell_;
};

TEST_F(FormCommandsTest, WithoutAPayerEveryReturnTypeSaysSoUnderItsOwnTitle) {
  frmMasterPayers *m = OpenMaster();
  for (const auto &c : payers_ui::TaxFormCommands()) {
    prompts_->message("You must create at least one payer before you can create a tax form.");
    main_->RunCommand(c.control);
    EXPECT_EQ(prompts_->seen().back().title, c.title);
    EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  }
  EXPECT_EQ(prompts_->seen().size(), 26u);
  EXPECT_EQ(prompts_->seen().at(17).title, "1099-SA");
  EXPECT_EQ(prompts_->seen().back().title, "W-2C");
  for (const char *name : {"mnu1096", "mnuW3", "mnuW3C"}) {
    prompts_->message("You must create at least one payer");
    main_->RunCommand(name);
  }
  EXPECT_TRUE(selection_.calls.isEmpty()) << "no window is closed or opened";
  EXPECT_EQ(frmMasterPayers::Loaded(), m);
}

TEST_F(FormCommandsTest, AReturnTypeOpensTheSelectionWindowBesideItsEntryScreen) {
  AddPayer(SamplePayer(1));
  main_->RunCommand("mnu1099MISC");
  EXPECT_EQ(selection_.calls, QStringList({"CloseWorkWindows", "Show 1099MISC", "Entry 1099MISC 500"}));

  selection_.calls.clear();
  main_->RunCommand("mnuW2");
  EXPECT_EQ(selection_.calls, QStringList({"CloseWorkWindows", "Show W2", "Entry W2 0"})) << "W-2 keeps its height";
}

TEST_F(FormCommandsTest, TheTaxFormCommandClosesTheWorkingWindowsOfTheMainWindow) {
  AddPayer(SamplePayer(1));
  payers_ui::seams().Main.CloseWorkWindows = [this] { main_->CloseWorkWindows(); };
  frmMasterPayers *m = OpenMaster();
  ASSERT_TRUE(m);
  main_->RunCommand("mnu1098");
  QApplication::processEvents();
  EXPECT_EQ(frmMasterPayers::Loaded(), nullptr);
}

TEST_F(FormCommandsTest, The1096CarriesThePayerOfThePreviousReturnType) {
  AddPayer(SamplePayer(7));
  Working("1099MISC", 7);
  main_->RunCommand("mnu1096");
  EXPECT_EQ(selection_.form1099, "1099MISC");
  EXPECT_EQ(selection_.payerText, PayerEntry(7));
  EXPECT_EQ(selection_.payerKey, "7");
  EXPECT_EQ(selection_.formCode, "1096");
  EXPECT_EQ(selection_.calls, QStringList({"CloseWorkWindows", "Show ", "Summary 1096", "ShowWork", "Build1096",
                                           "Build1096Type", "FillPayeeList1096", "EnableSave"}));
  EXPECT_EQ(main_->Context()->payer(), 7) << "the payer stays in work";
}

TEST_F(FormCommandsTest, The1096FromTheW2OrWithoutASelectionWindowCarriesNoPayerAndShowsItsHelp) {
  AddPayer(SamplePayer(7));
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "from the W-2" : "no selection window open");
    Working(open ? "W2" : "1099MISC", 7);
    selection_.loaded = open;
    selection_.calls.clear();
    prompts_->message("1. Select your Payer/Company from the list on the left.");
    main_->RunCommand("mnu1096");
    EXPECT_EQ(prompts_->seen().back().title, "1096");
    EXPECT_EQ(selection_.payerText, "Select Payer");
    EXPECT_EQ(selection_.payerKey, "");
    EXPECT_EQ(selection_.form1099, "");
    EXPECT_TRUE(selection_.calls.contains("ClearLists"));
    EXPECT_FALSE(selection_.calls.contains("Build1096"));
    EXPECT_EQ(main_->Context()->payer(), 0);
  }
}

TEST_F(FormCommandsTest, TheW3BuildsFromTheW2AndTheW3cOnlyCarries) {
  AddPayer(SamplePayer(7));
  Working("W2", 7);
  main_->RunCommand("mnuW3");
  EXPECT_EQ(selection_.formCode, "W3");
  EXPECT_EQ(selection_.payerKey, "7");
  EXPECT_TRUE(selection_.calls.contains("CalculateAllW3"));
  EXPECT_TRUE(selection_.calls.contains("DisplayStateInfoAll"));
  EXPECT_TRUE(selection_.calls.contains("EnableSave"));

  Working("W2C", 7);
  main_->RunCommand("mnuW3C");
  EXPECT_EQ(selection_.formCode, "W3C");
  EXPECT_EQ(selection_.payerKey, "7");

  Working("1099MISC", 7);
  selection_.calls.clear();
  main_->RunCommand("mnuW3C");
  EXPECT_EQ(selection_.formCode, "W3C");
  EXPECT_EQ(selection_.payerText, "Select Payer") << "only the W-2c carries its payer to the W-3c";
  EXPECT_EQ(selection_.calls, QStringList({"CloseWorkWindows", "Show ", "Summary W3C", "ShowWork"}));
}

TEST_F(FormCommandsTest, ManagePayersOpensTheListScreen) {
  AddPayer(SamplePayer(1));
  main_->RunCommand("mnuMasterFiles");
  frmMasterPayers *m = frmMasterPayers::Loaded();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->cboCompany->count(), 1);
  EXPECT_EQ(m->cboCompany->currentText(), "Select Payer");
  EXPECT_TRUE(m->cmdTaxForm->isEnabled());
}

// The e-file account check ------------------------------------------------

struct AccountRow {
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
    Exec("DELETE FROM EfileAccount");
    Exec("INSERT INTO EfileAccount (UserID, PartnerWebAddress, AccountCreated) VALUES (?, ?, ?)",
         {r.userId, r.partner, r.created});
    shell::seams().CheckEfileAccount();
    EXPECT_EQ(Text("SELECT UserID || '|' || PartnerWebAddress || '|' || AccountCreated FROM EfileAccount"),
              r.storedUser + "|" + r.storedPartner + "|" + r.storedCreated);
    EXPECT_EQ(main_->MenuItem("mnuEfileAccount")->isEnabled(), r.account);
    EXPECT_EQ(main_->MenuItem("mnuElectronicFiling")->isEnabled(), r.filing);
    EXPECT_EQ(main_->MenuItem("mnuEfileProgress")->isEnabled(), r.partnerPages);
    EXPECT_EQ(main_->MenuItem("mnuEfileSite")->isEnabled(), r.partnerPages);
  }
  Exec("DROP TABLE EfileAccount");
  shell::seams().CheckEfileAccount();
  EXPECT_TRUE(main_->MenuItem("mnuEfileAccount")->isEnabled()) << "no table: no account";
  EXPECT_FALSE(main_->MenuItem("mnuElectronicFiling")->isEnabled());
}

}  // namespace

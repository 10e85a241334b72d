/*
 * Chooses the main window's menu items and toolbar buttons and checks what each command opens,
 * closes or asks. A command reaches other windows through the std::function seams in
 * shell::seams(), which the tests replace with recorders, so results are read from the calls map,
 * loaded(), prompts_ and opener_. The fixtures below MenuCommandsTest load a real main window in a
 * program folder and put the shell and dialog seams back afterwards. Prompts have to be announced
 * before the command that raises them, and events have to settle before the loaded windows are
 * compared.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "data/statements.h"
#include "selection/selectionseams.h"
#include "shell/frminstructions.h"
#include "shell/frmtutorial.h"
#include "shell/helpwindow.h"
#include "shell/menucommands.h"
#include "shell/menutooltips.h"
#include "mainwindow_fixture.h"
#include "testrows.h"
#include "registeredforms.h"

namespace {

// Tests choose items through choose(), which goes through the QAction as a user would, or call
// main_->RunCommand to reach a command by name without its menu item.
class MenuCommandsTest : public MainWindowFixture {
 protected:
  void run(const QString &sql, const sql::Params &p = {}) { db().GetDBHandle()->exec(sql, p); }
  // Closed windows are deleted through deferred events, so settle() has to run before loaded() can
  // be trusted to leave them out.
  void choose(const char *item) {
    main_->MenuItem(item)->trigger();
    settle();
  }
  // The e-file items as the account check leaves them for a stored account.
  void enableEfileItems() {
    // QAction::trigger() does nothing on a disabled action, so without this the e-file commands
    // would silently not run.
    for (const char *item : {"mnuEfileAccount", "mnuElectronicFiling", "mnuEfileProgress", "mnuEfileSite"})
      main_->MenuItem(item)->setEnabled(true);
  }
  // Records the calls of a seam instead of opening a later window.
  void record(std::function<void()> &seam, const std::string &name) {
    // The seam is replaced, not wrapped as ShellTest::count does, so the real window never opens.
    // The name is captured by value because the lambda outlives this call.
    seam = [this, name] { ++calls[name]; };
  }
};

TEST_F(MenuCommandsTest, HelpCommandsOpenTheirTopicsDocumentsAndWindows) {
  // Help pages appear in the program's own help window and do not pass through the opener, which
  // is why the video page further down is the first entry in opener_.opened.
  choose("mnuCont");
  HelpWindow *help = htmlHelp().Window("Main");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->page().fileName(), "TOC.htm");

  // The instructions of the return type in work; the selection window closes first.
  main_->Context()->chooseForm("1099MISC");
  // An empty widget with the right object name stands in for the selection window, as loaded()
  // goes by object names.
  childNamed("frmDataList");
  choose("mnuInstructions");
  frmInstructions *ins = frmInstructions::Loaded();
  ASSERT_NE(ins, nullptr);
  // The parent is the QMdiSubWindow that wraps the form, so this shows that the instructions
  // opened inside the work area and not as a window of their own.
  EXPECT_EQ(qobject_cast<QMdiSubWindow *>(ins->parentWidget())->mdiArea(), main_->WorkArea());
  EXPECT_TRUE(ins->option("opt1099MISC")->isChecked());
  EXPECT_FALSE(loaded().contains("frmDataList"));

  choose("mnuVideo");
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0].toString(), "https://www.vantrel.example/support/videos");

  // The first choice finds no Forms1 folder and reports the missing file. Once the folder and an
  // empty f8809.pdf exist, the same command hands the file to the opener.
  prompts_->message("The form \"f8809.pdf\" was not found in the folder \"" + folder() + "Forms1\".");
  choose("mnuRequest");
  EXPECT_EQ(prompts_->seen().back().title, "Request for Extension");
  ASSERT_TRUE(QDir(folder()).mkdir("Forms1"));
  QFile pdf(folder() + "Forms1/f8809.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  choose("mnuRequest");
  ASSERT_EQ(opener_.opened.size(), 2u);
  EXPECT_EQ(opener_.opened[1].toLocalFile(), folder() + "Forms1/f8809.pdf");

  // The update program is not there: the command says so after closing the work windows.
  childNamed("frmW2");
  prompts_->message("The update program \"VT2014UpdateClient.exe\" could not be started");
  choose("mnuUpdate");
  // The work windows are closed before the update program is started, so they are gone even though
  // the start fails.
  EXPECT_FALSE(loaded().contains("frmW2"));
}

TEST_F(MenuCommandsTest, CommandsOfOtherWindowsCloseWhatTheyCloseAndOpenTheirWindow) {
  // Each case names a menu item, the seam its command should call and the windows that survive it.
  // The printer setup leaves everything open, reports and the current year import close the two
  // work windows, and the two e-file commands close the guide as well.
  const struct {
    const char *item;
    std::function<void()> &window;
    QStringList left;  // the windows loaded afterwards, besides the main window
  } cases[] = {
      {"mnuPayerInfo", shell::seams().ShowReports, {"frmQuickHelp", "frmTutorial"}},
      {"mnuTaxPrinter", shell::seams().ShowTaxPrinterSetup, {"frmDataList", "frmQuickHelp", "frmTutorial", "frmW2"}},
      {"mnuElectronicFiling", shell::seams().ShowTaxEfile, {"frmQuickHelp"}},
      {"mnuEfileAccount", shell::seams().ShowEfileAccountWizard, {"frmQuickHelp"}},
      {"mnuImportCurrentYear", shell::seams().ShowCurrentYearImport, {"frmQuickHelp", "frmTutorial"}},
  };
  enableEfileItems();
  for (const auto &c : cases) {
    record(c.window, c.item);
    // The e-file cases close the guide, so it is opened again before each command to give all
    // cases the same start.
    main_->RunCommand("mnuTutorial");
    // The printer case leaves both work windows open, so they are made only where missing; a
    // second one could put the same name into loaded() twice.
    for (const char *name : {"frmDataList", "frmW2"})
      if (!loaded().contains(name)) childNamed(name);
    choose(c.item);
    EXPECT_EQ(calls[c.item], 1) << c.item;
    // loaded() includes the main window and returns sorted names, and QStringList compares in
    // order, so the expected list gets the same treatment.
    QStringList expected = c.left;
    expected << "frmMain";
    expected.sort();
    EXPECT_EQ(loaded(), expected) << c.item;
    // The const of the case does not reach through the reference member, so this empties the real
    // seam and drops its recorder.
    c.window = nullptr;
  }
  EXPECT_TRUE(db().TableExists("EfileAccount")) << "the account command makes the table it needs";

  // A command registered by the window's own part takes the place of the default.
  shell::seams().MenuCommands["mnuPayerInfo"] = [this] { ++calls["own reports"]; };
  // ShowReports was emptied at the end of its case above, so this count can come from the
  // registered command alone.
  choose("mnuPayerInfo");
  EXPECT_EQ(calls["own reports"], 1);
}

// "E-File" chosen in the notice after a Copy A print: the work windows close
// and the e-file screen opens once an account exists, the account window before.
TEST_F(MenuCommandsTest, ChoosingToEfileAfterCopyAOpensTheAccountWindowThenTheEfileScreen) {
  record(shell::seams().ShowTaxEfile, "efile");
  record(shell::seams().ShowEfileAccountWizard, "account");
  // The loop's DELETE and INSERT need the EfileAccount table, so it is created before them.
  shell::seams().CreateEfileAccount();
  for (const char *account : {"0", "-1"}) {
    // Removing the old row first leaves a single account per pass, with AccountCreated 0 in the
    // first and -1 in the second.
    run("DELETE FROM EfileAccount");
    run("INSERT INTO EfileAccount (UserID, AccountCreated) VALUES ('u1', ?)", {account});
    for (const char *name : {"frmDataList", "frmW2"})
      if (!loaded().contains(name)) childNamed(name);
    shell::OpenEfileScreens();
    settle();
    EXPECT_FALSE(loaded().contains("frmW2")) << account;
    EXPECT_FALSE(loaded().contains("frmDataList")) << account;
  }
  // The counts cover both passes together: two calls to OpenEfileScreens lead to one account
  // window and one e-file screen.
  EXPECT_EQ(calls["account"], 1);
  EXPECT_EQ(calls["efile"], 1);
  shell::seams().ShowTaxEfile = nullptr;
  shell::seams().ShowEfileAccountWizard = nullptr;
}

TEST_F(MenuCommandsTest, PrintNeedsAPayerAndTurnsTheGuideToItsStep) {
  record(shell::seams().ShowTaxPrint, "print");
  main_->RunCommand("mnuTutorial");
  childNamed("frmW2");
  // Without a payer the command stops at this message before it closes anything, so frmW2 is still
  // there for the second half of the test.
  prompts_->message("You must create at least one payer before you can print a tax form.");
  choose("mnuTaxPrint");
  EXPECT_EQ(prompts_->seen().back().title, "Print Tax Forms");
  EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  EXPECT_TRUE(loaded().contains("frmW2")) << "nothing is closed";
  EXPECT_EQ(calls["print"], 0);

  testrows::AddPayer(1);
  // With a payer both work windows must go: frmW2 left over from the refused attempt and this new
  // frmDataList.
  childNamed("frmDataList");
  choose("mnuTaxPrint");
  EXPECT_EQ(calls["print"], 1);
  EXPECT_EQ(loaded(), QStringList({"frmMain", "frmQuickHelp", "frmTutorial"}));
  // Tab indexes start at 0, so 4 is the fifth tab of the guide.
  EXPECT_EQ(frmTutorial::Loaded()->tabTutorial->currentIndex(), 4);
}

TEST_F(MenuCommandsTest, PartnerPagesOpenFromTheStoredAddress) {
  const struct {
    const char *address;
    const char *page;
  } pages[] = {
      {"https://p.example/secure/Login.aspx", "https://p.example/Secure/FormsInProgress.aspx"},
      {"https://p.example/Secure/Login.aspx", "https://p.example/Secure/FormsInProgress.aspx"},
      {"https://p.example/a/Secure/b/secure/c", "https://p.example/a/Secure/FormsInProgress.aspx"},
      {"https://p.example/", "https://p.example/Secure/FormsInProgress.aspx"},
      {"  https://p.example/SECURE/x  ", "https://p.example/SECURE/xSecure/FormsInProgress.aspx"},
  };
  for (const auto &p : pages) EXPECT_EQ(shell::FormsInProgressPage(p.address), p.page) << p.address;

  QStringList shown;
  // Collecting the addresses in order shows which command opened which page, something a plain
  // call count could not tell.
  shell::seams().ShowWebBrowser = [&shown](const QString &page) { shown << page; };
  record(shell::seams().ShowEfileGuide, "guide");
  enableEfileItems();
  choose("mnuEfileProgress");  // no account stored yet: the guide only
  choose("mnuEfileSite");
  EXPECT_EQ(shown, QStringList({""})) << "the status page is the address itself, even an empty one";

  ASSERT_TRUE(db().TableExists("EfileAccount")) << "made at the first activation";
  run("INSERT INTO EfileAccount (UserID, PartnerWebAddress) VALUES ('u1', ?)", {"https://p.example/secure/Login.aspx"});
  // The progress command opens the page derived from the stored address, while the site command
  // opens the address unchanged, with its lower-case "secure".
  choose("mnuEfileProgress");
  choose("mnuEfileSite");
  EXPECT_EQ(shown, QStringList({"", "https://p.example/Secure/FormsInProgress.aspx", "https://p.example/secure/Login.aspx"}));
  // Two commands were chosen twice each, and the guide comes up every time, with or without a
  // stored account.
  EXPECT_EQ(calls["guide"], 4);
}

TEST_F(MenuCommandsTest, PriorYearImportFollowsWhatTheSearchFound) {
  // All three seams write to one list, so a case fails if the wrong window opens, if two open, or
  // if the import window gets a folder other than the stored one.
  QStringList opened;
  shell::seams().ShowPriorYearSearch = [&] { opened << "search"; };
  shell::seams().ShowPriorYearImport = [&](const QString &f) { opened << "import " + f; };
  shell::seams().ShowSiblingImportWizard = [&] { opened << "wizard"; };
  const QString noneFound =
      "No prior year data file (W2013.mdb) was found when your computer was searched.\nDo you want to search for it "
      "again?";
  const QString imported = "Stellmart 2013 Software data has already been imported.";
  // Each case stores at most one search result and gives the answer, the window expected and
  // whether the row remains. No row leads straight to the search. A "NoName" row asks first: Yes
  // deletes the row and searches again, No keeps it. A prior year folder of this program goes to
  // the import window whatever its status, even "Imported". The sibling software asks before a
  // second import and opens nothing for "Multiple". Its name is matched with letter case, so the
  // lower-case spelling opens nothing.
  const struct {
    bool row;
    const char *software, *folder, *status;
    QString question;  // empty: no question
    int answer;
    QString opens;     // empty: nothing
    bool rowKept;
  } cases[] = {
      {false, "", "", "", "", 0, "search", false},
      {true, "NoName", "", "", noneFound, prompt::Yes, "search", false},
      {true, "NoName", "", "", noneFound, prompt::No, "", true},
      {true, "Vantrel for 2013", "/old/year", "Imported", "", 0, "import /old/year", true},
      {true, "Vantrel for 2013", "", "Not Now", "", 0, "import ", true},
      // Found at the start and its import window closed by the close box.
      {true, "Vantrel for 2013", "/old", "", "", 0, "import /old", true},
      {true, "Vantrel for 2013", "", "Multiple", "", 0, "import ", true},
      {true, "RVX", "/rvx", "Imported", imported, prompt::Yes, "wizard", true},
      {true, "RVX", "/rvx", "Imported", imported, prompt::No, "", true},
      {true, "RVX", "", "", "", 0, "wizard", true},
      {true, "RVX", "", "Not Now", "", 0, "wizard", true},
      {true, "RVX", "", "Multiple", "", 0, "", true},
      {true, "rvx", "", "", "", 0, "", true},
  };
  for (const auto &c : cases) {
    // The previous case may have kept its row, so the table is emptied to stop one case from
    // deciding the next.
    run("DELETE FROM PriorVersionLocation");
    if (c.row)
      run("INSERT INTO PriorVersionLocation VALUES (?, ?, ?)", {c.software, c.folder, c.status});
    opened.clear();
    if (!c.question.isEmpty()) prompts_->message(c.question, c.answer);
    choose("mnuImportLastYear");
    // Checked inside the loop, so that the prompts of one case are settled before the next one
    // announces its own.
    prompts_->verifyDone();
    if (!c.question.isEmpty()) {
      EXPECT_EQ(prompts_->seen().back().title, "Import Prior Year Data");
      // Asking to search again is a plain question, while importing a second time over existing
      // data is shown as critical.
      EXPECT_EQ(prompts_->seen().back().style,
                prompt::YesNo | (c.question == noneFound ? prompt::Question : prompt::Critical));
    }
    // A case that opens nothing expects a list without entries, which is not equal to a list
    // holding one empty string.
    EXPECT_EQ(opened, c.opens.isEmpty() ? QStringList() : QStringList({c.opens})) << c.software << " " << c.status;
    // Answering Yes to a new search is the one case that removes a stored row; the first case had
    // none to begin with.
    EXPECT_EQ(db().GetDBHandle()->scalar("SELECT count(*) FROM PriorVersionLocation").toInt(), c.rowKept ? 1 : 0)
        << c.software;
  }

  // An edited screen kept open: the command asks nothing more and opens
  // nothing over it, whatever the search found.
  run("DELETE FROM PriorVersionLocation");
  // Ignoring the close event makes QWidget::close() return false, as an edit window does when the
  // user decides to stay.
  class Staying : public QWidget {
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
  };
  auto *edited = new Staying;
  edited->setObjectName("frmDataList");
  main_->ShowChild(edited);
  opened.clear();
  // The table is empty, which in the first case above led to the search, so an empty list here
  // shows that the refused close stopped the command.
  choose("mnuImportLastYear");
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(loaded().contains("frmDataList"));
  // deleteLater() sends no close event, so the widget goes away here although it refuses to close.
  edited->deleteLater();
  settle();
}

TEST_F(MenuCommandsTest, TheTaxFormsMenuDescribesEachReturnType) {
  using modMenuToolTip::MenuItemDescription;
  EXPECT_EQ(MenuItemDescription("1099-MISC"),
            "Use Form 1099-MISC, Miscellaneous Income,\nto report payments for services performed by a person not "
            "treated as employees, such as a subcontractor. Payments to subcontractors, rent payments or prizes for "
            "example need to be reported.\n\nThis form can be e-filed through the software.\n");
  EXPECT_TRUE(MenuItemDescription("1099-G").endsWith("\n\nThis form can't be e-filed through the software.\n"));
  // A transmittal form has no closing sentence about e-filing, unlike the return types above.
  EXPECT_EQ(MenuItemDescription("1096"),
            "Use this form to transmit paper Forms 1097, 1098, 1099, 3921, 3922, 5498, and W-2G to the IRS.\n");
  EXPECT_TRUE(MenuItemDescription("W-2C").startsWith("This is a corrected Form W-2"));
  // The program does not e-file a W-2c, and its tip says so.
  EXPECT_TRUE(MenuItemDescription("W-2C").endsWith("\n\nThis form can't be e-filed through the software.\n"));
  // The frame seen in 1099-MISC has one break after the title, two before the e-file sentence and
  // one at the end; with seven from the body that makes 11.
  EXPECT_EQ(MenuItemDescription("1099-OID").count('\n'), 1 + 7 + 2 + 1) << "its body has seven lines";
  // The lookup is by exact text, so a different letter case or a menu heading finds no
  // description.
  for (const char *none : {"1099-misc", "Employee Forms:", "Nonemployee Forms:", "Transmittal Forms:", "Exit", ""})
    EXPECT_EQ(MenuItemDescription(none), "") << none;

  // Every return type of the menu has its tip; headings have none.
  QMenu *menu = main_->Menu("mnuTaxForm");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->toolTipsVisible());
  int described = 0;
  for (QAction *a : menu->actions()) {
    if (a->isSeparator()) continue;
    // The item's text is the key of the lookup, so renaming a menu item without its description
    // fails this test.
    const QString description = MenuItemDescription(a->text());
    if (a->text().endsWith(':')) {
      EXPECT_TRUE(description.isEmpty()) << a->text().toStdString();
      continue;
    }
    ASSERT_FALSE(description.isEmpty()) << a->text().toStdString();
    EXPECT_EQ(a->toolTip(), modMenuToolTip::TipText(description));
    ++described;
  }
  // The loop checks the items it meets and would not notice a missing one; comparing the number
  // with the registered forms does.
  EXPECT_EQ(described, registeredforms::kScreens + registeredforms::kTransmittals)
      << "every form with a screen, the transmittals among them";
  EXPECT_TRUE(modMenuToolTip::TipText(MenuItemDescription("1099-MISC"))
                  .contains("to report payments for services performed by a person not treated as employees"));
  // The tip is rich text, so the ampersand has to be escaped and each line break becomes a br tag.
  EXPECT_TRUE(modMenuToolTip::TipText("A & B\nC").contains("A &amp; B<br>C"));

  // Hovering an item of the open menu shows its tip.
  menu->popup(main_->mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QAction *misc = main_->MenuItem("mnu1099MISC");
  const QPoint at = menu->actionGeometry(misc).center();
  // The event carries the point twice, in menu and in screen coordinates. sendEvent delivers it at
  // once, so the tip can be checked right after, without waiting for the hover delay.
  QHelpEvent hover(QEvent::ToolTip, at, menu->mapToGlobal(at));
  QApplication::sendEvent(menu, &hover);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), misc->toolTip());
  // The tip stands beside the menu, level with its item, clear of the
  // items below the pointer.
  QWidget *tip = nullptr;
  // Qt shows tips in a private widget class with no public accessor, so it is found by its class
  // name among the top-level widgets.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
  ASSERT_NE(tip, nullptr);
  // Both are top-level windows whose geometry is in screen coordinates, so their edges can be
  // compared directly.
  EXPECT_GE(tip->geometry().left(), menu->geometry().right());
  EXPECT_FALSE(tip->geometry().contains(menu->mapToGlobal(at))) << "the pointer's item stays in sight";
  QToolTip::hideText();
  menu->close();

  // Set beforehand so that closing the window does not stop at the backup question.
  Globals::BackupDone = true;
  main_->close();  // the window's unload takes the tips away again
  EXPECT_FALSE(menu->toolTipsVisible());
}

// A disabled e-file command says why it cannot be chosen; enabled, it says nothing.
TEST_F(MenuCommandsTest, ADisabledEfileCommandSaysWhy) {
  QAction *efile = main_->MenuItem("mnuElectronicFiling");
  ASSERT_NE(efile, nullptr);
  // The state is set by hand, so the test does not depend on what the account check left at
  // start-up.
  efile->setEnabled(false);
  EXPECT_EQ(efile->toolTip(), "Create your e-file account first: E-File, Create an E-file Account.");
  QMenu *menu = main_->Menu("mnuEfile");
  ASSERT_NE(menu, nullptr);
  menu->popup(main_->mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  const QPoint at = menu->actionGeometry(efile).center();
  QHelpEvent hover(QEvent::ToolTip, at, menu->mapToGlobal(at));
  QApplication::sendEvent(menu, &hover);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), efile->toolTip());
  QToolTip::hideText();
  menu->close();
  efile->setEnabled(true);
  // When no tip is set, QAction derives one from its text without the mnemonic ampersand, so
  // equality here means that the explanation was removed.
  EXPECT_EQ(efile->toolTip(), QString(efile->text()).remove('&')) << "no tip of its own once enabled";
}

TEST_F(MenuCommandsTest, TheToolbarAndStatusBoxExistButStayHidden) {
  EXPECT_FALSE(main_->PnlToolBar->isVisible());
  EXPECT_FALSE(main_->PnlStatusBox->isVisible());
  const struct {
    const char *button, *tip;
  } tips[] = {{"butPrint", "Open Vantrel printing page"}, {"butHelp", "Help For Vantrel"},
              {"butopen", "Open Vantrel Database"},       {"cmdW2", "W-2 Tax Form"},
              {"cmd1099B", "1099-B Form"},               {"cmdFind", "Search Tax Record"},
              {"cmdPopupMenu", ""},                      {"cmdClose", ""}};
  for (const auto &t : tips) EXPECT_EQ(main_->Button(t.button)->toolTip(), t.tip) << t.button;
  EXPECT_EQ(main_->Button("butHelp")->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(main_->Button("cmdW2")->font().family(), "Arial");
  for (const char *key : {"KeyIn", "KeyCap", "KeyNum"}) EXPECT_NE(main_->PnlStatusBox->findChild<QLabel *>(key), nullptr);

  // The buttons run their commands even though nobody sees them.
  main_->PnlToolBar->show();
  record(shell::seams().ShowSearch, "search");
  // click() works on a hidden button as long as it is enabled, but with no lists to search the
  // command opens nothing.
  main_->Button("cmdFind")->click();
  EXPECT_EQ(calls["search"], 0) << "no list window made its lists the search target";
  // The print screen's lists while it is open.
  QStringListModel rows({"111-11-1111"});
  QItemSelectionModel highlights(&rows);
  // ShellTest saves the shell and dialog seams, not this hook. The replacement refers to the local
  // highlights, so it is put back before that object goes out of scope.
  const auto savedLists = selection::hooks().printLists;
  selection::hooks().printLists = [&highlights] {
    selection::PrintLists lists;
    // One selection model serves as both lists, which is enough to give the search a target.
    lists.top = lists.bottom = &highlights;
    return lists;
  };
  main_->Button("cmdFind")->click();
  selection::hooks().printLists = savedLists;
  EXPECT_EQ(calls["search"], 1);
  // cmdClose is among these, and the main window must still be there to answer the help button
  // below.
  for (const char *idle : {"butCompanies", "butemployees", "cmdOthers", "cmdClose"}) main_->Button(idle)->click();
  main_->Button("butHelp")->setEnabled(true);  // the open state leaves it as the closed state set it
  main_->Button("butHelp")->click();
  ASSERT_NE(htmlHelp().Window("Main"), nullptr);
  EXPECT_EQ(htmlHelp().Window("Main")->page().fileName(), "TOC.htm");
  main_->Button("cmdPopupMenu")->click();
  EXPECT_TRUE(main_->Menu("mnuTaxForm")->isVisible());
  // Closing the popup keeps an open menu from reaching the fixture's teardown.
  main_->Menu("mnuTaxForm")->close();
}

}  // namespace

// New, Save, Delete, Undelete and Cancel as a person uses them: the screen
// members they run, the window's mode and captions, and the rows they leave.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "selectionfixture.h"
#include "testscreen.h"
#include "work/records.h"

namespace {

// The window's commands run against a test screen that records each member called. TakeCalls hands
// over that record and empties it, so every expectation covers just the calls since the last take.
class CommandTest : public SelectionTest {
 protected:
  // Choosing the payer already runs screen members and may rebuild the 1096, so both records are
  // emptied here. What a test reads afterwards comes from its own commands.
  void OpenFor(const QString &code) {
    Open(code);
    ChoosePayer("acm");
    screen_->TakeCalls();
    built1096_.clear();
  }
  // Entry mode is told by the Delete button reading Cancel and by the lists, payer, sort, search
  // and New being locked together. Save and Delete are not in the loop, as both stay in use while
  // a return is entered.
  void ExpectEntryMode(bool on) {
    EXPECT_EQ(w_->cmdDelete()->text(), on ? "&Cancel" : "&Delete");
    // The element type is spelled out because the controls are of different widget classes, from
    // which a braced list could not deduce one.
    for (QWidget *c : std::initializer_list<QWidget *>{w_->lstEmployee(), w_->lstFinishedW2(), w_->cboCompany(),
                                                       w_->cboSort(), w_->txtSearch(), w_->cmdSearch(), w_->cmdNew()})
      EXPECT_EQ(c->isEnabled(), !on) << c->metaObject()->className();
  }
  // Key clicks make the line edits emit textEdited as a person's typing does; setText would not.
  void TypeNewPayee(const QString &tin, const QString &first, const QString &last) {
    QTest::keyClicks(screen_->txt_EE_SSN, tin);
    QTest::keyClicks(screen_->txtFirst, first);
    QTest::keyClicks(screen_->txtLast, last);
  }
};

TEST_F(CommandTest, NewWithoutAPayerOnlyWarns) {
  Open(QStringLiteral("1099MSA"));
  // The expected message is queued before the click, because the box comes up while Click is still
  // running.
  prompts_->message("Please select a payer/company.");
  Click(w_->cmdNew());
  // The title is the form's printed name, 1099-SA, which differs from the code 1099MSA the type is
  // opened by.
  EXPECT_EQ(prompts_->seen().back().title, "1099-SA");
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  EXPECT_TRUE(screen_->TakeCalls().isEmpty());
}

// Without a payer, every command of the window is refused in one message
// under the form's name: New and Search alike.
TEST_F(CommandTest, EveryCommandWithoutAPayerIsRefusedAlike) {
  Open(QStringLiteral("1099MSA"));
  QTest::keyClicks(w_->txtSearch(), QStringLiteral("Ann"));
  for (QPushButton *command : {w_->cmdNew(), w_->cmdSearch()}) {
    SCOPED_TRACE(command->objectName().toStdString());
    // A click on a disabled button does nothing, so the message would not come and the cause would
    // be harder to see.
    ASSERT_TRUE(command->isEnabled());
    prompts_->message("Please select a payer/company.");
    Click(command);
    // Checked inside the loop, so that a message left over from New cannot be taken for Search's.
    prompts_->verifyDone();
    EXPECT_EQ(prompts_->seen().back().title, "1099-SA");
  }
}

TEST_F(CommandTest, NewOnAnEmptyScreenPutsThePayerOnAndCancelLeavesEntryMode) {
  OpenFor(QStringLiteral("1099MISC"));
  Click(w_->cmdNew());
  // With no return on the screen New asks nothing. It clears the whole screen first and then puts
  // the payer on.
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Clear", "SetCompInfo"}));
  EXPECT_EQ(screen_->txtPayer->text(), "Acme Co");
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
  EXPECT_TRUE(w_->cmdDelete()->isEnabled());
  ExpectEntryMode(true);
  EXPECT_FALSE(screen_->cmdClose->isEnabled());
  EXPECT_FALSE(screen_->cmdCompPrint->isEnabled());

  Click(w_->cmdDelete());
  // Cancel runs ClearEmp alone, not Clear, which is why the payer's name is still there below.
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"ClearEmp"}));
  ExpectEntryMode(false);
  EXPECT_TRUE(screen_->cmdClose->isEnabled());
  // The same button was enabled a moment ago as Cancel. Back as Delete it has no return to act on,
  // so it goes off.
  EXPECT_FALSE(w_->cmdDelete()->isEnabled());
  EXPECT_EQ(screen_->txtPayer->text(), "Acme Co") << "Cancel keeps the payer";
}

TEST_F(CommandTest, NewAfterAFiledReturnAsksWhetherItIsForTheSamePayee) {
  // One answer to the question, the screen members it must run in order, whether entry mode
  // follows, and whether the pick still counts as one of the lower list.
  struct Case {
    int answer;
    QStringList calls;
    bool entry;
    bool bottomList;
  };
  // Yes keeps the payee, clears the amounts and leaves the lower list. No clears the payee and
  // enters the mode too, but the pick stays a lower one. Cancel runs no member and changes
  // nothing.
  const std::vector<Case> cases = {
      {prompt::Yes, {"TaxCount", "HideAmount", "ClearTax", "HideAmount"}, true, false},
      {prompt::No, {"ClearEmp", "HideAmount"}, true, true},
      {prompt::Cancel, {}, false, true},
  };
  OpenFor(QStringLiteral("1099MISC"));
  for (const auto &c : cases) {
    // The Yes and No cases end in entry mode, where payer and lists are locked, so the next case
    // has to cancel before it can choose again.
    if (w_->cmdDelete()->text() == "&Cancel") Click(w_->cmdDelete());
    ChoosePayer("acm");
    ClickLower(0);
    // Drops the calls made by choosing the payer and the return, leaving those of New.
    screen_->TakeCalls();
    prompts_->message("Would you like to create a new \r\n1099MISC form for the same recipient?", c.answer);
    Click(w_->cmdNew());
    EXPECT_EQ(prompts_->seen().back().title, "1099-MISC");
    EXPECT_EQ(screen_->TakeCalls(), c.calls) << c.answer;
    EXPECT_EQ(w_->cmdDelete()->text(), c.entry ? "&Cancel" : "&Delete") << c.answer;
    EXPECT_EQ(w_->Session().picks().lower(), c.bottomList) << c.answer;
    if (c.answer == prompt::Yes) {
      EXPECT_FALSE(screen_->lblTaxCount->isHidden()) << "the count shown on yellow";
      EXPECT_EQ(screen_->txt_EE_SSN->text(), "222-22-2223");
      EXPECT_EQ(screen_->txtAmount->text(), "");
    }
  }
}

TEST_F(CommandTest, OneReturnTypesNeverAskAndClearThePayee) {
  // The return row and the payee's mark in PERSON are written as a pair, and before the window
  // opens, so that its first fill already lists Bob as filed.
  Exec("INSERT INTO \"1099G\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, FINISHED, P_NAME) VALUES (1, 2, '1', '222-22-2223', -1, 'Acme Co')");
  Exec("UPDATE PERSON SET \"1099G\" = -1 WHERE CompanyID = 1 AND PersID = 2");
  OpenFor(QStringLiteral("1099G"));
  ClickLower(0);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"SetSSN 222-22-2223", "SetLineObj"})) << "no count members";
  Click(w_->cmdNew());
  // No question was queued. New goes straight to ClearEmp, even with a filed return on the screen.
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"ClearEmp"}));
  ExpectEntryMode(true);
}

TEST_F(CommandTest, SaveInEntryModeStoresPayeeAndReturnAndOpensTheLists) {
  OpenFor(QStringLiteral("1099MISC"));
  Click(w_->cmdNew());
  TypeNewPayee("444-44-4445", "Eve", "Eng");
  screen_->TypeAmount("50.00");
  screen_->TakeCalls();
  Click(w_->cmdSave());
  // Only the first four calls are compared; those after them come from showing the saved return.
  // SaveNewEmp has to precede Insert, since the return row carries the payee's number.
  EXPECT_EQ(screen_->TakeCalls().mid(0, 4), (QStringList{"Verify", "SaveNewEmp", "Insert", "Update"}));
  // The payer starts with three payees, so the new one gets number 4.
  EXPECT_EQ(Count("SELECT PersID FROM PERSON WHERE SSN = '444-44-4445' AND CompanyID = 1"), 4);
  EXPECT_EQ(Count("SELECT FINISHED FROM \"1099MISC\" WHERE R_SSN = '444-44-4445' AND COMPFEDID = 1"), -1);
  EXPECT_EQ(built1096_.size(), 1) << "rebuilt for the save; the payer choice's clean-up changed nothing";
  EXPECT_EQ(w_->cmdSave()->text(), "&Edit");
  ExpectEntryMode(false);
  EXPECT_EQ(Tins(w_->lstFinishedW2()), (QStringList{"222-22-2223", "444-44-4445"}));
}

TEST_F(CommandTest, AFailingSaveLeavesTheWindowWhereItWasAndKeepsNothing) {
  OpenFor(QStringLiteral("1099MISC"));
  Click(w_->cmdNew());
  TypeNewPayee("444-44-4445", "Eve", "Eng");
  screen_->TypeAmount("50.00");
  // The trigger fails the UPDATE, which follows SaveNewEmp and Insert. Payee and return are then
  // already written, and the zero counts below hold only if all of the save is undone together.
  Exec("CREATE TRIGGER fail_update BEFORE UPDATE ON \"1099MISC\" BEGIN SELECT RAISE(ABORT, 'no'); END");
  prompts_->message("The return could not be saved.");
  Click(w_->cmdSave());
  ExpectEntryMode(true);
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = '444-44-4445'"), 0) << "the new payee is undone too";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE R_SSN = '444-44-4445'"), 0);
  EXPECT_TRUE(built1096_.isEmpty());

  // On the list road: the inserted return goes with the failed update.
  Click(w_->cmdDelete());
  // This payee is already stored for the payer, so the calls expected below have no SaveNewEmp.
  ClickUpper(0);
  screen_->TypeAmount("7.00");
  screen_->TakeCalls();
  prompts_->message("The return could not be saved.");
  Click(w_->cmdSave());
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Verify", "Insert", "Update"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE PERSID = 1 AND COMPFEDID = 1"), 0);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 0) << "no move to the next payee";
  EXPECT_EQ(w_->Session().picks().tin, "111-11-1112");
}

TEST_F(CommandTest, SaveOfAnUpperPayeeInsertsUpdatesAndMovesToTheNextPayee) {
  OpenFor(QStringLiteral("1099MISC"));
  ClickUpper(0);
  screen_->TypeAmount("10.00");
  screen_->TakeCalls();
  Click(w_->cmdSave());
  // Taken once into a variable, because a second TakeCalls would find the record empty.
  const QStringList calls = screen_->TakeCalls();
  EXPECT_EQ(calls.mid(0, 3), (QStringList{"Verify", "Insert", "Update"}));
  EXPECT_EQ(calls.mid(3), (QStringList{"SetSSN 333-33-3334", "Clear", "SetInfo"})) << "the next payee comes up";
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE CompanyID = 1 AND PersID = 1"), -1);
  // The list held 111, 333 and 555. With the first gone, 333 moves up to row 0, so the unchanged
  // row number below stands for a different payee.
  EXPECT_EQ(Tins(w_->lstEmployee()), (QStringList{"333-33-3334", "555-55-5556"}));
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 0);
  EXPECT_EQ(w_->pnlCount1()->text(), "1 of 2 recipients");
  EXPECT_EQ(w_->pnlCount2()->text(), "2 recipients");
  // Moving on to the next payee must not leave a blank payee row behind.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = ''"), 0);
}

// Two payees of the payer on one TIN, Hal with a filed return: the last
// payee of the upper list saved, Gus, goes on with his own return, found by
// his number among the filed ones, never with Hal's, listed first on the TIN.
TEST_F(CommandTest, TheLastUpperPayeeSavedGoesOnWithHisOwnReturnNotAnotherOnHisTin) {
  const QString shared = QStringLiteral("666-66-6667");
  AddPerson(1, 4, shared, QStringLiteral("Hal"), QStringLiteral("Hill"));
  AddReturn(4, shared, QStringLiteral("1"), QStringLiteral("50.00"), true);
  Exec(QStringLiteral("UPDATE PERSON SET \"1099MISC\" = -1 WHERE CompanyID = 1 AND PersID = 4"));
  AddPerson(1, 5, shared, QStringLiteral("Gus"), QStringLiteral("Gray"));
  OpenFor(QStringLiteral("1099MISC"));
  const int last = w_->lstEmployee()->count() - 1;
  // Hal is filed, so he is not in the upper list. The shared TIN in its last row can only be Gus,
  // which the first name confirms after the click.
  ASSERT_EQ(Tins(w_->lstEmployee()).value(last), shared);
  ClickUpper(last);
  ASSERT_EQ(screen_->txtFirst->text(), "Gus");
  screen_->TypeAmount("10.00");
  Save();
  EXPECT_EQ(Tins(w_->lstFinishedW2()), (QStringList{"222-22-2223", shared, shared}));
  // Row 1 is Hal's and has the same TIN, so a search by TIN would stop there. Row 2 with number 5
  // shows that Gus's own return was found.
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), 2);
  EXPECT_EQ(screen_->txtPersID->text(), "5");
  EXPECT_EQ(screen_->txtFirst->text(), "Gus");
  EXPECT_EQ(w_->pnlCount2()->text(), "3 of 3 recipients");
}

// The window activated again recounts both lists alike: each its own rows,
// with the place of the row picked in it.
TEST_F(CommandTest, ActivatingTheWindowRecountsThePositionShown) {
  OpenFor(QStringLiteral("1099MISC"));
  ClickUpper(0);
  screen_->TypeAmount("10.00");
  Save();
  ASSERT_EQ(w_->pnlCount1()->text(), "1 of 2 recipients");
  auto *selection = qobject_cast<QMdiSubWindow *>(w_->parentWidget());
  ASSERT_NE(selection, nullptr);
  // Activating a window that is already active would signal nothing, so the test first makes sure
  // that another one is in front after the save.
  ASSERT_NE(area_->activeSubWindow(), selection);
  area_->setActiveSubWindow(selection);
  // Lets pending events be handled before the captions are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(w_->pnlCount1()->text(), "1 of 2 recipients");
  EXPECT_EQ(w_->pnlCount2()->text(), "2 recipients");
}

TEST_F(CommandTest, APoolRecipientIsSavedAsANewPayee) {
  OpenFor(QStringLiteral("1099MISC"));
  // Row 2 is 555-55-5556, who is listed but not yet stored among this payer's three payees. Saving
  // therefore runs SaveNewEmp and gives number 4.
  ClickUpper(2);
  screen_->TypeAmount("3.00");
  screen_->TakeCalls();
  Click(w_->cmdSave());
  EXPECT_EQ(screen_->TakeCalls().mid(0, 4), (QStringList{"Verify", "SaveNewEmp", "Insert", "Update"}));
  EXPECT_EQ(Count("SELECT PersID FROM PERSON WHERE SSN = '555-55-5556' AND CompanyID = 1"), 4);
}

TEST_F(CommandTest, AFailedPayeeCountSavesNothing) {
  OpenFor(QStringLiteral("1099MISC"));
  ClickUpper(0);
  screen_->TypeAmount("10.00");
  screen_->TakeCalls();
  // Renamed after the payee is on the screen, so that the lookup inside Save is what fails and not
  // the pick.
  Exec("ALTER TABLE PERSON RENAME TO PERSON_AWAY");
  prompts_->message("could not be looked up");
  Click(w_->cmdSave());
  EXPECT_TRUE(screen_->TakeCalls().isEmpty()) << "never taken for a new payee";
  // The table gets its name back before the count, which would otherwise fail as well.
  Exec("ALTER TABLE PERSON_AWAY RENAME TO PERSON");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), 3);
  EXPECT_EQ(w_->Session().picks().tin, "111-11-1112");
}

TEST_F(CommandTest, AFailedCheckWritesNothing) {
  OpenFor(QStringLiteral("1099MISC"));
  ClickUpper(0);
  // The test screen's Verify now refuses. Save must stop there, with neither Insert nor Update
  // called.
  screen_->verifyResult = false;
  screen_->TakeCalls();
  prompts_->message("Please check recipient's SSN.");
  Click(w_->cmdSave());
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Verify"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE PERSID = 1"), 0);
}

// Close and Print follow the work's entry state: a new return refused by its
// checks is still being entered, so they stay off until Cancel.
TEST_F(CommandTest, CloseAndPrintStayOffWhileARefusedNewReturnIsStillEntered) {
  OpenFor(QStringLiteral("1099MISC"));
  Click(w_->cmdNew());
  TypeNewPayee(QStringLiteral("444-44-4445"), QStringLiteral("Dee"), QStringLiteral("Dane"));
  screen_->verifyResult = false;
  prompts_->message("Please check recipient's SSN.");
  Click(w_->cmdSave());
  ExpectEntryMode(true);
  EXPECT_FALSE(screen_->cmdClose->isEnabled());
  EXPECT_FALSE(screen_->cmdCompPrint->isEnabled());
  // Cancel runs no check, so it gets out of entry mode even while Verify still refuses.
  Click(w_->cmdDelete());
  ExpectEntryMode(false);
  EXPECT_TRUE(screen_->cmdClose->isEnabled());
  EXPECT_TRUE(screen_->cmdCompPrint->isEnabled());
}

TEST_F(CommandTest, ACorrectedReturnSavedFromTheListsCountsAsNotPrinted) {
  // Runs before the second return is added, so it marks only return 1 as printed and corrected.
  Exec("UPDATE \"1099MISC\" SET PRINTED = -1, CORRECTED = 'X'");
  AddReturn(2, "222-22-2223", "2", "9.00", true, "", "", true);
  OpenFor(QStringLiteral("1099MISC"));
  ClickLower(0);
  Click(w_->cmdSave());
  // Both returns belong to the same payee. Return 1 goes from -1 to 0 while return 2 keeps its -1,
  // so the save has to pick its row by ID_CLIENT as well as by payee.
  EXPECT_EQ(Count("SELECT PRINTED FROM \"1099MISC\" WHERE ID_CLIENT = '1'"), 0);
  EXPECT_EQ(Count("SELECT PRINTED FROM \"1099MISC\" WHERE ID_CLIENT = '2'"), -1) << "only the return shown";
}

TEST_F(CommandTest, DeleteAsksThenRemovesTheFiledReturnAndNoKeepsIt) {
  OpenFor(QStringLiteral("1099MISC"));
  ClickLower(0);
  screen_->TakeCalls();
  prompts_->message("Are you sure you want to delete this 1099-MISC transaction?", prompt::No);
  screen_->txtVoid->setText("X");  // the void box's click marks it, then presses Delete
  screen_->Session()->askDelete();
  // Answering No also takes back the mark the click had set, so a kept return does not look void.
  EXPECT_EQ(screen_->txtVoid->text(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\""), 1);
  EXPECT_TRUE(screen_->TakeCalls().isEmpty());

  prompts_->message("Are you sure you want to delete this 1099-MISC transaction?", prompt::Yes);
  Click(w_->cmdDelete());
  EXPECT_EQ(screen_->TakeCalls().mid(0, 2), (QStringList{"ClearReturn", "Update"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\""), 0);
  // With his only return gone, Bob is back in the upper list, in TIN order between 111 and 333.
  EXPECT_EQ(Tins(w_->lstEmployee()), (QStringList{"111-11-1112", "222-22-2223", "333-33-3334", "555-55-5556"}));
  EXPECT_EQ(w_->lstFinishedW2()->count(), 0);
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
}

// The void mark's delete says what holds for the return shown: with no
// payee shown one is to be picked; a payee's new return has nothing stored.
TEST_F(CommandTest, DeleteWithoutAFiledReturnChosenSaysWhatIsMissing) {
  OpenFor(QStringLiteral("1099MISC"));
  prompts_->message("Please select a payee/recipient before deleting its tax record.");
  // Asked through the screen's session, the way the void mark does it, without the window's own
  // button.
  screen_->Session()->askDelete();
  EXPECT_EQ(prompts_->seen().back().title, "1099-MISC");
  ClickUpper(0);
  prompts_->message("This 1099-MISC form has not been saved, so there is nothing to delete.");
  screen_->Session()->askDelete();
  prompts_->verifyDone();
}

TEST_F(CommandTest, UndeleteWritesTheReturnBackWithoutItsVoidMark) {
  OpenFor(QStringLiteral("1099MISC"));
  // The return is void and PERSON is not marked for it, so payee 3 stays in the upper list, at row
  // 1. Picking him there finds the stored return and offers Undelete.
  AddReturn(3, "333-33-3334", "1", "5.00", true, "X");
  ClickUpper(1);
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  screen_->TakeCalls();
  screen_->txtVoid->clear();  // the void box's click empties the mark
  screen_->Session()->askDelete();
  // value(0) gives an empty string when nothing was called, so the expectation fails without
  // reading past the end.
  EXPECT_EQ(screen_->TakeCalls().value(0), "Update");
  EXPECT_EQ(Text("SELECT VOID FROM \"1099MISC\" WHERE PERSID = 3"), "");
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  // The button's text must be back in the application's own colour, not just its caption changed.
  EXPECT_EQ(w_->cmdDelete()->palette().color(QPalette::Active, QPalette::ButtonText),
            QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
}

// Another payer chosen while a void return waits for its Undelete shows no
// return: the window offers Save and Delete, not an Update of nothing.
TEST_F(CommandTest, AnotherPayerChosenFromUndeleteOffersSave) {
  OpenFor(QStringLiteral("1099MISC"));
  AddReturn(3, "333-33-3334", "1", "5.00", true, "X");
  ClickUpper(1);
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  ChoosePayer("aco");
  // Makes sure the payer really changed; otherwise the captions below would be checked against the
  // old one.
  EXPECT_NE(w_->PayerKey(), 1);
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  EXPECT_FALSE(w_->cmdDelete()->isEnabled()) << "nothing to delete: not drawn as if it did something";
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
  EXPECT_TRUE(screen_->Document().key.isNull()) << "no return is shown";
}

TEST_F(CommandTest, SaveIgnoresASecondClickWhileItRuns) {
  OpenFor(QStringLiteral("1099MISC"));
  ClickLower(0);
  screen_->TypeAmount("20.00");
  screen_->TakeCalls();
  // The hook runs inside the screen's Update, so both clicks arrive while the first Save is still
  // under way.
  screen_->duringUpdate = [this] {
    Click(w_->cmdSave());
    Click(w_->cmdNew());
  };
  Click(w_->cmdSave());
  screen_->duringUpdate = nullptr;
  // The record is read here without being taken, so both counts look at the same calls.
  EXPECT_EQ(screen_->calls.count("Update"), 1);
  EXPECT_EQ(screen_->calls.count("Clear"), 0) << "New did not run";
  EXPECT_EQ(Text("SELECT BOX1 FROM \"1099MISC\""), "20.00");
}

// Returns imported for the payer shown are listed at once, the pick kept;
// writes of another payer or type change nothing, and a write announced while
// the window's own Save runs leaves the lists to that Save.
TEST_F(CommandTest, ReturnsImportedForThePayerShownAreListedAtOnceKeepingThePick) {
  OpenFor(QStringLiteral("1099MISC"));
  PickLower("222-22-2223");
  ASSERT_EQ(w_->lstFinishedW2()->currentRow(), 0);
  AddReturn(3, "333-33-3334", "1", "5.00", true);
  Exec("UPDATE PERSON SET \"1099MISC\" = -1 WHERE CompanyID = 1 AND PersID = 3");
  // The first pair has the right type but another payer, the second the right payer but another
  // type. Neither may refill the lists, though payee 3's return is already stored.
  for (const auto &[payer, code] : {std::pair{3, "1099MISC"}, std::pair{1, "1099INT"}}) {
    work::records().returnsWritten(payer, code);
    EXPECT_EQ(Tins(w_->lstFinishedW2()), QStringList{"222-22-2223"}) << payer << " " << code;
  }

  work::records().returnsWritten(1, "1099MISC");
  EXPECT_EQ(Tins(w_->lstFinishedW2()), (QStringList{"222-22-2223", "333-33-3334"}));
  EXPECT_FALSE(Tins(w_->lstEmployee()).contains("333-33-3334"));
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), 0) << "Bob's return stays picked";
  EXPECT_EQ(w_->pnlCount2()->text(), "1 of 2 recipients");

  // Payee 1 is stored as filed before the Save starts. A refill in the middle of it would
  // therefore show 111-11-1112 in the rows captured below.
  AddReturn(1, "111-11-1112", "1", "7.00", true);
  Exec("UPDATE PERSON SET \"1099MISC\" = -1 WHERE CompanyID = 1 AND PersID = 1");
  screen_->TypeAmount("20.00");
  QStringList during;
  screen_->duringUpdate = [&] {
    work::records().returnsWritten(1, QString());
    during = Tins(w_->lstFinishedW2());
  };
  Save();
  // The hook refers to a local variable of this test, so it is removed before that variable goes
  // away.
  screen_->duringUpdate = nullptr;
  EXPECT_EQ(during, (QStringList{"222-22-2223", "333-33-3334"})) << "not refilled in the middle of the Save";
}

}  // namespace

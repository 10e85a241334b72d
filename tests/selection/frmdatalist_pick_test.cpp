// Picks in the upper and lower lists: which screen members run, in which
// order, which payer and payee the screen is handed and how the buttons and
// panels end.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "selectionfixture.h"
#include "testscreen.h"

#include <QMap>

#include "data/statements.h"
#include "platform/sqlchangemark.h"

namespace {

// The tests start with Acme's lists filled. Ann, Cy and Dee stand in the upper list as rows 0, 1
// and 2, and Bob, who has a filed return, is row 0 of the lower list. The row numbers clicked
// below rest on that order.
class PickTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Open(QStringLiteral("1099MISC"));
    ChoosePayer("acm");
    // Drops the calls that choosing the payer caused, so the lists compared in the tests hold what
    // the clicks themselves set off.
    screen_->TakeCalls();
  }
};

TEST_F(PickTest, UpperPickWithoutAReturnHandsPayerAndPayeeToTheScreen) {
  ClickUpper(0);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"SetSSN 111-11-1112", "Clear", "SetInfo"}))
      << "no unsaved-data question before the first pick";
  EXPECT_EQ(screen_->txtPayer->text(), "Acme Co");
  EXPECT_EQ(screen_->txtCompanyID->text(), QString::number(w_->PayerKey()));
  EXPECT_EQ(screen_->txtPersID->text(), "1");
  EXPECT_EQ(screen_->txt_EE_SSN->text(), "111-11-1112");
  EXPECT_EQ(screen_->txtFirst->text(), "Ann");
  // ShowNew empties this box and then fills it from the number the window passes, so the 1 shows
  // that the window numbered Ann's first return.
  EXPECT_EQ(screen_->lblIDClient->text(), "1");
  EXPECT_EQ(w_->Session().picks().tin, "111-11-1112");
  EXPECT_EQ(w_->Session().picks().number, 1);
  EXPECT_EQ(w_->Session().picks().upperRow, 0);
  EXPECT_TRUE(w_->Session().picks().upper());
  EXPECT_TRUE(w_->optTop()->isChecked());
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
  EXPECT_FALSE(w_->cmdDelete()->isEnabled());
  EXPECT_EQ(w_->pnlCount1()->text(), "1 of 3 recipients");

  // The same entry again changes nothing.
  ClickUpper(0);
  EXPECT_TRUE(screen_->TakeCalls().isEmpty());

  // A pool recipient: its pool number travels as the payee number.
  ClickUpper(2);
  // DataEditted is logged but puts no question, because SetInfo left the screen marked unchanged.
  // That is why no answer is prepared here.
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"DataEditted", "SetSSN 555-55-5556", "Clear", "SetInfo"}));
  EXPECT_EQ(screen_->txtPersID->text(), "50");
  EXPECT_EQ(screen_->txtAcct->text(), "");
  EXPECT_EQ(w_->pnlCount1()->text(), "3 of 3 recipients");
}

TEST_F(PickTest, UpperPickOfAPayeeWithAVoidReturnLoadsItOfferingUndelete) {
  // The return is written after the window read its lists, so Cy still stands in the upper list
  // and the pick itself has to find his return. It therefore ends in SetLineObj, not in Clear and
  // SetInfo.
  AddReturn(3, "333-33-3334", "1", "5.00", true, "X");
  ClickUpper(1);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"SetSSN 333-33-3334", "SetLineObj"}));
  EXPECT_EQ(screen_->txtAmount->text(), "5.00");
  EXPECT_EQ(w_->lblIndex(), "1");
  EXPECT_EQ(screen_->txtIndex->text(), "1");
  EXPECT_EQ(w_->cmdDelete()->text(), "Undelete");
  // The red is stored for the Active group. Asked without a group, the palette answers for the
  // state the button is in, which is Disabled here, so the last check gets another colour.
  EXPECT_EQ(w_->cmdDelete()->palette().color(QPalette::Active, QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_FALSE(w_->cmdDelete()->isEnabled());
  EXPECT_NE(w_->cmdDelete()->palette().color(QPalette::ButtonText), QColor(255, 0, 0)) << "grey while disabled";
}

TEST_F(PickTest, LowerPickOpensTheFiledReturn) {
  ClickUpper(0);
  screen_->TakeCalls();
  ClickLower(0);
  // HideAmount comes from TaxCount itself: Bob has one return, and a count below two hides the
  // label.
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"SetSSN 222-22-2223", "SetLineObj", "TaxCount", "HideAmount"}))
      << "no question while no filed return was opened yet";
  EXPECT_EQ(screen_->txtAmount->text(), "100.00");
  EXPECT_EQ(w_->cmdSave()->text(), "&Update");
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  EXPECT_TRUE(w_->cmdDelete()->isEnabled());
  EXPECT_EQ(w_->pnlCount2()->text(), "1 of 1 recipient");
  EXPECT_FALSE(w_->Session().picks().upperRow);
  EXPECT_EQ(w_->Session().picks().lowerRow, 0);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), -1);
  EXPECT_TRUE(w_->Session().picks().lower());
  EXPECT_TRUE(w_->optBottom()->isChecked());
}

TEST_F(PickTest, TheWorkContextFollowsTheReturnShown) {
  ClickLower(0);
  // The key pairs the payee number with the return number: Bob is payee 2 and his filed return
  // carries ID_CLIENT 1.
  EXPECT_EQ(context_.currentReturn(), (ReturnKey{2, "1"})) << "a filed return opened";
  ClickUpper(0);
  EXPECT_TRUE(context_.currentReturn().isNull()) << "a new return for a payee without one";
  AddReturn(3, "333-33-3334", "1", "5.00", true, "X");
  ClickUpper(1);
  EXPECT_EQ(context_.currentReturn(), (ReturnKey{3, "1"})) << "a payee's void return loaded by the pick";
  Click(w_->cmdNew());
  EXPECT_TRUE(context_.currentReturn().isNull()) << "entry of a new return";
}

TEST_F(PickTest, UnsavedEditsAreKeptOnYesAndDroppedOnNo) {
  ClickUpper(0);
  // Marks the screen changed, which works because the pick before it has put a TIN on the screen.
  screen_->TypeAmount("12.00");
  screen_->TakeCalls();

  // The answer is prepared before the click because the question comes up while the click is still
  // being handled. Yes means staying to save, so the pick ends after DataEditted and SetSSN is
  // never reached.
  prompts_->message("click Save on the form screen", prompt::Yes);
  ClickUpper(1);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"DataEditted"}));
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 0) << "the payee being worked on is selected again";
  EXPECT_EQ(w_->Session().picks().tin, "111-11-1112");
  EXPECT_EQ(screen_->txtAmount->text(), "12.00");

  // The edit is still pending from the first round, since Yes left it in place, so the same click
  // asks again.
  prompts_->message("click Save on the form screen", prompt::No);
  ClickUpper(1);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"DataEditted", "SetSSN 333-33-3334", "Clear", "SetInfo"}));
  EXPECT_EQ(screen_->txtAmount->text(), "");
  EXPECT_EQ(prompts_->seen().back().title, "1099-MISC");
}

TEST_F(PickTest, AnUnreadablePayeeLeavesTheScreenEmptyInsteadOfShowingTheLastOne) {
  ClickUpper(0);
  screen_->TakeCalls();
  // The lists are already filled, so Cy can still be clicked, but reading his record now fails.
  // Without the Clear, Ann's data would stay on the screen while another payee is picked.
  Exec("ALTER TABLE RecipientTemp RENAME TO RecipientGone");
  prompts_->message("could not be handed to the form");
  ClickUpper(1);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"DataEditted", "Clear"}));
  EXPECT_EQ(screen_->txt_EE_SSN->text(), "");
}

TEST_F(PickTest, UpperPickWhileALowerEntryIsSelectedRefillsAndPicksThePersonAgain) {
  ClickLower(0);
  screen_->TakeCalls();
  // Refilling the lists loses the clicked row, so the person is picked again from inside the pick.
  // Row, TIN and the last call are checked after both runs have ended.
  ClickUpper(1);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 1);
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), -1);
  EXPECT_EQ(w_->Session().picks().tin, "333-33-3334");
  const QStringList calls = screen_->TakeCalls();
  EXPECT_EQ(calls.count("SetInfo"), 2) << "the nested run prepares the screen as the outer one does";
  EXPECT_EQ(calls.last(), "SetInfo");
}

TEST_F(PickTest, APoolRecipientNumberedAsAPayeeIsPickedApartFromHim) {
  // Last year's pool numbers its recipients on their own, so pool recipient 3
  // stands in the upper list beside payee 3.
  Exec(QStringLiteral("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) VALUES (3, '444-44-4445', 'Eve', 'East')"));
  // The insert above changed the database, so this sort reads the lists again and Eve joins Ann,
  // Cy and Dee, making four.
  w_->cboSort_Click();
  ASSERT_EQ(w_->lstEmployee()->count(), 4);

  ClickUpper(1);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 1);
  EXPECT_EQ(w_->Session().picks().tin, "333-33-3334");
  EXPECT_EQ(screen_->txt_EE_SSN->text(), "333-33-3334");

  // Cy and Eve both carry the number 3. A lookup by number alone would land on the same row for
  // both, so row and TIN are checked together.
  ClickUpper(2);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 2);
  EXPECT_EQ(w_->Session().picks().tin, "444-44-4445");
  EXPECT_EQ(screen_->txt_EE_SSN->text(), "444-44-4445");
}


// A sort with nothing written since the lists were read orders the entries
// held, writing nothing: they show what a fill in the new order reads, no
// entry picked, and a pick then hands the payee of the entry clicked.
TEST_F(PickTest, ASortOrdersTheListsAsAFillInThatOrderWouldAndPicksFollowTheEntries) {
  // The lower-case name tells apart an order that ignores case from one that does not: compared by
  // character code, "aaron" would come after "Ann".
  Exec(QStringLiteral("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) VALUES (52, '666-66-6667', 'aaron', 'zed')"));
  const QStringList options{"First Name", "Last Name", "Company Name", "TIN"};
  QMap<QString, QStringList> expected;
  for (const QString &option : options) {
    // The expected orders are read before the change mark is taken, so whatever these fills do to
    // the database does not count against the sorts.
    const auto read = payees::FillRecipientLists(w_->PayerKey(), QStringLiteral("1099MISC"), option);
    for (const auto &item : read.upper) expected[option] << item.text;
    // The separator keeps the two lists apart in one sequence, so an entry that moved from one
    // list to the other would be noticed.
    expected[option] << QStringLiteral("--");
    for (const auto &item : read.lower) expected[option] << item.text;
  }
  w_->cboSort()->setCurrentIndex(w_->cboSort()->findText(QStringLiteral("TIN")));
  // Takes in the recipient inserted above, so the sorts in the loop start from lists that are up
  // to date.
  w_->cboSort_Click();
  // Leaves an entry picked, so that the check for row -1 in the loop proves the sort let go of it.
  ClickUpper(1);
  const sql::ChangeMark before = sql::changeMarkOf(*db().GetDBHandle());
  for (const QString &option : options) {
    SCOPED_TRACE(option.toStdString());
    w_->cboSort()->setCurrentIndex(w_->cboSort()->findText(option));
    w_->cboSort_Click();
    QStringList shown;
    for (int i = 0; i < w_->lstEmployee()->count(); ++i) shown << w_->lstEmployee()->textAt(i);
    shown << QStringLiteral("--");
    for (int i = 0; i < w_->lstFinishedW2()->count(); ++i) shown << w_->lstFinishedW2()->textAt(i);
    EXPECT_EQ(shown, expected[option]);
    EXPECT_EQ(w_->lstEmployee()->currentRow(), -1);
  }
  EXPECT_TRUE(sql::changeMarkOf(*db().GetDBHandle()) == before) << "the sorts wrote nothing";
  w_->cboSort()->setCurrentIndex(w_->cboSort()->findText(QStringLiteral("First Name")));
  w_->cboSort_Click();
  // Stops the test if another entry is first, as the pick below would then be judged against the
  // wrong person.
  ASSERT_TRUE(w_->lstEmployee()->textAt(0).contains(QStringLiteral("aaron zed")));
  ClickUpper(0);
  // TIN and pool number 52 must have moved along with the entry's text, or the click would hand
  // over whoever stood in row 0 before.
  EXPECT_EQ(w_->Session().picks().tin, "666-66-6667");
  EXPECT_EQ(screen_->txtPersID->text(), "52");
}

}  // namespace

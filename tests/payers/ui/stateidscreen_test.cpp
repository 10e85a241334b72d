/*
 * Drives the state ID window through its own controls and checks both what it shows and what
 * reaches the StateID, W2 and 1099MISC tables. SetUp stores two payers with form rows and empties
 * StateID, so a test starts with no numbers on file. OpenFor reaches the window by way of the
 * payer list and the payer screen, which ties it to the payer chosen there. A message the window
 * should raise is queued in prompts_ before the click that brings it up.
 */
#include <QLabel>
#include <QTableWidget>

#include "fullboxes.h"
#include "data/dbobj.h"
#include "faultvfs.h"
#include "payers/ui/frmstateid.h"
#include <sqlite3.h>
#include "payeruifixture.h"

namespace {

class StateIdScreenTest : public PayerUiTest {
 protected:
  void SetUp() override {
    PayerUiTest::SetUp();
    // Two payers share one EIN under two location codes.
    payers::PayerRecord a = SamplePayer(1);
    payers::PayerRecord b = SamplePayer(2);
    // With equal EINs, filling form rows by EIN instead of by CompanyID would also change payer 2,
    // and the first test would show it.
    b.Comp_ID = a.Comp_ID;
    b.OfficeCode = QStringLiteral("0002");
    AddPayer(a);
    AddPayer(b);
    AddRowsEverywhere(1, 1);
    AddRowsEverywhere(2, 1);
    Exec("DELETE FROM StateID");
    Exec("UPDATE W2 SET STATE_LN1 = 'IL', STATE_LN2 = 'WI'");
    Exec("UPDATE \"1099MISC\" SET P_STATE2 = 'IL'");
  }
  // Gives null after a recorded failure when the window did not open, so callers assert the result
  // before using it.
  frmStateID *OpenFor(int companyId) {
    frmCompany *w = EditPayerScreen(OpenMaster(), companyId);
    Click(w->cmdStateID);
    frmStateID *s = frmStateID::Loaded();
    EXPECT_NE(s, nullptr);
    if (s) Activate(s);
    return s;
  }
  // One "state=number" text per row, such as "IL=123-4567-8"; both cells must hold an item, since
  // item() gives null for an unset cell.
  static QStringList Grid(const frmStateID *s) {
    QStringList rows;
    for (int r = 0; r < s->gridStateID->rowCount(); ++r)
      rows << s->gridStateID->item(r, 0)->text() + "=" + s->gridStateID->item(r, 1)->text();
    return rows;
  }
};

TEST_F(StateIdScreenTest, SavingANumberStoresItForThePayerAndFillsItsStateLines) {
  frmStateID *s = OpenFor(1);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), "State ID");
  EXPECT_EQ(s->lblFedID->text(), "12-3456781");
  Type(s->cboState, QStringLiteral("i"));
  Leave(s->cboState);
  EXPECT_EQ(s->cboState->currentText(), "IA") << "the first code that begins with the typed letter";
  Type(s->cboState, QStringLiteral("IL"));
  Leave(s->cboState);
  EXPECT_EQ(s->cmdSave->text(), "&Save");
  EXPECT_FALSE(s->cmdDelete->isEnabled());
  Type(s->txtStateID, QStringLiteral("123-4567-8"));
  Click(s->cmdSave);
  EXPECT_EQ(Grid(s), QStringList{"IL=123-4567-8"});
  EXPECT_EQ(s->txtStateID->text(), "");
  EXPECT_EQ(Text("SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 1"), "123-4567-8");
  EXPECT_EQ(Text("SELECT P_STATEID2 FROM \"1099MISC\" WHERE COMPFEDID = 1"), "123-4567-8");
  // IFNULL lets a line that was never filled (NULL) and a blank one both pass.
  EXPECT_EQ(Text("SELECT IFNULL(E_ID_LN1, '') FROM W2 WHERE COMPFEDID = 2"), "")
      << "the other payer with the same EIN keeps its own";

  // Looking the state up again shows the number for update.
  Type(s->cboState, QStringLiteral("IL"));
  Leave(s->cboState);
  EXPECT_EQ(s->txtStateID->text(), "123-4567-8");
  EXPECT_EQ(s->cmdSave->text(), "&Update");
  EXPECT_TRUE(s->cmdDelete->isEnabled());
  Click(s->cmdDelete);
  EXPECT_TRUE(Grid(s).isEmpty());
  EXPECT_EQ(Text("SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 1"), "");
  EXPECT_EQ(Text("SELECT P_STATEID2 FROM \"1099MISC\" WHERE COMPFEDID = 1"), "123-4567-8")
      << "only line 1 of the W-2s is cleared";
  EXPECT_EQ(s->cmdSave->text(), "&Save");
}

// A key typed into the full number box is said at the box with its limit.
TEST_F(StateIdScreenTest, AFullNumberBoxSaysItsLimit) {
  frmStateID *s = OpenFor(1);
  ASSERT_TRUE(s);
  EXPECT_EQ(ExpectEveryFullBoxSaysItsLimit(s), QStringList{"txtStateID"});
  EXPECT_EQ(s->txtStateID->property(dialogs::kSaidAtBox).toString(), "The state ID holds at most 20 characters.");
}

// A save the full disk did not take says so and what was kept; trying
// again would not mend it, so it does not ask for that.
TEST_F(StateIdScreenTest, ASaveOnAFullDiskNamesTheDiskAndAsksNoRetry) {
  FailingWrites::installFileSystem();
  // SQLite binds a connection to its file system on opening, so the database is reopened after the
  // install for the fault to reach its writes.
  DBObj::Instance().CloseDB();
  openDatabase();
  frmStateID *s = OpenFor(1);
  ASSERT_TRUE(s);
  Type(s->cboState, QStringLiteral("IL"));
  Leave(s->cboState);
  Type(s->txtStateID, QStringLiteral("123-4567-8"));
  {
    // Made only once the number is typed, so the fault meets the save and not the opening of the
    // window.
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message("The state ID could not be saved: the disk is full. Nothing was changed; what was saved before is kept.");
    Click(s->cmdSave);
  }
  prompts_->verifyDone();
  EXPECT_TRUE(Grid(s).isEmpty());
  EXPECT_EQ(Text("SELECT count(*) FROM StateID"), "0");
}

TEST_F(StateIdScreenTest, ANumberNeedsAKnownState) {
  frmStateID *s = OpenFor(1);
  ASSERT_TRUE(s);
  // The state box stays empty here, so the number has no state to belong to.
  Type(s->txtStateID, QStringLiteral("999"));
  prompts_->message("Please select a proper state.");
  Click(s->cmdSave);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE E_ID_LN1 = '999'"), 0);
}

}  // namespace

// Searching the recipient lists: the selection window's own search box and
// the search window, by name and by TIN.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "data/globals.h"
#include "selection/frmsearch.h"
#include "selectionfixture.h"
#include "testscreen.h"
#include "worksession/session.h"

namespace {

class SearchTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Open(QStringLiteral("1099MISC"));
    ChoosePayer("acm");
    screen_->TakeCalls();
  }
  void TearDown() override {
    if (frmSearch *s = frmSearch::Loaded()) s->cmdClose_Click();
    SelectionTest::TearDown();
  }
  void Search(const QString &text) {
    w_->txtSearch()->setText(text);
    Click(w_->cmdSearch());
  }
};

TEST_F(SearchTest, SeveralMatchesNarrowTheListAndEmptyTheScreen) {
  Search("le");  // Able, Cole
  EXPECT_EQ(Tins(w_->lstEmployee()), (QStringList{"111-11-1112", "333-33-3334"}));
  EXPECT_EQ(w_->lstFinishedW2()->count(), 1) << "the other list stays full";
  EXPECT_EQ(w_->pnlCount1()->text(), "2 recipients");
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Clear"}));

  // A click in the other list brings the full list back.
  ClickLower(0);
  EXPECT_EQ(w_->lstEmployee()->count(), 3);
}

// Several matches empty the screen that showed a filed return: the window
// then offers Save, not an Update of nothing.
TEST_F(SearchTest, SeveralMatchesAfterAFiledReturnOfferSave) {
  ClickLower(0);
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  screen_->TakeCalls();
  Search("le");
  EXPECT_TRUE(screen_->TakeCalls().contains("Clear"));
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
}

TEST_F(SearchTest, OneMatchOpensThePersonInTheFullList) {
  Search("DUNN");
  EXPECT_EQ(w_->lstEmployee()->count(), 3);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 2);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"SetSSN 555-55-5556", "Clear", "SetInfo"}));

  w_->optBottom()->setChecked(true);
  Search("baker");
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), 0);
  EXPECT_EQ(w_->cmdSave()->text(), "&Update");
}

// A payee saved from the entry screen is looked up in the lists; the search
// box keeps what the user searched for, not the TIN looked up.
TEST_F(SearchTest, ASavedPayeeLookedUpLeavesTheSearchBoxAsItWas) {
  const QString shown = w_->txtSearch()->text();
  w_->optBottom()->setChecked(true);
  screen_->Session()->searchFor(QStringLiteral("222-22-2223"));
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), 0) << "Bob's filed return is picked";
  EXPECT_EQ(w_->txtSearch()->text(), shown);
}

TEST_F(SearchTest, KeysAtTheEndOfAnEntryAndBlankTextAreNotSearched) {
  Search("50");  // only in Dee's pool number
  EXPECT_EQ(w_->lstEmployee()->count(), 3);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), -1);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Clear"}));
  Search("   ");
  Search("Search for Recipient");
  EXPECT_TRUE(screen_->TakeCalls().isEmpty());
}

// The screen asks its own question, worded for the return it shows (a new
// one is saved, not updated), and staying leaves it as it is.
TEST_F(SearchTest, UnsavedEditsAreAskedAboutFirst) {
  ClickUpper(0);
  screen_->TypeAmount("1.00");
  screen_->TakeCalls();
  prompts_->message("click Save on the form screen", prompt::Yes);
  Search("le");
  EXPECT_EQ(w_->lstEmployee()->count(), 3);
  EXPECT_EQ(screen_->TakeCalls(), QStringList{"DataEditted"});
}

TEST_F(SearchTest, DeleteOrBackspaceInTheSearchBoxBringsTheListsBack) {
  Search("le");
  ASSERT_EQ(w_->lstEmployee()->count(), 2);
  w_->txtSearch()->setFocus();
  QTest::keyClick(w_->txtSearch(), Qt::Key_Backspace);
  EXPECT_EQ(w_->lstEmployee()->count(), 3);
}

TEST_F(SearchTest, SearchWindowFindsByFormattedTinAndByName) {
  frmSearch *s = frmSearch::Show(area_);
  s->cboSort()->setCurrentIndex(s->cboSort()->findText("SSN"));
  s->cboSort_Click();
  QTest::keyClicks(s->txtSearch(), "33x3333334");
  EXPECT_EQ(s->txtSearch()->text(), "333-33-3334") << "digits formatted, the letter refused";
  Click(s->cmdSearch());
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 1);
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"SetSSN 333-33-3334", "Clear", "SetInfo"}));

  s->cboSort()->setCurrentIndex(s->cboSort()->findText("Last Name"));
  s->cboSort_Click();
  EXPECT_EQ(w_->cboSort()->currentText(), "Last Name") << "the lists take the search field's order";
  EXPECT_EQ(s->txtSearch()->text(), "");
  s->optBottom()->setChecked(true);
  QTest::keyClicks(s->txtSearch(), "BAKER");
  Click(s->cmdSearch());
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), 0);

  prompts_->message("Transaction not found in the bottom list.");
  s->txtSearch()->setText("nobody");
  Click(s->cmdSearch());
  EXPECT_EQ(prompts_->seen().back().title, "Vantrel for 2014");
}

// The search window makes every match current in turn: unsaved edits are
// asked about once for all of them, staying making none current.
TEST_F(SearchTest, SearchWindowAsksAboutUnsavedEditsOnceForEveryMatch) {
  ClickUpper(0);
  screen_->TypeAmount("1.00");
  frmSearch *s = frmSearch::Show(area_);
  s->txtSearch()->setText("-");
  const size_t told = prompts_->seen().size();
  prompts_->message("click Save on the form screen", prompt::Yes);
  Click(s->cmdSearch());
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().size(), told + 1);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 0) << "Ann's new return stays";
  EXPECT_TRUE(screen_->Document().dirty);
  screen_->TakeCalls();

  prompts_->message("click Save on the form screen", prompt::No);
  Click(s->cmdSearch());
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().size(), told + 2);
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 0);
  EXPECT_EQ(screen_->TakeCalls().count("SetInfo"), 3) << "each match is made current";
}

TEST_F(SearchTest, SearchWindowMakesEveryMatchCurrentEndingOnTheFirst) {
  frmSearch *s = frmSearch::Show(area_);
  s->txtSearch()->setText("-");
  Click(s->cmdSearch());
  EXPECT_EQ(w_->lstEmployee()->currentRow(), 0);
  EXPECT_EQ(screen_->TakeCalls().count("SetInfo"), 3) << "the window reacts to each of the three";

  w_->SetPayerText(frmDataList::kSelectPayer);
  s->txtSearch()->setText("dunn");
  Click(s->cmdSearch());
  EXPECT_TRUE(screen_->TakeCalls().isEmpty()) << "no list window in use";
}

}  // namespace

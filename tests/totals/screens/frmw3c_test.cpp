#include "totals/screens/frmw3c.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QApplication>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>

#include "screenfixture.h"
#include "testrows.h"
#include "pastedtins.h"
#include "data/richconst_format.h"
#include "data/dbbatch.h"
#include "totals/modw3c.h"
#include "totals/w3cbuild.h"
#include "work/records.h"

namespace {

// Payer 1's W-3c of 2013 and 2012, its W-2c returns of 2013 (two completed,
// one not), and payer 2 sharing payer 1's EIN with a W-2c and W-3c of its own.
class ScreenW3CTest : public TransmittalScreenTest {
 protected:
  void SetUp() override {
    TransmittalScreenTest::SetUp();
    const QString ein = "12-3456781";
    Exec("UPDATE COMPANY SET Comp_ID = ? WHERE CompanyID = 2", {ein});
    AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
    AddPerson(1, 2, "987-65-4321", "Bo", "Ng");
    AddPerson(2, 1, "111-22-3333", "Cy", "Oh");
    Exec("UPDATE PERSON SET W2C = -1");
    const auto w2c = [&](int company, int pers, const char *id, testrows::Columns c) {
      c.insert("E_FEDIDNO", ein);
      c.insert("YR_CORR", "2013");
      c.insert("EE_SSN", "x");
      testrows::AddReturn("W2C", company, pers, id, c);
    };
    w2c(1, 1, "1", {{"STATE1", "NY"}, {"STATE_LN1", ""}, {"STWG1", "100"}, {"CORR_STWG1", "150"}, {"STATE2", "NJ"},
                    {"STATE_LN2", "NJ-7"}, {"STWG2", "50"}, {"CORR_STWG2", "60"}});
    w2c(1, 2, "1", {{"STATE1", "NJ"}, {"STATE_LN1", "NJ-2"}, {"STWG1", "10"}, {"CORR_STWG1", "20"}, {"STTX1", "1.5"}});
    w2c(1, 2, "2", {{"STATE1", "NY"}, {"STWG1", "999"}, {"YEAR", ""}});
    w2c(2, 1, "1", {{"STATE1", "PA"}, {"STWG1", "5"}});
    const QString row = "INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, E_FEDIDNO, E_NAME, WAGES, CORR_WAGE, DEP_CARE, "
                        "NON_PLAN, CONTACT, PHONE) VALUES (?, ?, ?, ?, 'Joe\"s Diner', '1234.5', '-0-', '10', '20', "
                        "'Pat Doe', '(555) 123-4567')";
    Exec(row, {1, "2013", 2, ein});
    Exec(row, {1, "2012", 1, ein});
    Exec(row, {2, "2013", 1, ein});
    // Payer 2 shares the EIN and has its own NJ number, stored first.
    Exec("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, 'Payer 2', 'NJ', 'NJ-77', 2)",
         {ein});
    Exec("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, 'Payer 1', 'NJ', 'NJ-55', 1)",
         {ein});
  }
  // The screen opened from the menu, the payer chosen, then the year.
  frmW3C *Open(const QString &year = "2013") {
    auto *w = new frmW3C(host_);
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    host_.Choose(1, "Joe's Diner");
    w->ClearW3C();
    w->SetNameW3C(host_.work.payerText());
    w->YearListW3C();
    if (!year.isEmpty()) Choose(Find<QComboBox>(w, "cboYear"), year);
    return w;
  }
  static QString Box(QWidget *w, const char *name) { return Find(w, name)->text(); }
};

TEST_F(ScreenW3CTest, AW3cBuiltFromThePayersW2csShowsTheirTotals) {
  Exec("DELETE FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'");
  Exec("UPDATE W2C SET WAGES = '100', CORR_WAGE = '150.25' WHERE COMPFEDID = 1");
  DBBatch batch;
  ASSERT_TRUE(totals::BuildW3C(batch, 1, "2013"));
  ASSERT_TRUE(batch.Commit());
  frmW3C *w = Open();
  EXPECT_EQ(Box(w, "txtTotal"), "2") << "the completed W-2cs";
  EXPECT_EQ(Box(w, "txt1a"), "200.00");
  EXPECT_EQ(Box(w, "txt1b"), "300.50");
  EXPECT_EQ(Box(w, "txt2a"), "") << "a box with nothing on either side stays empty";
}

// The employer's block carries both street lines of the W-2cs it is built
// from, between the name lines and the city line, and a save keeps them.
TEST_F(ScreenW3CTest, TheEmployersSecondStreetLineIsShownAndKept) {
  Exec("DELETE FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'");
  Exec("UPDATE W2C SET E_ADDRLN1 = '1 Main St', E_ADDRLN2 = 'Suite 2, O\"Hare Plaza', E_CSZ = 'Chicago, IL 60666' "
       "WHERE COMPFEDID = 1");
  DBBatch batch;
  ASSERT_TRUE(totals::BuildW3C(batch, 1, "2013"));
  ASSERT_TRUE(batch.Commit());
  frmW3C *w = Open();
  QLineEdit *street = Find(w, "txtAddress1"), *second = Find(w, "txtAddress2"), *city = Find(w, "txtCSZ");
  EXPECT_EQ(second->text(), "Suite 2, O'Hare Plaza");
  EXPECT_TRUE(second->isVisibleTo(w));
  EXPECT_GT(second->mapTo(w, QPoint()).y(), street->mapTo(w, QPoint()).y());
  EXPECT_LT(second->mapTo(w, QPoint()).y(), city->mapTo(w, QPoint()).y());
  ASSERT_TRUE(w->UpdateW3C());
  EXPECT_EQ(Text("SELECT E_ADDRLN1 || '|' || E_ADDRLN2 || '|' || E_CSZ FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = "
                 "'2013'"),
            "1 Main St|Suite 2, O\"Hare Plaza|Chicago, IL 60666");
}

// The lists beside the W-3c stand in the payees' W-2 account-number order,
// then SSN, read from the W-2s' account numbers; the payees' own numbers
// are left as they were.
TEST_F(ScreenW3CTest, ThePayeesStandInTheirW2AccountNumberOrder) {
  AddPerson(1, 3, "222-33-4444", "Di", "Park");
  AddPerson(1, 4, "333-44-5555", "Ed", "Ray");
  Exec("UPDATE PERSON SET W2C = 0, CONTROLID = 'stale' WHERE PersID IN (3, 4)");
  const QString account = "INSERT INTO ControlID (CompanyID, PersID, TaxForm, ClientID, AccountNumber) "
                          "VALUES (1, ?, ?, '1', ?)";
  Exec(account, {2, "W2", "A-1"});   // Bo before Ann
  Exec(account, {1, "W2", "B-2"});
  Exec(account, {3, "1099MISC", "A-0"});  // not a W-2 account: Di has none
  Exec(account, {4, "W2", "0-9"});
  const QString ownNumbers = "SELECT group_concat(IFNULL(CONTROLID, 'null'), '|') FROM (SELECT CONTROLID FROM PERSON "
                             "ORDER BY CompanyID, PersID)";
  const QString before = Text(ownNumbers);
  Open();
  EXPECT_EQ(host_.work.listing().upper,
            (QStringList{"  222-33-4444 :  Park, Di\t\t\t\t3", "  333-44-5555 :  Ray, Ed\t\t\t\t4"}));
  EXPECT_EQ(host_.work.listing().lower,
            (QStringList{"  987-65-4321 :  Ng, Bo\t\t\t\t2", "  123-45-6789 :  Lee, Ann\t\t\t\t1"}));
  EXPECT_EQ(Text(ownNumbers), before) << "listing wrote into the payees";
}

TEST_F(ScreenW3CTest, AYearShowsItsW3cAndTheStatesOfThePayersW2cs) {
  frmW3C *w = Open("");
  auto *years = Find<QComboBox>(w, "cboYear");
  ASSERT_EQ(years->count(), 3);
  EXPECT_EQ(years->itemText(0), "");
  EXPECT_EQ(years->itemText(1), "2012");
  Choose(years, "2013");
  EXPECT_EQ(Box(w, "txtYear"), "2013");
  EXPECT_EQ(Box(w, "txtPayer"), "Joe's Diner");
  EXPECT_EQ(Box(w, "txt1a"), "1,234.50");
  EXPECT_EQ(Box(w, "txt1b"), "-0-");
  EXPECT_EQ(Box(w, "txt10a"), "10.00") << "dependent care in box 10";
  EXPECT_EQ(Box(w, "txt11a"), "20.00");
  EXPECT_EQ(Box(w, "txtTotal"), "2");
  EXPECT_FALSE(w->bChange());
  auto *states = Find<QComboBox>(w, "cboState");
  ASSERT_EQ(states->count(), 3) << "payer 2's PA is its own";
  EXPECT_EQ(states->itemText(1), "NJ");
  EXPECT_EQ(states->itemText(2), "NY");
  EXPECT_EQ(host_.work.listing().upperCaption, "") << "nothing under an empty list";
  EXPECT_EQ(host_.work.listing().lowerCaption, "2 employees") << "the payees with a W-2c";

  // NJ: Ann's second line and Bo's first; the unfinished W-2c adds nothing.
  Choose(states, "NJ");
  EXPECT_EQ(Box(w, "txtStateName"), "NJ");
  EXPECT_EQ(Box(w, "txtStateID"), "NJ-55");
  EXPECT_EQ(Box(w, "txtIncorr_StateID"), "NJ-2");
  EXPECT_EQ(Box(w, "txtTotal"), "2");
  EXPECT_EQ(Box(w, "txtStwg_a"), "60.00");
  EXPECT_EQ(Box(w, "txtStWg_b"), "80.00");
  EXPECT_EQ(Box(w, "txtStTx_a"), "1.50");
  EXPECT_EQ(Box(w, "txtLocalTx_a"), "");
  // An ID typed into box j is not let go without the question: kept, the
  // line stays picked as it was.
  Find(w, "txtStateID")->clear();
  Type(w, "txtStateID", QStringLiteral("NJ-99"));
  prompts_->message(QStringLiteral("The Employer's State ID. No. NJ-99 was typed."), prompt::No);
  states->setFocus();
  QTest::keyClick(states, Qt::Key_Up);
  prompts_->verifyDone();
  EXPECT_EQ(Box(w, "txtStateID"), "NJ-99");
  EXPECT_EQ(Box(w, "txtStateName"), "NJ");
  EXPECT_EQ(states->currentText(), "NJ");
  // All states: both lines of the payer's completed W-2cs.
  prompts_->message(QStringLiteral("The Employer's State ID. No. NJ-99 was typed."), prompt::Yes);
  Choose(states, "");
  prompts_->verifyDone();
  EXPECT_EQ(Box(w, "txtTotal"), "2");
  EXPECT_EQ(Box(w, "txtStwg_a"), "160.00");
  EXPECT_EQ(Box(w, "txtStWg_b"), "230.00");
  EXPECT_EQ(Box(w, "txtStateName"), "");
}

// The W-2cs' one state is picked by itself as the year is shown, as on the
// W-3: its ID and boxes 16 and 17 show at once. What the stored row does not
// hold yet is something to save (the save is offered); the save stores the
// state line shown, boxes g and j with their states, and the W-3c then
// shows as stored, unedited.
TEST_F(ScreenW3CTest, TheOneStateOfTheW2csIsPickedByItself) {
  Exec("UPDATE W2C SET STATE1 = 'NJ', STATE_LN1 = 'NJ-2', STATE2 = '', STTX1 = '2', CORR_STTX1 = '3' WHERE COMPFEDID = 1");
  QSignalSpy offered(&host_.work, &work::WorkInHand::saveOffered);
  frmW3C *w = Open();
  EXPECT_GE(offered.count(), 1) << "the selection window's Save is offered for the W-3c shown";
  auto *states = Find<QComboBox>(w, "cboState");
  ASSERT_EQ(states->count(), 2);
  EXPECT_EQ(states->currentText(), "NJ");
  EXPECT_EQ(Box(w, "txtStateName"), "NJ");
  EXPECT_EQ(Box(w, "txtStateID"), "NJ-55");
  EXPECT_EQ(Box(w, "txtIncorrState"), "NJ");
  EXPECT_EQ(Box(w, "txtIncorr_StateID"), "NJ-2");
  EXPECT_EQ(Box(w, "txtStwg_a"), "110.00");
  EXPECT_EQ(Box(w, "txtStWg_b"), "170.00");
  EXPECT_EQ(Box(w, "txtStTx_a"), "4.00");
  EXPECT_EQ(Box(w, "txtStTx_b"), "6.00");
  EXPECT_TRUE(w->bChange()) << "the stored row holds no state line yet";
  ASSERT_TRUE(w->UpdateW3C());
  EXPECT_EQ(Rows("SELECT E_STATE, E_ID_LN1, INCOR_E_STATE, INCOR_STATE_ID, STWGS_LN1, STTX_LN1, CORR_STWG, CORR_STTX "
                 "FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"),
            QStringList{"NJ|NJ-55|NJ|NJ-2|110.00|4.00|170.00|6.00"});

  // Shown again: as stored, nothing left to save.
  Choose(Find<QComboBox>(w, "cboYear"), "2012");
  Choose(Find<QComboBox>(w, "cboYear"), "2013");
  EXPECT_EQ(Box(w, "txtStateName"), "NJ");
  EXPECT_EQ(Box(w, "txtIncorrState"), "NJ");
  EXPECT_EQ(Box(w, "txtStTx_b"), "6.00");
  EXPECT_FALSE(w->bChange());
}

// A file of an earlier version: W-2cs stored, no W3C row. Their year is
// listed and shown, built from them, writing nothing; the save makes the
// row and writes into it,
// keeping what was typed. A save that finds no row to write says so.
TEST_F(ScreenW3CTest, AFileWithoutTheRowListsTheW2csYearAndTheSaveStores) {
  Exec("DELETE FROM W3C WHERE COMPFEDID = 1");
  frmW3C *w = Open("");
  auto *years = Find<QComboBox>(w, "cboYear");
  ASSERT_EQ(years->count(), 2);
  EXPECT_EQ(years->itemText(1), "2013");
  Choose(years, "2013");
  EXPECT_EQ(Box(w, "txtTotal"), "2");
  EXPECT_EQ(Box(w, "txtFedID"), "12-3456781");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3C"), 1) << "shown, the year is not stored until saved";
  Type(w, "txtEstablish", "E-9");
  Leave(w);
  ASSERT_TRUE(w->UpdateW3C());
  QApplication::processEvents();
  EXPECT_EQ(Find<QLabel>(w, "lblRecordUpdated")->text(), "W-3C form updated.");
  EXPECT_EQ(Rows("SELECT ESTN_NUMB, FORMCOUNT FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"),
            QStringList{"E-9|2"});
  EXPECT_EQ(Box(w, "txtEstablish"), "E-9");

  // The row and its W-2cs gone behind the screen: nothing to write into.
  Exec("DELETE FROM W3C WHERE COMPFEDID = 1");
  Exec("UPDATE W2C SET YEAR = '' WHERE COMPFEDID = 1");
  Find<QLabel>(w, "lblRecordUpdated")->hide();
  Type(w, "txtDesc1", "late");
  prompts_->message(modW3C::kMsgNoW3C);
  EXPECT_FALSE(w->UpdateW3C());
  EXPECT_TRUE(Find<QLabel>(w, "lblRecordUpdated")->isHidden());
  EXPECT_TRUE(w->bChange());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3C WHERE COMPFEDID = 1"), 0);
}

// Each amount pair of the W-3c's rows stands on the screen under its box's
// caption; the shaded boxes (9 and 12b) are kept but not shown.
TEST_F(ScreenW3CTest, TheAmountPairsAreTheRowsOwn) {
  frmW3C *w = Open();
  // The amounts stand on the form's second page.
  w->findChild<QTabWidget *>(QStringLiteral("tabFormPages"))->setCurrentIndex(1);
  QStringList labels;
  for (const QLabel *l : w->findChildren<QLabel *>()) labels << l->text();
  int shown = 0;
  for (const modW3C::AmountPair &p : modW3C::AmountPairs()) {
    QLineEdit *a = Find(w, p.reported->name.toLatin1().constData());
    QLineEdit *b = Find(w, p.corrected->name.toLatin1().constData());
    const bool shaded = formtable::Shaded(*p.reported);
    EXPECT_EQ(a->isVisibleTo(w), !shaded) << p.reported->column.toStdString();
    EXPECT_EQ(b->isVisibleTo(w), !shaded) << p.corrected->column.toStdString();
    if (!shaded) {
      EXPECT_TRUE(labels.contains(p.reported->caption)) << p.reported->caption.toStdString();
    }
    shown += !shaded;
  }
  EXPECT_EQ(shown, 16);
  EXPECT_EQ(Box(w, "txt10a"), "10.00") << "DEP_CARE loads into its own box";
  EXPECT_EQ(Box(w, "txt11a"), "20.00");
}

TEST_F(ScreenW3CTest, TheSaveWritesTheBoxesAndRefusesABadDate) {
  frmW3C *w = Open();
  // Box c is the payer's kinds, as every build of the row takes them: typed
  // or clicked, its marks stay as shown, and the note says where they change.
  Type(w, "chk941", "x");
  QTest::mouseClick(Find(w, "chkSickpay"), Qt::LeftButton);
  EXPECT_EQ(Box(w, "chk941"), "");
  EXPECT_EQ(Box(w, "chkSickpay"), "");
  const QLabel *note = w->findChild<QLabel *>("lblKindsNote");
  EXPECT_TRUE(note && note->text().contains("payer screen")) << "no note says where box c changes";
  QTest::mouseClick(Find(w, "chkYes"), Qt::LeftButton);
  QTest::mouseClick(Find(w, "chkNo"), Qt::LeftButton);
  EXPECT_EQ(Box(w, "chkYes"), "");
  Type(w, "txtDesc1", "Ann's wages");
  Find(w, "txt1b")->clear();
  Type(w, "txt1b", "13,00-5");
  Leave(w);
  EXPECT_EQ(Box(w, "txt1b"), "13,005.00");
  EXPECT_TRUE(w->bChange());

  Type(w, "txtDate", "13452014");
  prompts_->message(frmW3C::kMsgBadDate);
  Leave(w);
  prompts_->message(frmW3C::kMsgBadDate);
  EXPECT_FALSE(w->UpdateW3C());
  Find(w, "txtDate")->clear();
  Type(w, "txtDate", "01052015");
  prompts_->message(frmW3C::kMsgLateDate);
  Leave(w);
  Find(w, "txtDate")->clear();
  Type(w, "txtDate", "1/5/14");
  Leave(w);
  EXPECT_EQ(Box(w, "txtDate"), "01/05/2014") << "a date typed with its slashes reads as in every date box";

  ASSERT_TRUE(w->UpdateW3C());
  EXPECT_EQ(Find<QLabel>(w, "lblRecordUpdated")->text(), "W-3C form updated.");
  EXPECT_FALSE(w->bChange());
  EXPECT_EQ(Rows("SELECT CHK941, CHKTHIRDPARTY, CHKYES, CHKNO, DESC1, WAGES, CORR_WAGE, DATEFILED, FORMCOUNT, E_NAME "
                 "FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"),
            QStringList{"|||X|Ann\"s wages|1234.50|13005.00|01/05/2014|2|Joe\"s Diner"});

  // A failed write keeps the stored row and says so.
  MakeFail("W3C");
  Type(w, "txtDesc2", "more");
  prompts_->message(frmW3C::kMsgSaveFailed);
  EXPECT_FALSE(w->UpdateW3C());
  EXPECT_EQ(Text("SELECT DESC2 FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"), "");
  EXPECT_TRUE(w->bChange());
}

// An EIN pasted into box h from a workbook or a mail, in any form the TIN
// rule reads, is that TIN as the rule writes it, never cut to the box's
// length; the W-3c saves it.
TEST_F(ScreenW3CTest, AnIncorrectEinPastedInAnyFormOfTheRuleIsSavedWhole) {
  frmW3C *w = Open();
  for (const auto &t : pastedtins::kPasted) {
    SCOPED_TRACE(t.pasted);
    pastedtins::PasteInto(Find(w, "txtIncorFedID"), t.pasted);
    const QString digits = QLatin1String(t.digits);
    const QString tin = t.groups == pastedtins::G::Ssn ? richconst::FormatSSN(digits) : richconst::FormatEIN(digits);
    EXPECT_EQ(Box(w, "txtIncorFedID"), tin);
    ASSERT_TRUE(w->UpdateW3C());
    EXPECT_EQ(Text("SELECT E_INCOR_EIN FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"), tin);
  }
}

TEST_F(ScreenW3CTest, WithoutAYearNothingIsSaved) {
  frmW3C *w = Open("");
  prompts_->message(frmW3C::kMsgNoYear);
  EXPECT_FALSE(w->UpdateW3C());
}

TEST_F(ScreenW3CTest, TheDeleteTakesThePayersW2csOfTheYearOnly) {
  frmW3C *w = Open();
  prompts_->message(frmW3C::kMsgDelete, prompt::No);
  EXPECT_TRUE(w->DeleteW3C());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C"), 4);
  prompts_->message(frmW3C::kMsgDelete, prompt::Yes);
  EXPECT_TRUE(w->DeleteW3C());
  EXPECT_EQ(Rows("SELECT COMPFEDID, YR_CORR FROM W2C ORDER BY COMPFEDID"), QStringList{"2|2013"});
  EXPECT_EQ(Rows("SELECT COMPFEDID, YR_CORR FROM W3C ORDER BY COMPFEDID, YR_CORR"),
            (QStringList{"1|2012", "2|2013"}));
  EXPECT_EQ(Rows("SELECT CompanyID, W2C FROM PERSON ORDER BY CompanyID, PersID"),
            (QStringList{"1|0", "1|0", "2|-1"}))
      << "payees left without a W-2c lose the switch";
  EXPECT_EQ(Box(w, "txtPayer"), "");
  EXPECT_EQ(Find<QComboBox>(w, "cboYear")->currentText(), "");
}

// A W-2c written elsewhere for the payer shown is counted at once in the
// year shown; what was typed and not saved stays, and stays unsaved.
TEST_F(ScreenW3CTest, W2csWrittenElsewhereAreCountedAtOnceKeepingWhatWasTyped) {
  frmW3C *w = Open();
  ASSERT_EQ(Box(w, "txtTotal"), "2");
  Type(w, "txtDesc1", "late wages");
  // A third W-2c of 2013 saved on the W-2c screen, which rebuilt the W-3c row.
  AddPerson(1, 3, "222-33-4444", "Di", "Poe");
  Exec("UPDATE PERSON SET W2C = -1 WHERE CompanyID = 1 AND PersID = 3");
  testrows::AddReturn("W2C", 1, 3, "1", {{"E_FEDIDNO", "12-3456781"}, {"YR_CORR", "2013"}, {"EE_SSN", "x"}});
  Exec("UPDATE W3C SET FORMCOUNT = 3, WAGES = '1500' WHERE COMPFEDID = 1 AND YR_CORR = '2013'");

  for (const auto &[payer, code] : {std::pair{2, "W2C"}, std::pair{1, "W2"}}) {
    work::records().returnsWritten(payer, code);
    EXPECT_EQ(Box(w, "txtTotal"), "2") << "no W-2c of this payer was written: " << payer << " " << code;
  }

  work::records().returnsWritten(1, "W2C");
  EXPECT_EQ(Box(w, "txtTotal"), "3");
  EXPECT_EQ(Box(w, "txt1a"), "1,500.00");
  EXPECT_EQ(host_.work.listing().lowerCaption, "3 employees");
  EXPECT_EQ(Find<QComboBox>(w, "cboYear")->currentText(), "2013");
  EXPECT_EQ(Box(w, "txtDesc1"), "late wages");
  EXPECT_TRUE(w->bChange());

  // An import of the recipients counts for every type.
  Exec("DELETE FROM W2C WHERE PERSID = 3");
  Exec("UPDATE W3C SET FORMCOUNT = 2 WHERE COMPFEDID = 1 AND YR_CORR = '2013'");
  work::records().returnsWritten(1, QString());
  EXPECT_EQ(Box(w, "txtTotal"), "2");
  EXPECT_EQ(Box(w, "txtDesc1"), "late wages");
  EXPECT_TRUE(w->bChange());
  // Closed as the selection window closes it: the typed text is not kept.
  prompts_->message("You have unsaved data.", prompt::No);
  Close(w);
}

// The form stands on two pages: the Tab key goes on from box j's number,
// the last box of the first page, to box 1's totals on the second, showing
// it, and Shift+Tab goes back.
// Boxes g and j each hold a state and its ID number: both boxes stand on
// their caption's row, after it, and an ID typed beside caption j is kept
// whole. The telephone and the fax typed alike read alike, on the screen
// and in the file.
TEST_F(ScreenW3CTest, TheStateIdBoxesStandBesideTheirCaptionsAndThePhoneAndFaxReadAlike) {
  frmW3C *w = Open();
  w->parentWidget()->resize(1000, 700);
  QApplication::processEvents();
  const struct {
    const char *caption, *state, *id;
  } rows[] = {{"g Employer's state ID number", "txtStateName", "txtStateID"},
              {"j Employer's incorrect state ID number", "txtIncorrState", "txtIncorr_StateID"}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.caption);
    QLabel *caption = nullptr;
    for (QLabel *l : w->findChildren<QLabel *>())
      if (l->text() == QLatin1String(r.caption)) caption = l;
    ASSERT_NE(caption, nullptr);
    const QRect at(caption->mapTo(w, QPoint(0, 0)), caption->size());
    for (const char *name : {r.state, r.id}) {
      QLineEdit *box = Find(w, name);
      ASSERT_TRUE(box->isVisible()) << name;
      const QRect b(box->mapTo(w, QPoint(0, 0)), box->size());
      EXPECT_TRUE(b.center().y() >= at.top() && b.center().y() <= at.bottom()) << name << " stands on another row";
      EXPECT_GE(b.left(), at.right()) << name;
    }
  }
  // The state, then Tab to the box beside it for the ID.
  Type(w, "txtIncorrState", "NJ");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  QTest::keyClicks(QApplication::focusWidget(), "NJ-123-4567-890");
  EXPECT_EQ(Box(w, "txtIncorrState").toStdString(), "NJ");
  Type(w, "txtPhone", "6085551234");
  Type(w, "txtFax", "6085557777");
  Leave(w);
  EXPECT_EQ(Box(w, "txtIncorr_StateID").toStdString(), "NJ-123-4567-890");
  EXPECT_EQ(Box(w, "txtPhone").toStdString(), "(608) 555-1234");
  EXPECT_EQ(Box(w, "txtFax").toStdString(), "(608) 555-7777");
  // The telephone and fax are the payer's, as every build of the row takes
  // them: kept in his record, and said once kept.
  prompts_->message("This W-3C changed the payer's record: telephone \"(608) 555-1234\" and fax \"(608) 555-7777\".");
  ASSERT_TRUE(w->UpdateW3C());
  EXPECT_EQ(Rows("SELECT INCOR_STATE_ID, PHONE, FAX FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"),
            QStringList{"NJ-123-4567-890|(608) 555-1234|(608) 555-7777"});
  EXPECT_EQ(Rows("SELECT Telephone, Fax FROM COMPANY WHERE CompanyID = 1"),
            QStringList{"(608) 555-1234|(608) 555-7777"});
  // A W-2c saved rebuilds the row from the payer: what was typed stays.
  DBBatch batch;
  ASSERT_TRUE(totals::BuildW3C(batch, 1, "2013"));
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(Rows("SELECT PHONE, FAX FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'"),
            QStringList{"(608) 555-1234|(608) 555-7777"});
}

TEST_F(ScreenW3CTest, TheTabKeyGoesOnFromPageToPage) {
  frmW3C *w = Open();
  auto *pages = w->findChild<QTabWidget *>(QStringLiteral("tabFormPages"));
  ASSERT_NE(pages, nullptr);
  QApplication::setActiveWindow(w->window());
  const auto press = [](Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    QApplication::processEvents();
  };
  Find(w, "txtIncorr_StateID")->setFocus();
  QApplication::processEvents();
  press(Qt::NoModifier);
  EXPECT_EQ(QApplication::focusWidget(), Find(w, "txt1a"));
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_TRUE(Find(w, "txt1a")->isVisible());
  press(Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Find(w, "txtIncorr_StateID"));
  EXPECT_EQ(pages->currentIndex(), 0);
}

// Another year replaces the W-3c shown: with edits not saved the screen
// asks first; staying keeps the year and what was typed. A year the file
// refuses shows no figures, employees or counts, and Save says so.
TEST_F(ScreenW3CTest, AnotherYearAsksFirstAndAFailedReadShowsNothing) {
  frmW3C *w = Open();
  auto *years = Find<QComboBox>(w, "cboYear");
  const auto pick = [years](const char *text) {
    const int i = years->findText(QString::fromLatin1(text));
    years->setCurrentIndex(i);
    emit years->activated(i);
  };
  Type(w, "txtContact", "Sue");
  ASSERT_TRUE(w->bChange());
  prompts_->message("You have unsaved data.", prompt::Yes);
  pick("2012");
  EXPECT_EQ(years->currentText(), "2013");
  EXPECT_EQ(Box(w, "txtYear"), "2013");
  EXPECT_EQ(Box(w, "txtContact"), "SuePat Doe");
  EXPECT_TRUE(w->bChange());
  prompts_->message("You have unsaved data.", prompt::No);
  pick("2012");
  EXPECT_EQ(Box(w, "txtYear"), "2012");
  EXPECT_EQ(Box(w, "txtContact"), "Pat Doe");

  const QStringList stored = Rows("SELECT * FROM W3C");
  MakeFail("TempW3C", "INSERT");
  Exec("DELETE FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2013'");
  prompts_->message("could not be read");
  pick("2013");
  for (const char *box : {"txtYear", "txtFedID", "txtTotal", "txt1a"}) EXPECT_EQ(Box(w, box), "") << box;
  EXPECT_TRUE(host_.work.listing().upper.isEmpty() && host_.work.listing().lower.isEmpty());
  EXPECT_EQ(host_.work.listing().lowerCaption, "Employees not read");
  prompts_->message("could not be read");
  EXPECT_FALSE(w->UpdateW3C());
  EXPECT_EQ(Rows("SELECT * FROM W3C").size(), stored.size() - 1);
}

}  // namespace

namespace {

// The contact page is the payer's as he is now, though the stored row holds
// an older copy; a save of other boxes writes nothing of the contact, and
// the payer keeps the contact and fax the W-3 gave him.
TEST_F(ScreenW3CTest, TheContactPageIsThePayersAndASaveKeepsHisContactAndFax) {
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Nora Quist', Fax = '(503) 555-0199' WHERE CompanyID = 1");
  frmW3C *w = Open();
  EXPECT_EQ(Box(w, "txtContact"), "Nora Quist");
  EXPECT_EQ(Box(w, "txtFax"), "(503) 555-0199");
  EXPECT_FALSE(w->bChange());
  Type(w, "txtDesc1", "Box 1 was too high");
  ASSERT_TRUE(w->UpdateW3C());  // nothing of the payer changed: nothing said of him
  EXPECT_EQ(Text("SELECT CONTACTNAME || '|' || Fax FROM COMPANY WHERE CompanyID = 1"), "Nora Quist|(503) 555-0199");

  // A contact typed here goes to the payer and every copy of him.
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "Lou Vance");
  prompts_->message("This W-3C changed the payer's record: contact \"Lou Vance\".");
  ASSERT_TRUE(w->UpdateW3C());
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT CONTACTNAME || '|' || Fax FROM COMPANY WHERE CompanyID = 1"), "Lou Vance|(503) 555-0199");
  EXPECT_EQ(Rows("SELECT YR_CORR || CONTACT || FAX FROM W3C WHERE COMPFEDID = 1 ORDER BY YR_CORR"),
            (QStringList{"2012Lou Vance(503) 555-0199", "2013Lou Vance(503) 555-0199"}));
}

}  // namespace

// A 1099-MISC entered, saved and reloaded through the screen and the
// selection window: a new recipient's first return, an update, Delete and
// Undelete, and a save that fails.
#include <QLabel>

#include "miscfixture.h"

namespace {

// Each test picks a recipient from the selection window's lists, types into the screen's boxes and
// presses the window's buttons, then reads the tables with SQL and compares them with what the
// boxes show. A recipient without a return is picked from the upper list and one with a return
// from the lower list, so a save moves the name from one to the other. Messages a step will raise
// are queued in prompts_ before that step. The fixture starts with one stored return, Bob's, with
// rents of 100.00.
class MiscSaveTest : public Misc1099Test {
 protected:
  // Dee Dunn of last year's pool gets her first 1099-MISC with every kind of box.
  void EnterDeesReturn() {
    // The pool row gets a full address before she is picked, because a save without address, city,
    // state or ZIP is refused.
    Exec(QStringLiteral("UPDATE Recipient SET AddressType = 'USA', Address1 = '1 Elm St', City = 'Springfield', "
                        "State = 'IL', Zip = '62701' WHERE SSN = '555-55-5555'"));
    ChoosePayer("acm");
    PickUpper(QStringLiteral("555-55-5555"));
    // A failed ASSERT leaves only this helper, and the calling test goes on with a half-filled
    // screen.
    ASSERT_EQ(m_->txt_EE_SSN->text(), "555-55-5555");
    ASSERT_EQ(m_->txtPayer->text(), "Acme Co");
    ASSERT_EQ(m_->txt_EE_CSZ->text(), "Springfield, IL 62701");
    // Several entries are typed in a form the screen has to tidy: the apostrophe is dropped (a'-7
    // becomes a-7), 1,000.5 becomes 1000.50 in the table, and il and ab-12 become capitals while
    // the account number keeps its small letter.
    Type(m_->txtAcct, QStringLiteral("a'-7"));
    Type(m_->txtTIN, QStringLiteral("x"));
    Type(m_->txtRent, QStringLiteral("1200"));
    Type(m_->txtRoyal, QStringLiteral("1,000.5"));
    Type(m_->txtFedTax, QStringLiteral("50"));
    Type(m_->txtCompen, QStringLiteral("25000"));
    Type(m_->txtAttorney, QStringLiteral("3"));
    Type(m_->txt409Income, QStringLiteral("9"));
    Type(m_->txtSales, QStringLiteral("X"));
    Type(m_->txtStateTx[0], QStringLiteral("40"));
    Type(m_->txtState[0], QStringLiteral("il"));
    Type(m_->txtStateID[0], QStringLiteral("ab-12"));
    Type(m_->txtStateInc[0], QStringLiteral("25000"));
  }
};

TEST_F(MiscSaveTest, NewRecipientsFirstReturnIsSavedAndReloadsBoxByBox) {
  EnterDeesReturn();
  EXPECT_TRUE(m_->bChange());
  Save();

  const int pers = static_cast<int>(Count("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND SSN = '555-55-5555'"));
  EXPECT_EQ(pers, 4) << "the payer's next payee number";
  // The payee row carries a flag per form, -1 for yes. The column name begins with a digit, so SQL
  // needs it in double quotes.
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE PersID = 4 AND CompanyID = 1"), -1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient WHERE SSN = '555-55-5555'"), 0) << "she leaves the pool";
  EXPECT_EQ(m_->lblRecordUpdated()->text(), "New 1099-MISC form added.");

  // Amounts are stored as plain text with two decimals and no thousands commas: 25000 typed is
  // 25000.00 here and 25,000.00 on the screen.
  const struct {
    const char *column, *stored;
  } row[] = {
      {"ID_CLIENT", "1"},      {"R_SSN", "555-55-5555"}, {"R_FNAME", "Dee"},        {"R_LNAME", "Dunn"},
      {"R_ADDR", "1 Elm St"},  {"R_CSZ", "Springfield, IL 62701"},                   {"ACCT_NO", "a-7"},
      {"TIN_2", "X"},          {"RENTS", "1200.00"},     {"ROYALTY", "1000.50"},     {"FEDTX_WH", "50.00"},
      {"NONEE_COM", "25000.00"}, {"ATTORNEYPAID", "3.00"}, {"Income409A", "9.00"},   {"OTHER_INC", ""},
      {"DIR_SALES", "X"},      {"STATETX1", "40.00"},    {"P_STATE1", "IL"},         {"P_STATEID1", "AB-12"},
      {"STATEINC1", "25000.00"}, {"P_NAME", "Acme Co"},  {"VOID", ""},               {"FINISHED", "-1"},
      {"EFILE", "N"},
  };
  // IFNULL lets a box left empty pass whether its column holds NULL or an empty text.
  for (const auto &c : row)
    EXPECT_EQ(Text(QStringLiteral("SELECT IFNULL(%1, '') FROM \"1099MISC\" WHERE COMPFEDID = 1 AND PERSID = 4")
                       .arg(QLatin1String(c.column))),
              QLatin1String(c.stored))
        << c.column;
  EXPECT_FALSE(m_->bChange());

  // Reloaded from the finished list, box by box.
  m_->Clear();
  // The screen was cleared first, so what the boxes show now comes from the table and not from the
  // typing.
  PickLower(QStringLiteral("555-55-5555"));
  const struct {
    QWidget *box;
    const char *shown;
  } shown[] = {
      {m_->txt_EE_SSN, "555-55-5555"}, {m_->txtAcct, "a-7"},          {m_->txtTIN, "X"},
      {m_->txtRent, "1,200.00"},       {m_->txtRoyal, "1,000.50"},    {m_->txtOther, ""},
      {m_->txtCompen, "25,000.00"},    {m_->txt409Income, "9.00"},    {m_->txtSales, "X"},
      {m_->txtStateTx[0], "40.00"},    {m_->txtState[0], "IL"},       {m_->txtStateID[0], "AB-12"},
      {m_->txtStateInc[0], "25,000.00"}, {m_->lblIDClient, "1"},      {m_->txtPersID, "4"},
  };
  for (const auto &s : shown)
    EXPECT_EQ(EntryScreen::BoxText(s.box), QLatin1String(s.shown)) << s.box->objectName().toStdString();
  EXPECT_TRUE(m_->chkSSN->isChecked());
  // Filling the boxes from a stored return must not count as a change by the user.
  EXPECT_FALSE(m_->bChange());
}

TEST_F(MiscSaveTest, AnUpdateRewritesTheReturnAndSaysSo) {
  PickLower(QStringLiteral("222-22-2222"));
  // The caption shows that a stored return is loaded, so the save below has to rewrite it.
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  Type(m_->txtOther, QStringLiteral("75"));
  Save();
  EXPECT_EQ(m_->lblRecordUpdated()->text(), "1099-MISC form updated.");
  EXPECT_EQ(Text("SELECT OTHER_INC || '|' || FINISHED FROM \"1099MISC\" WHERE PERSID = 2"), "75.00|-1");
  // Still one row in the whole table: the save changed Bob's return and added none.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\""), 1);

  // A second state line with state, number and income but no tax is kept.
  for (int i = 0; i < 3; ++i) prompts_->message("about to enter tax data for a second state");
  // Three warnings were queued above, one for each second-line box typed into here.
  Type(m_->txtState[1], QStringLiteral("ny"));
  Type(m_->txtStateID[1], QStringLiteral("n-9"));
  Type(m_->txtStateInc[1], QStringLiteral("75"));
  Save();
  // In SQL, joining with NULL gives NULL, so the expected text with its bare last bar also proves
  // that the untouched tax column holds an empty text.
  EXPECT_EQ(Text("SELECT P_STATE2 || '|' || P_STATEID2 || '|' || STATEINC2 || '|' || STATETX2 FROM \"1099MISC\" "
                 "WHERE PERSID = 2"),
            "NY|N-9|75.00|");
}

TEST_F(MiscSaveTest, DeleteKeepsTheReturnForUndeleteWhichBringsItBackWhole) {
  PickUpper(QStringLiteral("111-11-1111"));
  Type(m_->txtRent, QStringLiteral("1000"));
  Save();
  PickLower(QStringLiteral("111-11-1111"));
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  // Clicking the void mark is the delete: it asks first, and the Yes must be queued already
  // because the click runs the question before it returns.
  QTest::mouseClick(m_->txtVoid, Qt::LeftButton);
  // The row stays with its amounts and only gains the mark, which is what makes Undelete possible.
  EXPECT_EQ(Text("SELECT VOID || '|' || RENTS FROM \"1099MISC\" WHERE PERSID = 1"), "X|1000.00");

  // Moving to Bob and back loads Ann's return afresh, now as a void one, and the button's caption
  // follows.
  PickLower(QStringLiteral("222-22-2222"));
  PickLower(QStringLiteral("111-11-1111"));
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  Click(w_->cmdDelete());
  EXPECT_EQ(Text("SELECT VOID || '|' || RENTS FROM \"1099MISC\" WHERE PERSID = 1"), "|1000.00");
  EXPECT_EQ(m_->txtRent->text(), "1,000.00");
}

TEST_F(MiscSaveTest, AFailedStatementKeepsNothingAndSaysSo) {
  PickUpper(QStringLiteral("111-11-1111"));
  Type(m_->txtRent, QStringLiteral("1000"));
  // The log insert is one statement of the save. When it fails, the return's row and the payee's
  // flag must both be undone with it, or the payee would be left half saved.
  MakeFail(QStringLiteral("EFileLog"), "INSERT");
  prompts_->message("could not be saved");
  Save();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE PERSID = 1"), 0);
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE PersID = 1 AND CompanyID = 1"), 0);
  EXPECT_EQ(m_->txtRent->text(), "1,000.00") << "the screen keeps what was typed";
}

}  // namespace

namespace {

TEST_F(MiscSaveTest, AFurtherReturnOfTheSameRecipientTakesTheNextNumberAndTheSelectorOffersBoth) {
  PickLower(QStringLiteral("222-22-2222"));
  // Yes keeps the recipient and starts an empty return, so only the amounts have to be entered
  // again.
  prompts_->message("form for the same recipient?", prompt::Yes);
  Click(w_->cmdNew());
  EXPECT_EQ(m_->txtRent->text(), "") << "the return's boxes are emptied";
  EXPECT_EQ(m_->txt_EE_SSN->text(), "222-22-2222");
  Type(m_->txtCompen, QStringLiteral("700"));
  Save();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE COMPFEDID = 1 AND PERSID = 2"), 2);
  // ID_CLIENT numbers the returns of one recipient: Bob's first is 1 and this one 2, with the same
  // PERSID.
  EXPECT_EQ(Text("SELECT NONEE_COM FROM \"1099MISC\" WHERE PERSID = 2 AND ID_CLIENT = '2'"), "700.00");
  EXPECT_EQ(Text("SELECT RENTS FROM \"1099MISC\" WHERE PERSID = 2 AND ID_CLIENT = '1'"), "100.00") << "the first stays";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = '222-22-2222'"), 1) << "no second recipient";

  PickLower(QStringLiteral("222-22-2222"));
  EXPECT_EQ(m_->lblTaxCount->text(), " This recipient has:  2 forms. ");
  ASSERT_EQ(m_->cboAmount->count(), 2);
  m_->cboAmount->setCurrentIndex(1);
  // Qt emits activated only when a user chooses an entry, not on setCurrentIndex, so the test
  // emits it to load the second return.
  emit m_->cboAmount->activated(1);
  EXPECT_EQ(m_->txtCompen->text(), "700.00");
  EXPECT_EQ(m_->lblIDClient->text(), "2");
}

TEST_F(MiscSaveTest, ClickingCorrectedEmptiesTheReturnsBoxesAndMarksIt) {
  PickLower(QStringLiteral("222-22-2222"));
  ASSERT_EQ(m_->txtRent->text(), "100.00");
  QTest::mouseClick(m_->txtCorrected, Qt::LeftButton);
  EXPECT_EQ(m_->txtRent->text(), "");
  EXPECT_EQ(m_->txtCorrected->text(), "X");
  EXPECT_EQ(m_->txt_EE_SSN->text(), "222-22-2222") << "the recipient stays";
  EXPECT_TRUE(m_->bChange());
  // No amount is entered before this save, which passes because a corrected return needs none.
  Save();
  // The stored 100.00 is gone: the emptied box is written as an empty text beside the mark.
  EXPECT_EQ(Text("SELECT CORRECTED || '|' || RENTS FROM \"1099MISC\" WHERE PERSID = 2"), "X|");
}

}  // namespace

/*
 * Drives the recipient screen on a stored payee the way a user does, then reads the database to
 * see what Save, Delete or closing left there. A saved change has to reach the payee's row and the
 * copies of his name, address, TIN and account number in his returns, while a refused or failed
 * one has to leave both as they were. Messages are queued before the click that raises them,
 * because the screen shows them while the click is still being handled. Tests that open the screen
 * from an entry screen also check which TIN is handed back to it.
 */
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>
#include <sqlite3.h>

#include "data/dbobj.h"
#include "faultvfs.h"

#include "payees/payeechecks.h"
#include "payees/ui/payeemessages.h"
#include "payees/ui/payeescreen.h"
#include "forms/table/menu.h"
#include "payers/returntables.h"
#include "payeescreen_fixture.h"
#include "work/records.h"
#include "registeredforms.h"

namespace {

// Gives each test one complete payee, Ann O'Neil of payer 1, with rows in the return tables. Her
// last name is stored with a double quote for the apostrophe, so each test that shows or saves it
// also passes through that conversion.
class EditPayeeTest : public PayeeScreenTest {
 protected:
  void SetUp() override {
    PayeeScreenTest::SetUp();
    AddOtherPayerTables();
    AddPerson(1, 1, "223-45-6789", "Ann", "O\"Neil");
    // No WHERE is needed while she is the only person; a payee added later by a test does not get
    // this address or account number.
    Exec("UPDATE PERSON SET ADDRESS1 = '5 Oak St', CITY = 'Dover', STATE = 'DE', ZIP = '19901', ControlID = 'GEN-1'");
    AddRowsEverywhere(1, 1);
    // Starts without account number rows, so that what a test finds in ControlID is what it
    // inserted or what a save wrote.
    Exec("DELETE FROM ControlID");
    // A marker for the W-2c: a save that copied the payee's name there would overwrite it.
    Exec("UPDATE W2C SET EE_LNAME = 'kept'");
  }
};

TEST_F(EditPayeeTest, ASavedEditReachesThePayeeAndItsReturns) {
  frmEmployees &w = OpenEdit(1, 1);
  EXPECT_EQ(w.windowTitle(), "Edit Recipient");
  EXPECT_EQ(w.txtLName->text(), "O'Neil") << "the stored double quote shows as the apostrophe";
  EXPECT_TRUE(w.optSSN->isChecked());
  EXPECT_EQ(w.txtCSZ->text(), "Dover, DE 19901");
  Type(w.txtFName, "Annie");
  // The blanks typed around the street are gone in the payee's row and in the W-2 alike. The city
  // is typed alone, yet the returns hold it joined with state and ZIP, as "Newark, DE 19901".
  Type(w.txtAddress1, "  9 Elm Rd  ");
  Type(w.txtCity, "Newark");
  Click(w.cmdSave);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(navigatorRefreshes, 1);
  // NAMELIST is rebuilt from the TIN and the names at each save that changes them, so it has to
  // show Annie too. The general account number was not touched and stays GEN-1.
  EXPECT_EQ(PersonText("FNAME || '|' || ADDRESS1 || '|' || CITY || '|' || NAMELIST || '|' || ControlID", 1, 1),
            "Annie|9 Elm Rd|Newark|223-45-6789   O\"Neil, Annie|GEN-1");
  EXPECT_EQ(Text("SELECT EE_FNAME || '|' || EE_ADDR1 || '|' || EMP_CITY FROM W2 WHERE COMPFEDID = 1"),
            "Annie|9 Elm Rd|Newark, DE 19901");
  EXPECT_EQ(Text("SELECT R_FNAME || '|' || R_LNAME || '|' || R_CSZ FROM [1099MISC] WHERE COMPFEDID = 1"),
            "Annie|O\"Neil|Newark, DE 19901");
  EXPECT_EQ(Text("SELECT R_FNAME FROM [1099INT] WHERE COMPFEDID = 1"), "Annie");
  EXPECT_EQ(Text("SELECT EE_LNAME FROM W2C WHERE COMPFEDID = 1"), "kept") << "W-2c rows keep what they had";
}

// Save on his screen opened from an entry screen, with nothing changed (or
// a box typed over with what it held): nothing is written, no word of a
// save is said, and the entry screen is not reloaded.
TEST_F(EditPayeeTest, ASaveThatChangesNothingWritesAndSaysNothing) {
  int announced = 0;
  QObject listening;
  // The local object is the context of the connection: it is destroyed before the counter that the
  // lambda holds by reference, so no later signal can reach a counter that is gone.
  QObject::connect(&work::records(), &work::Records::payeeChanged, &listening, [&announced] { ++announced; });
  for (const bool retyped : {false, true}) {
    SCOPED_TRACE(retyped ? "retyped" : "untouched");
    payees_ui::PayeeScreenRequest r;
    r.opener = payees_ui::PayeeScreenOpener::EntryScreen;
    r.companyId = 1;
    r.persId = 1;
    r.tin = QStringLiteral("223-45-6789");
    r.formCode = QStringLiteral("1099MISC");
    r.savedFromEntryScreen = [this](const QString &t, int) { searchedTins << t; };
    frmEmployees &w = Open(r);
    ASSERT_EQ(w.txtFName->text(), "Ann");
    // Types the value the box already holds, so Save has to compare values with the stored ones; a
    // mark that a box was touched is not enough to write.
    if (retyped) Type(w.txtFName, "Ann");
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(announced, 0) << "nothing written";
    EXPECT_TRUE(searchedTins.isEmpty());
  }
}

// A recipient stored without a street (a file of before, an import), whose
// 1099-MISC the e-file refuses for it, is told so by his screen's Save,
// which changes nothing until one is given, however little else changed.
TEST_F(EditPayeeTest, ASaveOfARecipientWithoutAStreetAsksForIt) {
  // Both address lines are emptied, so that the second cannot stand in for the missing street.
  Exec("UPDATE PERSON SET ADDRESS1 = '', ADDRESS2 = ''");
  payees_ui::PayeeScreenRequest r;
  r.opener = payees_ui::PayeeScreenOpener::EntryScreen;
  r.companyId = 1;
  r.persId = 1;
  r.tin = QStringLiteral("223-45-6789");
  r.formCode = QStringLiteral("1099MISC");
  r.savedFromEntryScreen = [this](const QString &t, int) { searchedTins << t; };
  frmEmployees &w = Open(r);
  ASSERT_EQ(w.txtAddress1->text(), "");
  prompts_->message(payees::kMsgAddress);
  Click(w.cmdSave);
  prompts_->verifyDone();
  EXPECT_TRUE(w.isVisible()) << "the screen stays for the street";
  EXPECT_TRUE(w.txtAddress1->hasFocus());
  Type(w.txtAddress1, "5 Oak St");
  prompts_->message("Your changes have been saved");
  Click(w.cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT ADDRESS1 FROM PERSON WHERE PersID = 1"), "5 Oak St");
}

// Every return of his, of every type but the W-2c (which keeps the name it
// corrects), the table-only 1099-H among them, takes the name and address
// the screen saves.
TEST_F(EditPayeeTest, ASavedEditReachesHisReturnOfEveryType) {
  frmEmployees &w = OpenEdit(1, 1);
  Type(w.txtLName, "Berg");
  Type(w.txtAddress1, "9 Elm Rd");
  Click(w.cmdSave);
  ASSERT_FALSE(w.isVisible());
  int reached = 0;
  for (const formtable::Entry &e : formtable::Every()) {
    // Skips the transmittals, which are not a payee's returns, and the entry keyed by PersID. The
    // columns differ by type (the last name is EE_LNAME on the W-2 and R_LNAME on the 1099-MISC),
    // so their names are taken from the form table.
    if (e.transmittal || e.byPersId) continue;
    ++reached;
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 || '|' || %2 FROM %3 WHERE COMPFEDID = 1 AND PERSID = 1")
                       .arg(sql::quoteIdentifier(e.payeePrefix() + QStringLiteral("LNAME")),
                            sql::quoteIdentifier(e.shape.street()), sql::quoteIdentifier(e.code))),
              "Berg|9 Elm Rd")
        << e.code.toStdString();
  }
  // Without this count the loop would also pass if it skipped everything. The one return type left
  // out is the W-2c.
  EXPECT_EQ(reached, registeredforms::kReturnTypes - 1);
}

// A return his Save refuses already (a 1099-MISC without an amount) does
// not hold his save back where the change leaves it refused in the same
// words; it does where the change adds to what it lacks (his first name).
TEST_F(EditPayeeTest, AReturnRefusedAlreadyHoldsTheSaveBackOnlyWhereTheChangeAddsToWhatItLacks) {
  // Leaves the 1099-MISC as the payee's only return, so no other type can add a refusal of its
  // own.
  for (const auto &t : returntables::All())
    if (t.kind != returntables::Kind::Transmittal && t.code != QLatin1String("1099MISC"))
      Exec(QStringLiteral("DELETE FROM %1").arg(returntables::Quoted(t.code)));
  // Fills in the names and addresses but no amount, so the return is refused before the edit for
  // the amount alone.
  Exec("UPDATE [1099MISC] SET R_SSN = '223-45-6789', R_FNAME = 'Ann', R_LNAME = 'O\"Neil', R_ADDR = '5 Oak St', "
       "R_CSZ = 'Dover, DE 19901', P_NAME = 'Payer 1' WHERE COMPFEDID = 1");
  // The order matters: the first case saves Annie, and the second, refused, has to leave that
  // Annie in both tables, which is why the checks at the end are the same for both. The second
  // message names the missing name only, not the amount that was lacking already.
  const struct {
    const char *typed;
    bool saved;
  } cases[] = {{"Annie", true}, {"", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    frmEmployees &w = OpenEdit(1, 1);
    Type(w.txtFName, QString::fromLatin1(c.typed));
    if (!c.saved)
      prompts_->message(QStringLiteral("The 1099-MISC would be refused:\r\n- Recipient name is required."));
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_EQ(w.isVisible(), !c.saved);
    EXPECT_EQ(Text("SELECT R_FNAME FROM [1099MISC] WHERE COMPFEDID = 1"), "Annie");
    EXPECT_EQ(PersonText("FNAME", 1, 1), "Annie");
  }
}

// A city stored longer than the box takes when typed (the column holds 30)
// shows whole, and a save keeps it; a new recipient's box takes 29 again.
TEST_F(EditPayeeTest, AStoredCityPastTheBoxShowsWholeAndIsKept) {
  const QString city = QStringLiteral("Rancho Santa Margarita Heights");
  ASSERT_EQ(city.size(), 30);
  // Written straight to the database, since the box takes 29 characters when typed and this city
  // has 30. If the limit also cut loaded text, the last letter would be lost at the next save.
  Exec(QStringLiteral("UPDATE PERSON SET CITY = ?"), {city});
  frmEmployees &w = OpenEdit(1, 1);
  EXPECT_EQ(w.txtCity->text(), city);
  // Another box is changed because a save without a change writes nothing and would prove nothing
  // about the city.
  Type(w.txtFName, "Annie");
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("FNAME || '|' || CITY", 1, 1), QStringLiteral("Annie|") + city);
  frmEmployees &again = OpenEdit(1, 1);
  // Clearing the boxes for a new recipient has to bring back the limit that showing the long city
  // had lifted.
  again.ClearPayeeBoxes();
  EXPECT_EQ(again.txtCity->maxLength(), 29);
}

// A recipient stored without his street (an import takes one) shows his
// city, state and ZIP as stored, opened for editing and from an entry
// screen; the street typed and saved, the returns get the whole city line.
TEST_F(EditPayeeTest, ARecipientStoredWithoutAStreetShowsHisCityStateAndZip) {
  Exec("UPDATE PERSON SET ADDRESS1 = ''");
  // The entry screen pass comes first because it only looks; the edit pass saves a street and so
  // ends the state under test.
  for (const bool fromEntry : {true, false}) {
    SCOPED_TRACE(fromEntry ? "from the 1099-MISC" : "edit");
    frmEmployees &w = fromEntry ? OpenFromEntryScreen(1, QStringLiteral("223-45-6789"), QStringLiteral("1099MISC"))
                                : OpenEdit(1, 1);
    EXPECT_EQ(w.txtCity->text(), "Dover");
    EXPECT_EQ(w.cboState->currentText(), "DE");
    EXPECT_EQ(w.txtZip->text(), "19901");
    if (fromEntry) continue;
    Type(w.txtAddress1, "5 Oak St");
    Click(w.cmdSave);
    EXPECT_EQ(PersonText("ADDRESS1 || '|' || CITY || '|' || STATE || '|' || ZIP", 1, 1), "5 Oak St|Dover|DE|19901");
    EXPECT_EQ(Text("SELECT R_CSZ FROM [1099MISC] WHERE COMPFEDID = 1"), "Dover, DE 19901");
  }
}

// A TIN retyped in the other form is judged in that form: a borrower, who
// has an SSN, is not given an EIN on his 1098-E.
TEST_F(EditPayeeTest, ATinRetypedAsAnEinIsJudgedAsOne) {
  for (const auto &t : returntables::All())
    if (t.kind != returntables::Kind::Transmittal && t.code != QLatin1String("1098E"))
      Exec(QStringLiteral("DELETE FROM %1").arg(returntables::Quoted(t.code)));
  // A 1098-E with nothing else to refuse, interest included, so that the kind of TIN alone
  // decides.
  Exec("UPDATE [1098E] SET R_SSN = '223-45-6789', R_FNAME = 'Ann', R_LNAME = 'O\"Neil', R_ADDR = '5 Oak St', "
       "R_CSZ = 'Dover, DE 19901', P_NAME = 'Payer 1', INTEREST = '100.00' WHERE COMPFEDID = 1");
  frmEmployees &w = OpenEdit(1, 1);
  // The nine digits stay the same and only their grouping changes, from 223-45-6789 to 22-3456789.
  // Comparing digits alone would miss that the borrower now has an EIN.
  Click(w.optEIN);
  Type(w.txtSSN, "223456789");
  Focus(w.txtFName);
  ASSERT_EQ(w.txtSSN->text(), "22-3456789");
  prompts_->message(QStringLiteral("The 1098-E would be refused:\r\nPlease check borrower's SSN."));
  Click(w.cmdSave);
  prompts_->verifyDone();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(PersonText("SSN", 1, 1), "223-45-6789");
  EXPECT_EQ(Text("SELECT R_SSN FROM [1098E] WHERE COMPFEDID = 1"), "223-45-6789");
}

TEST_F(EditPayeeTest, ARetypedTinIsSavedOverTheOldOne) {
  frmEmployees &w = OpenEdit(1, 1);
  Type(w.txtSSN, "111223333");
  // Leaving the box gives the TIN its hyphens.
  Focus(w.txtFName);
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("SSN || '|' || CHKSSN", 1, 1), "111-22-3333|-1");
  EXPECT_EQ(Text("SELECT R_SSN FROM [1099MISC] WHERE COMPFEDID = 1"), "111-22-3333");
}

TEST_F(EditPayeeTest, AFailedCopyIntoTheReturnsIsShownAndNothingIsKept) {
  // Makes the write to one return table fail, so the save breaks off partway. The payee's row and
  // the other returns must then be taken back with it, and the navigator must not refresh.
  MakeFail("1099INT");
  frmEmployees &w = OpenEdit(1, 1);
  Type(w.txtFName, "Annie");
  prompts_->message(payees::kMsgSaveFailed);
  Click(w.cmdSave);
  EXPECT_TRUE(w.isVisible()) << "the screen stays with the input";
  EXPECT_EQ(navigatorRefreshes, 0);
  EXPECT_EQ(PersonText("FNAME", 1, 1), "Ann");
  // WHERE 0 matches no row, so the right side is what Text gives when there is nothing to read.
  // The W-2's first name has to equal that still, and not be Annie.
  EXPECT_EQ(Text("SELECT EE_FNAME FROM W2 WHERE COMPFEDID = 1"), Text("SELECT EE_FNAME FROM W2 WHERE 0"));
}

// A save the full disk did not take says so, in one message, and what was
// kept, never that it was done: the recipient and his returns stay as saved
// before.
TEST_F(EditPayeeTest, ASaveOnAFullDiskSaysSoAndKeepsTheSavedRecipient) {
  // SQLite picks its file system when a database is opened, so the database is closed and opened
  // again for the failing one to take effect.
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  const QString inReturn = Text("SELECT R_FNAME FROM [1099MISC] WHERE COMPFEDID = 1");
  frmEmployees &w = OpenEdit(1, 1);
  Type(w.txtFName, "Annie");
  {
    // Writes fail as on a full disk while this object lives. The block ends before the checks, so
    // they read the database under normal conditions.
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message("The recipient could not be saved: the disk is full. Nothing was changed; what was saved before is "
                      "kept.");
    Click(w.cmdSave);
  }
  prompts_->verifyDone();
  EXPECT_TRUE(w.isVisible()) << "the screen stays with the input";
  EXPECT_EQ(PersonText("FNAME", 1, 1), "Ann");
  EXPECT_EQ(Text("SELECT R_FNAME FROM [1099MISC] WHERE COMPFEDID = 1"), inReturn);
}

TEST_F(EditPayeeTest, TheEditChecksRefuseWithTheirMessages) {
  AddPerson(1, 2, "987-65-4321", "Bob", "Ray");
  struct Case {
    // A pointer to the screen's member and not to a box, since each case opens its own screen;
    // w.*c.box then finds the box on that one.
    QLineEdit *frmEmployees::*box;
    const char *typed;
    const char *message;
  };
  // The phone number has nine digits of ten and the TIN eight of nine, so each is one digit short.
  // The other two cases empty a box that has to be filled.
  const Case cases[] = {
      {&frmEmployees::txtPhone, "555123456", "Please enter a valid telephone number."},
      {&frmEmployees::txtSSN, "98765432", "Please enter correct TIN for this recipient/payee."},
      {&frmEmployees::txtCity, "", "Please complete recipient/payee's city."},
      {&frmEmployees::txtLName, "", "Please enter Full Name for this recipient/payee."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    frmEmployees &w = OpenEdit(1, 1);
    Type(w.*c.box, c.typed);
    prompts_->message(c.message);
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_TRUE(w.isVisible());
  }
  // Another payee of the payer with the same TIN and names.
  frmEmployees &w = OpenEdit(1, 2);
  Type(w.txtSSN, "223456789");
  // Names are compared without regard to case, and O'Neil has to match the stored O"Neil, so this
  // is payee 1 again. The address is typed as well, so that the duplicate is the one thing left to
  // refuse.
  Type(w.txtFName, "ann");
  Type(w.txtLName, "O'Neil");
  Type(w.txtAddress1, "1 Elm");
  Type(w.txtCity, "Dover");
  Type(w.cboState, "DE");
  Type(w.txtZip, "19901");
  prompts_->message(payees::kMsgDuplicatePayee);
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("SSN", 1, 2), "987-65-4321");
}

TEST_F(EditPayeeTest, DeleteTakesThePayeeWithItsReturnsAndAccountNumbersAfterTheQuestion) {
  Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 1, '1', 'W2', 'X')");
  // The same TIN and the same payee number under payer 2: a delete that left the payer out of its
  // condition would take this payee and his W-2 too.
  AddPerson(2, 1, "223-45-6789", "Ann", "Lee");
  AddRowsEverywhere(2, 1);
  {
    frmEmployees &w = OpenEdit(1, 1);
    prompts_->message("Are you sure to delete this recipient?", prompt::Cancel);
    Click(w.cmdDelete);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(prompts_->seen().back().style, prompt::OKCancel | prompt::Question);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), 1);
  }
  frmEmployees &w = OpenEdit(1, 1);
  prompts_->message("This action will also delete ALL tax forms for this recipient.", prompt::OK);
  Click(w.cmdDelete);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(navigatorRefreshes, 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ControlID WHERE CompanyID = 1"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1") + Count("SELECT COUNT(*) FROM [1099MISC] WHERE "
                                                                         "COMPFEDID = 1") +
                Count("SELECT COUNT(*) FROM [5498MSA] WHERE COMPFEDID = 1"),
            0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 2"), 1) << "the other payer's payee stays";
}

TEST_F(EditPayeeTest, AccountNumbersRoundTripThroughTheScreen) {
  Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, ACCT_NO) VALUES (1, 1, '2', 'B-200')");
  Exec("UPDATE [1099MISC] SET ACCT_NO = 'A-100' WHERE ID_CLIENT = '1'");
  // Returns 1 and 2 have both a 1099-MISC row and a listed number, while return 10 has the listed
  // number only. The blocks below build on each other, each opening the screen on what the one
  // before it saved.
  Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 1, '1', '1099MISC', "
       "'A-100'), (1, 1, '2', '1099MISC', 'B-200'), (1, 1, '10', '1099MISC', 'C-10')");
  {
    frmEmployees &w = OpenEdit(1, 1);
    EXPECT_EQ(w.cboTaxForm->count(), registeredforms::kReturnTypes - 3 + 1)
        << "the blank choice and every return type but the W-2c, the W-2G and the 1099-H";
    EXPECT_EQ(w.cboControlID->currentText(), "GEN-1") << "with no return type: the general number";
    EXPECT_GE(w.cboControlID->lineEdit()->width(),
              w.cboControlID->fontMetrics().horizontalAdvance(QStringLiteral("ACCT-0000-0000-0000")))
        << "a long account number shows whole";
    Choose(w.cboTaxForm, "1099MISC");
    ASSERT_EQ(w.cboControlID->count(), 3);
    EXPECT_EQ(w.cboControlID->itemText(1), "C-10") << "return numbers are text: 10 before 2";
    EXPECT_EQ(w.cboControlID->currentText(), "A-100");
    EXPECT_EQ(w.txtClientID->text(), "1");
    // Choosing a listed number also chooses its return, so the text typed over it next replaces
    // the number of return 2 and leaves that of return 1. The apostrophe in it is stored as a
    // double quote, as in names.
    Choose(w.cboControlID, "B-200");
    EXPECT_EQ(w.txtClientID->text(), "2");
    Type(w.cboControlID, "B-300's");
    Click(w.cmdSave);
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(Text("SELECT AccountNumber FROM ControlID WHERE ClientID = '2'"), "B-300\"s");
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '2'"), "B-300\"s");
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"), "A-100");
  EXPECT_EQ(PersonText("ControlID", 1, 1), "GEN-1") << "a number for a return type leaves the general one";
  {
    // The 1099-SA is listed as 1099SA and kept as 1099MSA; a type without
    // numbers stores a typed one under return 1.
    frmEmployees &w = OpenEdit(1, 1);
    Choose(w.cboTaxForm, "1099SA");
    EXPECT_EQ(w.cboControlID->count(), 0);
    EXPECT_TRUE(w.txtClientID->text().isEmpty());
    Type(w.cboControlID, "777");
    Click(w.cmdSave);
  }
  EXPECT_EQ(Text("SELECT ClientID || '|' || AccountNumber FROM ControlID WHERE TaxForm = '1099MSA'"), "1|777");
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MSA] WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"), "777");
  {
    // Emptying a listed number deletes its row and empties the return's.
    frmEmployees &w = OpenEdit(1, 1);
    Choose(w.cboTaxForm, "1099MISC");
    // The type opens on the number of return 1, so that is the one emptied; B-300 of return 2 is
    // not touched.
    Type(w.cboControlID, "");
    Click(w.cmdSave);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ControlID WHERE TaxForm = '1099MISC' AND ClientID = '1'"), 0);
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"), "");
  {
    // The general number changes only with no return type chosen; returns
    // without a number of their own take it.
    frmEmployees &w = OpenEdit(1, 1);
    Type(w.cboControlID, "GEN-2");
    Click(w.cmdSave);
  }
  EXPECT_EQ(PersonText("ControlID", 1, 1), "GEN-2");
  // Return 1 lost its own number in the block above and so takes the new general one; return 2
  // still has its own and keeps it.
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"), "GEN-2");
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '2'"), "B-300\"s");
}

TEST_F(EditPayeeTest, SaveAndAddAnotherOnAnEditTurnsTheScreenToANewPayee) {
  frmEmployees &w = OpenEdit(1, 1);
  Type(w.txtFName, "Annie");
  Click(w.cmdNew);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.chkNewRec->isChecked());
  // The mark for unsaved changes has to be cleared with the boxes, for the new payee has none yet.
  EXPECT_FALSE(w.chkChgMade->isChecked());
  EXPECT_TRUE(w.txtSSN->text().isEmpty());
  EXPECT_EQ(w.NextPayeeNumber(), 2);
  EXPECT_EQ(PersonText("FNAME", 1, 1), "Annie");
  TypeUsPayee(w, "987654321", "Bob", "Ray");
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("FNAME", 1, 2), "Bob");
  // One refresh for the edit saved by the first button and one for the payee added by the second.
  EXPECT_EQ(navigatorRefreshes, 2);
}

TEST_F(EditPayeeTest, ClosingAsksOnlyAboutUnsavedChanges) {
  {
    frmEmployees &w = OpenEdit(1, 1);
    w.close();
    EXPECT_FALSE(w.isVisible()) << "nothing changed: no question";
  }
  {
    frmEmployees &w = OpenEdit(1, 1);
    Type(w.txtFName, "Annie");
    prompts_->message(payees_ui::kMsgUnsaved, prompt::Yes);
    w.close();
    EXPECT_TRUE(w.isVisible()) << "Yes stays to save";
    EXPECT_EQ(prompts_->seen().back().style, prompt::YesNo | prompt::Question);
    // The same screen is closed twice: Yes kept it open with its change still unsaved, so the
    // question comes again, and No now drops the change.
    prompts_->message(payees_ui::kMsgUnsaved, prompt::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
  }
  {
    frmEmployees &w = OpenEdit(1, 1);
    Type(w.txtFName, "Annie");
    Click(w.cmdClose);
    EXPECT_FALSE(w.isVisible()) << "Cancel never asks";
  }
  EXPECT_EQ(PersonText("FNAME", 1, 1), "Ann");
}

TEST_F(EditPayeeTest, FromTheW2ScreenTheEmployeeRulesApplyAndTheSelectionWindowFollows) {
  frmEmployees &w = OpenFromEntryScreen(1, "223-45-6789", "W2");
  EXPECT_FALSE(w.cmdDelete->isEnabled()) << "no delete from an entry screen";
  EXPECT_FALSE(w.cmdNew->isEnabled());
  Type(w.txtLName, "Smith & Sons");
  EXPECT_EQ(w.txtLName->text(), "Smith  Sons") << "the W-2 screen drops the ampersand as it is typed";
  Type(w.txtLName, "O'Neil-Smith, Jr.");
  Click(w.optEIN);
  prompts_->message("Employee's SSN is required.");
  Click(w.cmdSave);
  // The TIN is put right first, because its check comes before the name check and would hide it.
  Click(w.optSSN);
  // setText does not send the signal that typing does, so the exclamation mark gets into the box
  // and the check made by Save is reached.
  w.txtFName->setText("Ann!");
  prompts_->message("Invalid Employee Name.\r\n\r\nEmployee Name may only contain A-Z, numbers 0-9, ");
  Click(w.cmdSave);
  EXPECT_EQ(QApplication::focusWidget(), w.txtFName);
  Type(w.txtFName, "Ann");
  prompts_->message("Your changes have been saved and all recipient information will now be updated");
  Click(w.cmdSave);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(searchedTins, QStringList{"223-45-6789"});
  EXPECT_EQ(PersonText("LNAME", 1, 1), "O\"Neil-Smith, Jr.");
}

TEST_F(EditPayeeTest, ScreensForIndividualsRefuseAppliedFor) {
  Exec("UPDATE PERSON SET SSN = 'APPLIED FOR'");
  frmEmployees &w = OpenFromEntryScreen(1, "APPLIED FOR", "1098E");
  EXPECT_TRUE(w.optEIN->isChecked());
  prompts_->message("Recipient's SSN is required.");
  Click(w.cmdSave);
  EXPECT_TRUE(w.isVisible());
  frmEmployees &v = OpenFromEntryScreen(1, "APPLIED FOR", "1099MISC");
  // Something has to change here, since an unchanged payee is not saved and no message would come.
  Type(v.txtFName, "Annie");
  prompts_->message("Your changes have been saved");
  Click(v.cmdSave);
  EXPECT_FALSE(v.isVisible()) << "other return types take APPLIED FOR";
}

TEST_F(EditPayeeTest, ARecipientOfLastYearsPoolIsAddedWhenSaved) {
  // The TIN belongs to no payee of payer 1, so the screen takes the recipient from this table
  // instead.
  Exec("INSERT INTO RecipientTemp (SSN, FirstName, LastName, NameLine2, Address1, City, State, Zip, PersID, TempID) "
       "VALUES ('555-66-7777', 'Cy', 'D\"Arcy', '', '2 Pine', 'Erie', 'PA', '16501', 0, 7)");
  frmEmployees &w = OpenFromEntryScreen(1, "555-66-7777", "1099MISC");
  EXPECT_TRUE(w.ShowsPoolRecipient());
  EXPECT_EQ(w.txtLName->text(), "D'Arcy");
  EXPECT_FALSE(w.cboCountry->isEnabled()) << "a pool recipient has a US address";
  prompts_->message("Your changes have been saved");
  // Saved without any edit, unlike a stored payee, because he has no row in PERSON yet. He gets
  // number 2, the next after Ann's.
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("SSN || '|' || LNAME || '|' || CITY", 1, 2), "555-66-7777|D\"Arcy|Erie");
  EXPECT_EQ(searchedTins, QStringList{"555-66-7777"});
}

TEST_F(EditPayeeTest, ShowPayeeScreenIsModalAndReturnsWhenClosed) {
  bool seen = false;
  // Queued before the screen opens, since OpenPayeeScreen does not return while it is shown. The
  // timer fires inside the screen's own event loop, and the click on Cancel there ends that loop
  // and lets the call return.
  QTimer::singleShot(0, [&] {
    auto *w = qobject_cast<frmEmployees *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    seen = true;
    EXPECT_EQ(w->txtFName->text(), "Ann");
    w->cmdClose->click();
  });
  payees_ui::OpenPayeeScreen(1, 1);
  EXPECT_TRUE(seen);
}

}  // namespace

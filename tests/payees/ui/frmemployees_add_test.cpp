#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <string_view>

#include "data/richconst.h"
#include "data/statements.h"
#include "payees/payeechecks.h"
#include "payees/ui/payeemessages.h"
#include "payeescreen_fixture.h"
#include "pastedtins.h"

using payees_ui::PayeeScreenRequest;

namespace {

const char *const kTinRefused = richconst::kTinRefused;

class AddPayeeTest : public PayeeScreenTest {
 protected:
  // A new recipient of payer 1 typed on Ann Lee's TIN under the first name
  // `first`: told `told` as he is saved, and kept, `onTin` recipients then
  // holding the TIN.
  void SaveKeptOnAnnsTin(const char *first, const QString &told, qint64 onTin) {
    frmEmployees &w = OpenNew(1);
    TypeUsPayee(w, "223456789", QLatin1String(first), "Lee");
    prompts_->message(told);
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = '223-45-6789'"), onTin);
  }
};

TEST_F(AddPayeeTest, ATypedPayeeIsSavedAsFormattedAndTheNavigatorRefreshes) {
  frmEmployees &w = OpenNew(1);
  EXPECT_EQ(w.windowTitle(), "Add Recipient");
  EXPECT_FALSE(w.cmdSave->isEnabled()) << "a blank screen has nothing to save yet";
  TypeUsPayee(w, "223456789", "Ann", "O'Neil");
  Type(w.txtMI, "b7.");
  Type(w.txtPhone, "5551234567");
  Type(w.txtName2, "Ann's \"Best\" Shop");
  Type(w.txtAddress2, "Apt \"B\", King's Ct");
  EXPECT_EQ(w.txtSSN->text(), "223-45-6789") << "leaving the TIN box shapes it";
  EXPECT_EQ(w.txtMI->text(), "B");
  EXPECT_EQ(w.cboState->currentText(), "DE");
  EXPECT_EQ(w.txtZip->text(), "19901") << "the trailing dash goes when the box is left";
  EXPECT_EQ(w.txtPhone->text(), "(555) 123-4567");
  ASSERT_TRUE(w.cmdSave->isEnabled());

  Click(w.cmdSave);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(navigatorRefreshes, 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), 1);
  EXPECT_EQ(PersonText("SSN || '|' || LNAME || '|' || MNAME || '|' || NAME2 || '|' || STATE || '|' || ZIP || '|' || "
                       "PHONE || '|' || Comp_ID || '|' || CHKSSN",
                       1, 1),
            "223-45-6789|O\"Neil|B|Ann\"s \"Best\" Shop|DE|19901|(555) 123-4567|12-3456781|-1");
  EXPECT_EQ(PersonText("NAMELIST", 1, 1), "223-45-6789   O\"Neil, Ann B Ann\"s \"Best\" Shop");
  EXPECT_EQ(PersonText("ADDRESS2", 1, 1), "Apt \"B\", King\"s Ct");
  // Stored text holds an apostrophe as a double quote, so a typed double
  // quote comes back as an apostrophe.
  frmEmployees &again = OpenEdit(1, 1);
  EXPECT_EQ(again.txtLName->text(), "O'Neil");
  EXPECT_EQ(again.txtAddress2->text(), "Apt 'B', King's Ct");
}

// The account number stands right of the Tax Form: one typed first is not
// wiped by the form chosen after it, and is saved for that form.
TEST_F(AddPayeeTest, AnAccountNumberTypedBeforeTheFormStays) {
  frmEmployees &w = OpenNew(1);
  TypeUsPayee(w, "234567890", "Ann", "Lee");
  Type(w.cboControlID, "ACCT-9");
  Choose(w.cboTaxForm, "1099MISC");
  EXPECT_EQ(w.cboControlID->currentText(), "ACCT-9");
  Choose(w.cboTaxForm, "1099INT");
  EXPECT_EQ(w.cboControlID->currentText(), "ACCT-9") << "another form chosen keeps it too";
  Click(w.cmdSave);
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT COUNT(*) FROM ControlID WHERE CompanyID = 1 AND AccountNumber = 'ACCT-9'").toInt(), 1);
}

// An account number longer than the forms of the type chosen carry is said
// in the screen's note and as its tip, not refused; the payee's own number (no type) by
// the fewest any form carries, the W-2's box d.
TEST_F(AddPayeeTest, AnAccountNumberLongerThanItsFormsCarryIsSaid) {
  frmEmployees &w = OpenNew(1);
  TypeUsPayee(w, "234567890", "Ann", "Lee");
  const QString w2Note =
      "The account number is longer than the 7 characters the W-2's e-file record takes: the W-2 keeps it whole, and "
      "its e-file names it until it is shortened.";
  const struct {
    const char *type, *number;
    QString note;
  } cases[] = {
      {"", "EMP-100", {}},
      {"", "EMP-1001", w2Note},
      {"W2", "EMP-1001", w2Note},
      {"1099MISC", "EMP-1001", {}},
      {"1099MISC", "ACCOUNT-123456789-123",
       "The account number is longer than the 20 characters the 1099-MISC's e-file record takes: the 1099-MISC keeps "
       "it whole, and its e-file names it until it is shortened."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.number);
    Choose(w.cboTaxForm, c.type);
    Type(w.cboControlID, c.number);
    EXPECT_EQ(w.lblEfileNote->isVisible(), !c.note.isEmpty());
    EXPECT_EQ(w.lblEfileNote->text(), c.note);
    EXPECT_EQ(w.cboControlID->lineEdit()->toolTip(), c.note);
  }
  // Said, not refused: the whole number is saved for the type.
  Click(w.cmdSave);
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT AccountNumber FROM ControlID WHERE CompanyID = 1").toString(),
            "ACCOUNT-123456789-123");
}

TEST_F(AddPayeeTest, TheFormattedBoxesTakeOnlyTheirCharacters) {
  frmEmployees &w = OpenNew(1);
  Type(w.txtPhone, "(555) abc 123-45678");
  EXPECT_EQ(w.txtPhone->text(), "(555) 123-4567") << "letters dropped, digits beyond ten dropped";
  EXPECT_EQ(w.txtPhone->cursorPosition(), 14);
  w.txtPhone->selectAll();
  QTest::keyClicks(w.txtPhone, "8");
  EXPECT_EQ(w.txtPhone->text(), "(8") << "a digit typed over the whole text replaces it";
  Type(w.txtZip, "1234x56789");
  EXPECT_EQ(w.txtZip->text(), "12345-6789");
  Type(w.txtSuffix, "jr.2x");
  EXPECT_EQ(w.txtSuffix->text(), "JRX");
  Type(w.txtFName, "Jo#hn (Jr)");
  EXPECT_EQ(w.txtFName->text(), "John Jr") << "the payers and recipients screen drops the general set";
  Type(w.txtLName, QString(60, QLatin1Char('x')));
  EXPECT_EQ(w.txtLName->text().size(), 40) << "a long name stops at the box's length";
}

TEST_F(AddPayeeTest, BadTinsAreRefusedWithTheirMessageAndNothingIsWritten) {
  struct Case {
    const char *typed;
    bool ein;
    const char *shown;    // after leaving the box
    const char *message;  // on leaving the box or on Save; empty: saved
  };
  const Case cases[] = {
      {"12345", false, "123-45-", "Please enter correct SSN (or Fed. ID)."},
      {"2234567890123", false, "223-45-6789", ""},
      {"12-34", true, "12-34", "Please enter correct SSN (or Fed. ID)."},
      // An SSN a digit short is as long as an EIN: it is told as too short,
      // never refused as an EIN of a wrong prefix.
      {"49988776", false, "499-88-776", "Please enter correct SSN (or Fed. ID)."},
      {"00-0000000", true, "00-0000000", "Please enter a valid EIN."},
      {"07-1234567", true, "07-1234567", "Please enter a valid EIN."},
      {"applied for", false, "APPLIED FOR", ""},
      // A typo is refused at the box and at Save, never turned into "APPLIED FOR".
      {"400-33-10O9", false, "400-33-10O9", kTinRefused},
      {"ABC-DE-FGHI", true, "ABC-DE-FGHI", kTinRefused},
      {"000000000", false, "000-00-0000", "Please enter a valid SSN."},
      {"666123456", false, "666-12-3456", "Please enter a valid SSN."},
      {"12-3456789", true, "12-3456789", ""},
      // Every form of a TIN the imports and the roll-over read is that TIN,
      // an invisible format character pasted inside it too.
      {"611-55\xEF\xBB\xBF" "0550", false, "611-55-0550", ""},
      {"611 55 0530", false, "611-55-0530", ""},
      {"611-550520", false, "611-55-0520", ""},
      {"47-70\xE2\x80\x8B" "00001", true, "47-7000001", ""},
  };
  int saved = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    frmEmployees &w = OpenNew(1);
    if (c.ein) Click(w.optEIN);
    const QString message = QString::fromLatin1(c.message);
    const bool onLeaving =
        message.contains("valid EIN") || message.contains("valid SSN") || message == kTinRefused;
    if (onLeaving) prompts_->message(message);
    const QString typed = QString::fromUtf8(c.typed);
    if (std::any_of(typed.begin(), typed.end(), [](QChar ch) { return ch.unicode() > 127; })) {
      // Pasted, as a TIN copied from another program comes.
      Focus(w.txtSSN);
      w.txtSSN->selectAll();
      QGuiApplication::clipboard()->setText(typed);
      w.txtSSN->paste();
    } else {
      Type(w.txtSSN, c.typed);
    }
    Type(w.txtFName, "Ann");
    EXPECT_EQ(w.txtSSN->text(), c.shown);
    EXPECT_EQ(w.optEIN->isChecked(), c.ein || QString(c.shown) == "APPLIED FOR");
    Type(w.txtLName, "Lee");
    Type(w.txtAddress1, "5 Oak St");
    Type(w.txtCity, "Dover");
    Type(w.cboState, "DE");
    Type(w.txtZip, "19901");
    if (onLeaving) prompts_->message(message);
    else if (!message.isEmpty()) prompts_->message(message);
    Click(w.cmdSave);
    prompts_->verifyDone();
    if (message.isEmpty()) {
      ++saved;
      EXPECT_FALSE(w.isVisible());
    } else {
      EXPECT_TRUE(w.isVisible()) << "the screen stays with the input";
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), saved);
  }
}

// A TIN pasted from a workbook or a mail in any form the TIN rule reads
// (invisible characters, blanks around or between its groups) is that TIN
// in the box and in the file, never cut to the box's length; blanks typed
// before it take no room either.
TEST_F(AddPayeeTest, ATinPastedOrTypedInAnyFormOfTheRuleIsSavedWhole) {
  using pastedtins::G;
  const auto saveAs = [&](frmEmployees &w, const QString &tin) {
    Type(w.txtFName, "Ann");  // the TIN box is left
    EXPECT_EQ(w.txtSSN->text(), tin);
    Type(w.txtLName, "Lee");
    Type(w.txtAddress1, "5 Oak St");
    Type(w.txtCity, "Dover");
    Type(w.cboState, "DE");
    Type(w.txtZip, "19901");
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Text("SELECT SSN FROM PERSON", {}), tin);
  };
  for (const auto &t : pastedtins::kPasted) {
    SCOPED_TRACE(t.pasted);
    Exec("DELETE FROM PERSON");
    frmEmployees &w = OpenNew(1);
    if (t.groups == G::Ein) Click(w.optEIN);
    pastedtins::PasteInto(w.txtSSN, t.pasted);
    const QString digits = QLatin1String(t.digits);
    saveAs(w, t.groups == G::Ein ? richconst::FormatEIN(digits) : richconst::FormatSSN(digits));
  }
  for (const char *typed : {"  611-55-0131", "  611 55 0132"}) {
    SCOPED_TRACE(typed);
    Exec("DELETE FROM PERSON");
    frmEmployees &w = OpenNew(1);
    Type(w.txtSSN, typed);
    saveAs(w, QStringLiteral("611-55-013") + QLatin1Char(typed[12]));
  }
}

// A recipient whose TIN an older release stored with the digits alone or
// with blanks for the hyphens holds his TIN to the screen's checks as one
// stored as the screen writes it: the same names are refused, other names
// told and kept.
TEST_F(AddPayeeTest, ATinStoredInAnotherFormIsTheSameTinToTheDuplicateChecks) {
  for (const char *stored : {"223456789", "223 45 6789"}) {
    SCOPED_TRACE(stored);
    Exec("DELETE FROM PERSON");
    AddPerson(1, 1, "223-45-6789", "Ann", "Lee");
    reopenAfter({QStringLiteral("UPDATE PERSON SET SSN = '%1'").arg(QLatin1String(stored))});
    if (HasFatalFailure()) return;
    {
      frmEmployees &w = OpenNew(1);
      TypeUsPayee(w, "223456789", "ANN", "lee");
      prompts_->message(payees::kMsgDuplicatePayee);
      Click(w.cmdSave);
      prompts_->verifyDone();
      EXPECT_TRUE(w.isVisible());
    }
    SaveKeptOnAnnsTin("Bea",
                      QStringLiteral("Another recipient of this payer has the TIN 223-45-6789.  Both recipients "
                                     "are kept"),
                      2);
  }
}

TEST_F(AddPayeeTest, ASecondPayeeWithTheSameTinAndNamesIsRefusedUnderOnePayerOnly) {
  AddPerson(1, 1, "223-45-6789", "Ann", "Lee");
  AddPerson(2, 1, "987-65-4321", "Bob", "Ray");
  {
    frmEmployees &w = OpenNew(1);
    TypeUsPayee(w, "223456789", "ANN", "lee");
    prompts_->message(payees::kMsgDuplicatePayee);
    Click(w.cmdSave);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.txtSSN);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), 1);
  }
  {
    // The same TIN under other names is kept, and the user told so as it is saved.
    SaveKeptOnAnnsTin("Bea",
                      QStringLiteral("Another recipient of this payer has the TIN 223-45-6789.  Both recipients "
                                     "are kept"),
                      2);
    // A third on the TIN is told how many there are.
    SaveKeptOnAnnsTin("Cy",
                      QStringLiteral("2 other recipients of this payer have the TIN 223-45-6789.  All 3 recipients "
                                     "are kept"),
                      3);
    Exec("DELETE FROM PERSON WHERE FNAME IN ('Bea', 'Cy')");
  }
  {
    // The same TIN under another payer: the names and address are taken
    // from that payee when the TIN box is left, and the payee is added.
    frmEmployees &w = OpenNew(2);
    Type(w.txtSSN, "223456789");
    Type(w.txtPhone, "");
    EXPECT_EQ(w.txtFName->text(), "Ann");
    EXPECT_EQ(w.txtLName->text(), "Lee");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    Type(w.txtAddress1, "5 Oak St");
    Type(w.txtCity, "Dover");
    Type(w.cboState, "DE");
    Type(w.txtZip, "19901");
    Click(w.cmdSave);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(PersonText("SSN", 2, 2), "223-45-6789") << "next number of payer 2";
  }
  {
    // A duplicate check that cannot run refuses instead of saving.
    frmEmployees &w = OpenNew(1);
    TypeUsPayee(w, "111223333", "Cy", "Doe");
    Exec("ALTER TABLE PERSON RENAME TO PersonAway");
    prompts_->message(payees::kMsgSaveFailed);
    Click(w.cmdSave);
    Exec("ALTER TABLE PersonAway RENAME TO PERSON");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = '111-22-3333'"), 0);
  }
}

TEST_F(AddPayeeTest, TheNameAndAddressChecksComeInTheirOrder) {
  struct Case {
    const char *ssn, *first, *last, *name2, *address, *city, *state, *zip, *phone;
    const char *message;
  };
  const Case cases[] = {
      {"", "Ann", "Lee", "", "5 Oak", "Dover", "DE", "19901", "", "Please enter SSN for this recipient/payee."},
      {"", "", "", "", "5 Oak", "Dover", "DE", "19901", "", "Please enter correct SSN (or Fed. ID)."},
      {"223456789", "Ann", "", "", "5 Oak", "Dover", "DE", "19901", "",
       "Please enter Full Name for this recipient/payee."},
      {"223456789", "Ann", "Lee", "", "5 Oak", "Dover", "DE", "19901", "55512",
       "Please complete recipient/payee's telephone number."},
      {"223456789", "Ann", "Lee", "", "", "Dover", "DE", "19901", "", "Please complete recipient/payee's address."},
      {"223456789", "Ann", "Lee", "", "5 Oak", "", "DE", "19901", "", "Please complete recipient/payee's city."},
      {"223456789", "Ann", "Lee", "", "5 Oak", "Dover", "", "19901", "",
       "Please complete recipient/payee's state and ZIP code."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    frmEmployees &w = OpenNew(1);
    Type(w.txtSSN, c.ssn);
    Type(w.txtFName, c.first);
    Type(w.txtLName, c.last);
    Type(w.txtName2, c.name2);
    Type(w.txtAddress1, c.address);
    Type(w.txtCity, c.city);
    Type(w.cboState, c.state);
    Type(w.txtZip, c.zip);
    Type(w.txtPhone, c.phone);
    prompts_->message(c.message);
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_TRUE(w.isVisible());
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 0);
}

TEST_F(AddPayeeTest, CanadianAndForeignAddressesKeepOnlyTheirOwnBoxes) {
  {
    frmEmployees &w = OpenNew(1);
    Type(w.txtSSN, "223456789");
    Type(w.txtFName, "Ann");
    Type(w.txtLName, "Lee");
    Type(w.txtAddress1, "1 King St");
    Type(w.txtCity, "Toronto");
    Type(w.txtZip, "99999");  // typed before the country changes: not stored
    Choose(w.cboCountry, "CANADA");
    EXPECT_EQ(w.txtCountryCode->text(), "CA");
    EXPECT_TRUE(w.cboProvince->isEnabled());
    EXPECT_FALSE(w.cboState->isEnabled());
    EXPECT_TRUE(w.txtPostal->isVisible());
    EXPECT_FALSE(w.txtZip->isVisible());
    EXPECT_EQ(w.lblZip->text(), "Postal code: ");
    prompts_->message("Please select proper recipient/payee's province.");
    Click(w.cmdSave);
    Choose(w.cboProvince, "ON");
    prompts_->message("Please complete recipient/payee's address.");
    Click(w.cmdSave);
    EXPECT_EQ(QApplication::focusWidget(), w.txtPostal);
    Type(w.txtPostal, "m5v 2t6");
    Click(w.cmdSave);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(PersonText("STATE || '|' || ZIP || '|' || PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE || '|' "
                         "|| COUNTRYNAME",
                         1, 1),
              "||ON|M5V 2T6|CA|CANADA");
  }
  {
    // Hong Kong needs no postal code; the locale goes to PROVINCE.
    frmEmployees &w = OpenNew(1);
    Type(w.txtSSN, "987654321");
    Type(w.txtFName, "Wai");
    Type(w.txtLName, "Chan");
    Type(w.txtAddress1, "8 Harbour Rd");
    Type(w.txtCity, "Wan Chai");
    Choose(w.cboCountry, "HONG KONG");
    EXPECT_TRUE(w.txtLocale->isVisible());
    EXPECT_FALSE(w.cboProvince->isVisible());
    Type(w.txtLocale, "Kowloon");
    Click(w.cmdSave);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(PersonText("PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE || '|' || STATE", 1, 2),
              "Kowloon||HK|");
  }
}

// A country chosen by mistake empties the state (or the province); the
// recipient's own layout chosen again before Save gives it back.
TEST_F(AddPayeeTest, AChangeOfMindOnTheCountryGivesBackTheStateAndProvince) {
  frmEmployees &w = OpenNew(1);
  TypeUsPayee(w, "223456789", "Ann", "Lee");
  const QString state = w.cboState->currentText();
  ASSERT_FALSE(state.isEmpty());
  Choose(w.cboCountry, "CANADA");
  EXPECT_EQ(w.cboState->currentText(), "");
  Choose(w.cboProvince, "ON");
  Choose(w.cboCountry, "GERMANY");
  EXPECT_EQ(w.cboProvince->currentText(), "");
  Choose(w.cboCountry, "CANADA");
  EXPECT_EQ(w.cboProvince->currentText(), "ON");
  w.cboCountry->setCurrentIndex(0);
  emit w.cboCountry->activated(0);
  QApplication::processEvents();
  EXPECT_EQ(w.cboState->currentText(), state);
  Click(w.cmdSave);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(PersonText("STATE || '|' || ZIP || '|' || PROVINCE || '|' || COUNTRYCODE", 1, 1), state + "|19901||");
}

TEST_F(AddPayeeTest, SaveAndAddAnotherLeavesAnEmptyScreenForTheNextPayee) {
  frmEmployees &w = OpenNew(1);
  TypeUsPayee(w, "223456789", "Ann", "Lee");
  Click(w.cmdNew);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(navigatorRefreshes, 1);
  EXPECT_TRUE(w.txtSSN->text().isEmpty());
  EXPECT_EQ(w.NextPayeeNumber(), 2);
  EXPECT_FALSE(w.cmdSave->isEnabled());
  EXPECT_FALSE(w.cmdNew->isEnabled());
  EXPECT_FALSE(w.cmdDelete->isEnabled());
  EXPECT_TRUE(w.optSSN->isChecked());
  TypeUsPayee(w, "987654321", "Bob", "Ray");
  Click(w.cmdNew);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), 2);
  EXPECT_EQ(PersonText("FNAME", 1, 2), "Bob");
}

TEST_F(AddPayeeTest, TheStateBoxTakesOnlyKnownStates) {
  frmEmployees &w = OpenNew(1);
  Type(w.cboState, "ny");
  Focus(w.txtZip);
  EXPECT_EQ(w.cboState->currentText(), "NY");
  Type(w.cboState, "zz");
  prompts_->message("Please select a proper state.");
  Focus(w.txtZip);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w.cboState) << "the focus goes back to the state";
  EXPECT_EQ(w.cboState->currentText(), "ZZ");
  prompts_->verifyDone();

  // Cancel from the box leaves: nothing is checked on the way out.
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  QApplication::processEvents();
  prompts_->verifyDone();
  EXPECT_FALSE(w.isVisible()) << "Cancel leaves";
}

TEST_F(AddPayeeTest, TheTinOptionsReshapeTheTinAndKeepAppliedFor) {
  frmEmployees &w = OpenNew(1);
  Type(w.txtSSN, "223456789");
  Focus(w.txtFName);
  Click(w.optEIN);
  EXPECT_EQ(w.txtSSN->text(), "22-3456789");
  Click(w.optSSN);
  EXPECT_EQ(w.txtSSN->text(), "223-45-6789");
  Type(w.txtSSN, "applied for");
  Focus(w.txtFName);
  EXPECT_EQ(w.txtSSN->text(), "APPLIED FOR");
  Click(w.optSSN);
  EXPECT_TRUE(w.optEIN->isChecked());
  EXPECT_EQ(w.txtSSN->text(), "APPLIED FOR");
}

// Every digit typed stays when the kind is switched, whether the switch
// comes before the typing, while the caret is still in the box, or after
// the box was left. Steps: T types the nine digits as keys, E and S click
// the EIN and SSN options, L leaves the box.
TEST_F(AddPayeeTest, SwitchingTheTinKindKeepsEveryTypedDigit) {
  struct Case {
    const char *steps;
    const char *shown;
  };
  const Case cases[] = {
      {"TE", "47-9988776"},   {"TLE", "47-9988776"}, {"ETS", "479-98-8776"}, {"ETLS", "479-98-8776"},
      {"ETL", "47-9988776"},  {"ESTL", "479-98-8776"}, {"TESE", "47-9988776"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.steps);
    frmEmployees &w = OpenNew(1);
    for (const char step : std::string_view(c.steps)) {
      if (step == 'T') {
        Focus(w.txtSSN);
        QTest::keyClicks(w.txtSSN, "479988776");
      }
      if (step == 'E') Click(w.optEIN);
      if (step == 'S') Click(w.optSSN);
      if (step == 'L') Focus(w.txtFName);
    }
    Focus(w.txtFName);
    EXPECT_EQ(w.txtSSN->text(), c.shown);
    EXPECT_EQ(w.optEIN->isChecked(), QString(c.shown).size() == 10);
  }
}

}  // namespace

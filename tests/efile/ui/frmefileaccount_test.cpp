// The account wizard as a person uses it: boxes typed, buttons pressed,
// messages answered, the stored account and the service's requests read back.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/windows.h"
#include "efile/service/storedaccount.h"
#include "efile/ui/frmefileaccount.h"
#include "efile/ui/frmtaxefile.h"
#include "servicefixture.h"
#include "../../support/testrows.h"
#include "../../support/wholetexts.h"
#include "../../support/fullboxes.h"

namespace {

using efile_ui::frmEfileAccount;
const QString kUser = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");

class AccountWizardTest : public ServiceTest {
 protected:
  void TearDown() override {
    // Finishing the wizard opens the e-file window, which outlives the wizard. Left loaded, it
    // would be found by a later test that expects Loaded() to be null.
    if (auto *w = efile_ui::frmTaxEfile::Loaded()) dialogs::Unload(w);
    // Objects given to deleteLater go away only when this event is delivered, and no event loop
    // runs here. Sending it now frees them before the base fixture is taken down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ServiceTest::TearDown();
  }
  // Types key by key instead of setting the text, because setText emits no textEdited and passes
  // by key handling; the dashes, brackets and limits that the tests check come about while typing.
  // Clearing first lets a box be filled again and again.
  static void type(QLineEdit *box, const QString &text) {
    box->clear();
    QTest::keyClicks(box, text);
  }
  // Fills the boxes and stops there; the caller presses Next, after setting whatever message or
  // answer it expects.
  static void step1(frmEfileAccount &w, const QString &email, const QString &password, const QString &confirm) {
    type(w.txtEmail, email);
    type(w.txtPassword, password);
    type(w.txtConfirmPassword, confirm);
  }
  // Gives step 2 a complete and valid set of required fields. The company, the second address line
  // and the fax are not touched, so they keep what the wizard put there.
  static void fillStep2(frmEfileAccount &w) {
    type(w.txtFName, QStringLiteral("Jo"));
    type(w.txtLName, QStringLiteral("O'Neil"));
    type(w.txtAddress1, QStringLiteral("12 Oak St"));
    type(w.txtCity, QStringLiteral("Dayton"));
    w.cboState->setEditText(QStringLiteral("OH"));
    type(w.txtZip, QStringLiteral("45402"));
    QTest::keyClick(w.txtZip, Qt::Key_Return);  // leaving the box drops the trailing dash
    type(w.txtPhone, QStringLiteral("9375550100"));
  }
};

TEST_F(AccountWizardTest, StepOneChecksItsBoxesInOrder) {
  struct Case {
    const char *email, *password, *confirm, *message;
  };
  // In each case the boxes before the wrong one are valid, so the message shows which check comes
  // first. The endings ".c" and ".toolong" are too short and too long, and "short" has five
  // characters where six are needed.
  const std::vector<Case> cases{
      {"", "secret_1", "secret_1", "Please enter a valid email."},
      {"jo@acme", "secret_1", "secret_1", "The email you entered is not a valid email."},
      {"jo@acme.c", "secret_1", "secret_1", "The email you entered is not a valid email."},
      {"jo@acme.toolong", "secret_1", "secret_1", "The email you entered is not a valid email."},
      {"jo@@acme.test", "secret_1", "secret_1", "The email you entered is not a valid email."},
      {"jo@acme.test", "short", "short", "Your password must contain between 6 and 14 characters."},
      {"jo@acme.test", "secret_1", "secret_2", "The Password and Confirm Password must match."},
  };
  frmEfileAccount w;
  EXPECT_FALSE(w.cmdNext->isEnabled());
  // Next starts out disabled, and a mouse click on a disabled button does nothing, so the tests
  // switch it on themselves.
  w.cmdNext->setEnabled(true);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    step1(w, QLatin1String(c.email), QLatin1String(c.password), QLatin1String(c.confirm));
    // The expected message is set before the click, since the click itself brings the message up
    // and waits for its answer.
    prompts_->message(QLatin1String(c.message));
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    // iStep counts from -1: -1 is step 1, 0 is step 2 and 1 is step 3.
    EXPECT_EQ(w.iStep, -1);
  }
  // None of the wrong entries reached the service; the checks come before any request.
  EXPECT_TRUE(service_->received().isEmpty());
  // The password box takes letters, digits and "_" only, 14 at most.
  type(w.txtPassword, QStringLiteral("ab-c d!e_1234567890"));
  // The dash, the blank and the "!" are dropped first, and the 14 places are counted after that:
  // "abcde_" is 6 characters and 8 of the 10 digits still fit.
  EXPECT_EQ(w.txtPassword->text(), QStringLiteral("abcde_12345678"));
}

TEST_F(AccountWizardTest, StepTwoChecksTheRequiredFields) {
  struct Case {
    // Spoils one thing in a step that was just filled correctly, so the message can come from that
    // change alone.
    std::function<void(frmEfileAccount &)> change;
    const char *message;
  };
  const std::vector<Case> cases{
      {[](frmEfileAccount &w) {
         // Several missing fields are listed in one message, each line with a star in front and a
         // line break behind. One missing field alone, as in the next case, is said without
         // either.
         for (QLineEdit *b : {w.txtFName, w.txtLName, w.txtAddress1, w.txtCity, w.txtZip, w.txtPhone}) b->clear();
         w.cboState->setEditText(QString());
       },
       "* First Name is required.\r\n* Last Name is required.\r\n* Address Line 1 is required.\r\n* City is required.\r\n"
       "* State is required.\r\n* Zip Code is required.\r\n* Phone is required.\r\n"},
      {[](frmEfileAccount &w) { w.txtCity->clear(); }, "City is required."},
      {[](frmEfileAccount &w) { type(w.txtFName, QStringLiteral("J")); }, "Please enter a valid First Name."},
      {[](frmEfileAccount &w) { type(w.txtLName, QStringLiteral("O")); }, "Please enter a valid Last Name."},
      {[](frmEfileAccount &w) { type(w.txtAddress1, QStringLiteral("1 A")); }, "Please enter a valid Address Line 1."},
      {[](frmEfileAccount &w) { type(w.txtCity, QStringLiteral("Ay")); }, "Please enter a valid City."},
      {[](frmEfileAccount &w) { w.cboState->setEditText(QStringLiteral("O")); }, "Please enter a valid State."},
      {[](frmEfileAccount &w) { type(w.txtZip, QStringLiteral("454021")); }, "Please enter a valid Zip Code."},
      {[](frmEfileAccount &w) { type(w.txtPhone, QStringLiteral("937555")); }, "Please enter a valid Phone."},
  };
  frmEfileAccount w;
  w.cmdNext->setEnabled(true);
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);  // no account: step 2
  ASSERT_EQ(w.iStep, 0);
  EXPECT_EQ(w.lblUserEmail->text(), QStringLiteral("jo@acme.test"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    // Filled anew for each case, which undoes the change of the case before.
    fillStep2(w);
    c.change(w);
    prompts_->message(QLatin1String(c.message));
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    EXPECT_EQ(w.iStep, 0);
  }
  fillStep2(w);
  EXPECT_EQ(w.txtPhone->text(), QStringLiteral("(937) 555-0100"));
  EXPECT_EQ(w.txtZip->text(), QStringLiteral("45402"));
  type(w.txtZip, QStringLiteral("454021234"));
  // The dash is put in after the fifth digit as the digits are typed. Nine digits pass and five
  // pass; the six of "454021" above were refused.
  EXPECT_EQ(w.txtZip->text(), QStringLiteral("45402-1234"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  EXPECT_EQ(w.iStep, 1);
}

// A key typed into a full box of either step is said at the box with its
// limit, the telephone's and ZIP code's digits among them.
TEST_F(AccountWizardTest, EveryFullBoxOfBothStepsSaysItsLimit) {
  frmEfileAccount w;
  w.show();
  w.cmdNext->setEnabled(true);
  // The helper returns the names of the boxes it tried. Checking that list keeps the test from
  // passing because a box was skipped.
  const QStringList first = ExpectEveryFullBoxSaysItsLimit(&w, QStringLiteral("a"));
  for (const char *box : {"txtEmail", "txtPassword", "txtConfirmPassword"})
    EXPECT_TRUE(first.contains(QLatin1String(box))) << box << " untried: " << first.join(' ').toStdString();
  // A password the limit cuts is never shown in the words.
  QGuiApplication::clipboard()->setText(QStringLiteral("hunter2_hunter2_hunter2"));
  w.txtPassword->clear();
  // The pasted text has 23 characters; its first 14 are "hunter2_" and "hunter". The message gives
  // the limit and the cut but must not quote the text, which is checked below.
  prompts_->message("This box holds at most 14 characters: what was pasted was cut to its first 14.");
  QTest::keyClick(w.txtPassword, Qt::Key_V, Qt::ControlModifier);
  prompts_->verifyDone();
  EXPECT_FALSE(prompts_->seen().back().text.contains(QStringLiteral("hunter")));
  EXPECT_EQ(w.txtPassword->text(), QStringLiteral("hunter2_hunter"));
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);  // no account: step 2
  fillStep2(w);
  // These four boxes are filled with digits, since the letter used for the others would not fill
  // them.
  const QStringList second = ExpectEveryFullBoxSaysItsLimit(
      &w, QStringLiteral("a"), {{"txtZip", "7"}, {"txtPhone", "7"}, {"txtFax", "7"}, {"txtPhoneExt", "7"}});
  for (const char *box : {"txtFName", "txtAddress1", "txtZip", "txtPhone"})
    EXPECT_TRUE(second.contains(QLatin1String(box))) << box << " untried: " << second.join(' ').toStdString();
}

// A state's name typed in its box is refused once as the box is left, and
// the box takes the focus back with its text selected, to be typed over.
TEST_F(AccountWizardTest, AStateNameIsRefusedOnceAndTheBoxTakesTheFocusBack) {
  frmEfileAccount w;
  w.cmdNext->setEnabled(true);
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  ASSERT_EQ(w.iStep, 0);
  w.show();
  QApplication::setActiveWindow(&w);
  // The keyboard focus is real only in an active window, and the test depends on where the focus
  // goes.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QLineEdit *state = w.cboState->lineEdit();
  state->setFocus(Qt::TabFocusReason);
  w.cboState->setEditText(QString());
  QTest::keyClicks(state, QStringLiteral("Maine"));
  prompts_->message(QStringLiteral("Please select a proper state."));
  // Tab leaves the box, and leaving it is what sets off the check.
  QTest::keyClick(state, Qt::Key_Tab);
  // A few turns of the event loop let a posted focus change take place, and would also bring up a
  // second refusal if taking the focus back set the check off again.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  prompts_->verifyDone();
  int told = 0;
  // Counts the message among all that were shown, because a repeated refusal would not be noticed
  // from the text alone.
  for (const auto &p : prompts_->seen()) told += p.text == QLatin1String("Please select a proper state.");
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(state->hasFocus());
  // The selection covers the whole text, so the next key typed replaces it.
  EXPECT_EQ(state->selectedText(), state->text());
}

TEST_F(AccountWizardTest, AnAccountIsCreatedInThreeSteps) {
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountNotFound(), 0});
  frmEfileAccount w;
  w.cmdNext->setEnabled(true);
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  fillStep2(w);
  type(w.txtFName, QStringLiteral("Jo \"JJ\""));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  ASSERT_EQ(w.iStep, 1);
  EXPECT_EQ(w.lblLastName->text(), QStringLiteral("O'Neil"));
  // The stored text holds a double quote where the user typed an apostrophe, while the label of
  // step 3 shows the apostrophe. Code that reads the column directly has to expect the stored
  // form.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Efile_LASTNAME FROM EfileAccount")).toString(), QStringLiteral("O\"Neil"));

  // A refusal keeps step 3 and shows the service's details.
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"),
                   {200, EfileTestService::AccountNotCreated(QStringLiteral("This e-mail is in use.")), 0});
  prompts_->message(QStringLiteral("This e-mail is in use."));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  // The button keeps its words after the refusal, so the same click can be tried again, as happens
  // next.
  EXPECT_EQ(w.cmdNext->text(), QStringLiteral("Create Account"));

  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountCreated(kUser), 0});
  prompts_->message(QStringLiteral("Your account is successfully created."));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Account Created"));
  EXPECT_EQ(w.cmdNext->text(), QStringLiteral("E-file My Forms"));
  const QJsonObject sent = QJsonDocument::fromJson(service_->received().last().body).object();
  // The double quotes typed in the first name reach the service as typed; they are not taken for
  // the stored form of an apostrophe.
  EXPECT_EQ(sent.value(QStringLiteral("firstName")).toString(), QStringLiteral("Jo \"JJ\""));
  // The fax was left empty. For a missing key QJsonObject gives an undefined value, on which
  // isNull is false, so the key must be sent, with null.
  EXPECT_TRUE(sent.value(QStringLiteral("faxNumber")).isNull());
  EXPECT_EQ(efileservice::LoadAccountIds().userId, kUser);
  // Yes is kept as -1; the column starts at 0 until the service has made the account.
  EXPECT_EQ(scalar(QStringLiteral("SELECT AccountCreated FROM EfileAccount")).toString(), QStringLiteral("-1"));
  // Once the account exists the password is no longer in the file, and the log of requests does
  // not hold it either.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Efile_PASSWORD FROM EfileAccount")).toString(), QString());
  EXPECT_FALSE(requestLog().contains(QLatin1String("secret_1")));

  // The same button now has another task: it opens the e-file window, which gets the user ID of
  // the new account.
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  ASSERT_NE(efile_ui::frmTaxEfile::Loaded(), nullptr);
  EXPECT_EQ(efile_ui::frmTaxEfile::Loaded()->UserID(), kUser);
  EXPECT_TRUE(efile_ui::frmTaxEfile::Loaded()->cboTaxForms->isEnabled());
}

TEST_F(AccountWizardTest, AnExistingAccountIsRetrievedAtStepOne) {
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountFound(kUser), 0});
  frmEfileAccount w;
  w.cmdNext->setEnabled(true);
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  // An account that is found ends the dialog at once; steps 2 and 3 are passed over, and the
  // e-file window opens as it does after a new account.
  EXPECT_EQ(w.result(), int(QDialog::Accepted));
  EXPECT_EQ(efileservice::LoadAccountIds().userId, kUser);
  EXPECT_EQ(efileservice::LoadEfileAccount()->email, QStringLiteral("jo@acme.test"));
  ASSERT_NE(efile_ui::frmTaxEfile::Loaded(), nullptr);
  EXPECT_TRUE(efile_ui::frmTaxEfile::Loaded()->cboTaxForms->isEnabled());
}

// A write of the account the file refuses is said at the step that makes
// it, which stays: the wizard never goes on as if the account were kept.
TEST_F(AccountWizardTest, AnAccountTheFileDoesNotKeepIsSaidAndTheStepStays) {
  // The trigger lets the table be read but turns away each insert, so the service's part succeeds
  // and only the storing fails.
  exec(QStringLiteral("CREATE TRIGGER refuse_account BEFORE INSERT ON EfileAccount BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountFound(kUser), 0});
  {
    // In a block of its own, so that this wizard is gone before the second one is made.
    frmEfileAccount w;
    w.cmdNext->setEnabled(true);
    step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
    prompts_->message(frmEfileAccount::kMsgAccountSaveFailed);
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    EXPECT_NE(w.result(), int(QDialog::Accepted)) << "a retrieved account not kept is not used";
    EXPECT_EQ(efile_ui::frmTaxEfile::Loaded(), nullptr);
  }
  // The second half takes the other way in: with no account found, step 1 goes on, and the first
  // write that can fail is the one at step 2.
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountNotFound(), 0});
  frmEfileAccount w;
  w.cmdNext->setEnabled(true);
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  ASSERT_EQ(w.iStep, 0);
  fillStep2(w);
  prompts_->message(frmEfileAccount::kMsgAccountSaveFailed);
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  EXPECT_EQ(w.iStep, 0) << "step 2 stays";
  EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM EfileAccount")).toInt(), 0);
}

TEST_F(AccountWizardTest, ANoAnswerAtStepOneLeadsToStepTwo) {
  // Nothing listens on this port, so the connection fails. The wizard treats that like an account
  // not found and goes on to step 2.
  setSetting("ServiceAddress", QStringLiteral("https://127.0.0.1:%1").arg(EfileTestService::ClosedPort()));
  frmEfileAccount w;
  w.cmdNext->setEnabled(true);
  step1(w, QStringLiteral("jo@acme.test"), QStringLiteral("secret_1"), QStringLiteral("secret_1"));
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  EXPECT_EQ(w.iStep, 0);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Create Account Step 2"));
}

// The chosen payer's record stands in the boxes of step 2 (and the e-mail
// of step 1) that the stored account leaves empty; what is changed there is
// what is stored and sent.
TEST_F(AccountWizardTest, ThePayersRecordFillsWhatTheStoredAccountLeavesEmpty) {
  // The contact's last word becomes the last name and the rest the first name, with the doubled
  // blank between them gone. The ZIP code and telephone are stored as bare digits and shown with
  // dash and brackets.
  testrows::AddPayer(7, {{"Name", "Cedar Ridge Bookkeeping"}, {"CONTACTNAME", "Mary Ann  Smith"},
                         {"Address1", "5 Elm St"}, {"Address2", "Suite 2"}, {"City", "Dover"}, {"State", "DE"},
                         {"Zip", "199011234"}, {"Telephone", "3025550100"}, {"Email", "mary@cedar.test"}});
  {
    // The payer's number is what lets the wizard look up the record.
    frmEfileAccount w(7);
    EXPECT_EQ(w.txtEmail->text(), QStringLiteral("mary@cedar.test"));
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {w.txtFName, "Mary Ann"}, {w.txtLName, "Smith"},   {w.txtCompany, "Cedar Ridge Bookkeeping"},
        {w.txtAddress1, "5 Elm St"}, {w.txtAddress2, "Suite 2"}, {w.txtCity, "Dover"},
        {w.txtZip, "19901-1234"},  {w.txtPhone, "(302) 555-0100"}, {w.txtFax, ""}};
    for (const auto &[box, shown] : boxes) EXPECT_EQ(box->text(), QLatin1String(shown)) << box->objectName().toStdString();
    EXPECT_EQ(w.cboState->currentText(), QStringLiteral("DE"));

    service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountNotFound(), 0});
    w.cmdNext->setEnabled(true);
    type(w.txtPassword, QStringLiteral("secret_1"));
    type(w.txtConfirmPassword, QStringLiteral("secret_1"));
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    ASSERT_EQ(w.iStep, 0);
    // A change to a box filled from the payer must win over the payer's text, on the next page as
    // well as in what is stored.
    type(w.txtFName, QStringLiteral("May"));
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    ASSERT_EQ(w.iStep, 1);
    EXPECT_EQ(w.lblFirstName->text(), QStringLiteral("May"));
    EXPECT_EQ(w.lblCompany->text(), QStringLiteral("Cedar Ridge Bookkeeping"));
  }
  const auto stored = efileservice::LoadEfileAccount();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->firstName, QStringLiteral("May"));
  // The telephone is kept as the box shows it, with its brackets and dash, not as the payer's bare
  // digits.
  EXPECT_EQ(stored->phone, QStringLiteral("(302) 555-0100"));

  // The stored account's own texts stay; only its empty boxes take the payer's.
  efileservice::AccountData mine = *stored;
  // One text emptied and one changed: the company must come from the payer again, while the city
  // must stay Milford and not go back to the payer's Dover.
  mine.company.clear();
  mine.city = QStringLiteral("Milford");
  ASSERT_TRUE(efileservice::SaveEfileAccount(mine));
  frmEfileAccount again(7);
  EXPECT_EQ(again.txtFName->text(), QStringLiteral("May"));
  EXPECT_EQ(again.txtCity->text(), QStringLiteral("Milford"));
  EXPECT_EQ(again.txtCompany->text(), QStringLiteral("Cedar Ridge Bookkeeping"));
  // Made without a payer, the constructor looks none up, so the company stays empty as stored. Run
  // does look, as the last test here shows.
  frmEfileAccount none;
  EXPECT_EQ(none.txtCompany->text(), QString()) << "no payer given";
}

// The payer's texts longer than the account's boxes take when typed show
// whole, and the step that stores them says which is too long for the
// account rather than cutting it unseen; shortened, it is stored whole.
TEST_F(AccountWizardTest, LongTextsOfThePayerShowWholeAndAreSaidTooLongForTheAccount) {
  const QString company = QStringLiteral("Bramblewood Farms Cooperative Association LLC");
  const QString street = QStringLiteral("12000 Northwest Industrial Parkway Building 7");
  const QString city = QStringLiteral("Saint Petersburg Beach Heights Village");
  const QString email = QStringLiteral("margaret.hawthorne-smythe.payroll@bramblewood-farms.test");
  const QString first = QStringLiteral("Margaret Elizabeth Anastasia Hawthorne Bramble");
  const QStringList longTexts{company, street, city, email, first};
  testrows::AddPayer(7, {{"Name", company}, {"CONTACTNAME", first + QStringLiteral(" Smythe")}, {"Address1", street},
                         {"City", city}, {"State", "DE"}, {"Zip", "19901"}, {"Telephone", "3025550100"},
                         {"Email", email}});
  frmEfileAccount w(7);
  // The helper returns the texts it found; the count of five shows that each long text stands in
  // some box.
  EXPECT_EQ(wholetexts::ExpectNoneCut(&w, longTexts).size(), longTexts.size());
  w.cmdNext->setEnabled(true);
  type(w.txtPassword, QStringLiteral("secret_1"));
  type(w.txtConfirmPassword, QStringLiteral("secret_1"));
  // The email is checked against the account's 40 characters at step 1 already, and the wizard
  // stays there until it is shortened.
  prompts_->message("The email holds 56 characters; the account takes at most 40. Please shorten it.");
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(w.iStep, -1);
  type(w.txtEmail, QStringLiteral("mhs@bramblewood.test"));
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountNotFound(), 0});
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  ASSERT_EQ(w.iStep, 0);
  const struct {
    QLineEdit *box;
    const char *message, *shorter;
  } tooLong[] = {
      {w.txtFName, "The first name holds 46 characters; the account takes at most 40. Please shorten it.",
       "Margaret"},
      {w.txtCompany, "The company holds 45 characters; the account takes at most 38. Please shorten it.",
       "Bramblewood Farms Cooperative Assn LLC"},
      {w.txtAddress1, "Address line 1 holds 45 characters; the account takes at most 39. Please shorten it.",
       "12000 NW Industrial Pkwy Bldg 7"},
      {w.txtCity, "The city holds 38 characters; the account takes at most 29. Please shorten it.",
       "St Petersburg Beach"},
  };
  for (const auto &t : tooLong) {
    prompts_->message(QString::fromLatin1(t.message));
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    prompts_->verifyDone();
    EXPECT_EQ(w.iStep, 0);
    // While one text is still too long nothing is written, not even the fields that fit.
    EXPECT_FALSE(efileservice::LoadEfileAccount()) << "nothing stored";
    // Mending the box just named lets the next click reach the next check.
    type(t.box, QString::fromLatin1(t.shorter));
  }
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  ASSERT_EQ(w.iStep, 1);
  const auto stored = efileservice::LoadEfileAccount();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->company, "Bramblewood Farms Cooperative Assn LLC");
  // The last word of the long contact name was split off and stored as the last name.
  EXPECT_EQ(stored->lastName, "Smythe");
}

// The wizard is the main window's own: it stands over it (and over the
// e-file guide at its right edge), each page at its own size in the middle
// of it, clear of the guide, and hands the clicks back to it as it closes.
TEST_F(AccountWizardTest, EachPageStandsInTheMiddleOfTheMainWindowClearOfTheGuide) {
  QWidget main;
  // The wizard is expected to take the window of this name as its owner; Run is given no window.
  main.setObjectName(QStringLiteral("frmMain"));
  main.setGeometry(0, 0, 1024, 749);
  main.show();
  // The guide's place: the right edge of the work area, 222 pixels wide.
  const QRect guide(1024 - 222 - 6, 40, 222, 700);
  service_->answer(QStringLiteral("CreateOrRetrieveAccount"), {200, EfileTestService::AccountNotFound(), 0});
  std::vector<QRect> pages;
  QWidget *owner = nullptr;
  // Run does not return until the wizard closes, so the steps are queued beforehand and run inside
  // its event loop.
  QTimer::singleShot(0, [&] {
    auto *w = dynamic_cast<frmEfileAccount *>(QApplication::activeModalWidget());
    // Without a wizard no page is recorded, and the check for three pages below fails.
    if (!w) return;
    owner = w->parentWidget();
    // The frame's rectangle includes the title bar and borders, which must keep clear of the guide
    // too.
    pages.push_back(w->frameGeometry());
    w->cmdNext->setEnabled(true);
    step1(*w, QStringLiteral("jo@example.test"), QStringLiteral("abc_1234"), QStringLiteral("abc_1234"));
    w->cmdNext->click();
    pages.push_back(w->frameGeometry());
    w->cmdPrevious->click();
    pages.push_back(w->frameGeometry());
    // Closes the wizard, which lets Run return.
    w->reject();
  });
  frmEfileAccount::Run(0);
  EXPECT_EQ(owner, &main);
  // The lines below index the list, so a missing page has to end the test here.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_GT(pages[1].height(), pages[0].height()) << "step two is the larger page";
  EXPECT_EQ(pages[2].size(), pages[0].size()) << "back at step one, at its own size";
  for (const QRect &at : pages) {
    EXPECT_FALSE(at.intersects(guide)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    // Two pixels are allowed, because halving odd widths and frames rounds the middle.
    EXPECT_LE(std::abs(at.center().x() - main.geometry().center().x()), 2);
  }
}

// Opened with no payer in work, the wizard starts from the file's payer
// when it holds one only; of several it cannot tell which.
TEST_F(AccountWizardTest, WithNoPayerInWorkTheFilesOnlyPayerFillsTheBoxes) {
  testrows::AddPayer(7, {{"Name", "Cedar Ridge Bookkeeping"}, {"City", "Dover"}, {"Zip", "19901"}});
  const auto companyShown = [] {
    // This text stays if no wizard came up, which tells that case apart from a wizard with empty
    // boxes, "|".
    QString shown = QStringLiteral("(not opened)");
    // Holding the local text by reference works because Run is still waiting when the timer fires.
    QTimer::singleShot(0, [&shown] {
      if (auto *w = dynamic_cast<frmEfileAccount *>(QApplication::activeModalWidget())) {
        shown = w->txtCompany->text() + QLatin1Char('|') + w->txtZip->text();
        w->reject();
      }
    });
    frmEfileAccount::Run();
    return shown;
  };
  EXPECT_EQ(companyShown(), QStringLiteral("Cedar Ridge Bookkeeping|19901"));
  // With a second payer in the file the choice is open, so not even the first payer's texts are
  // filled in and both boxes stay empty.
  testrows::AddPayer(8, {{"Name", "Birch Lane Books"}});
  EXPECT_EQ(companyShown(), QStringLiteral("|"));
}

}  // namespace

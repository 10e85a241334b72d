#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTimer>

#include "efile/recordlimits.h"
#include "fullboxes.h"
#include "dialogs/seams.h"
#include "payees/blink.h"
#include "payees/payeelist.h"
#include "payees/ui/payeemessages.h"
#include "platform/prompt.h"
#include "payeescreen_fixture.h"
#include "textroom.h"

namespace {

using EntryScreenPayeeTest = PayeeScreenTest;

TEST_F(EntryScreenPayeeTest, ANewPayeeFromAnEntryScreenTakesAPoolRecipientsNameAndAddress) {
  Exec("INSERT INTO Recipient (TempID, SSN, FirstName, Initial, LastName, Address1, City, State, Zip) "
       "VALUES (3, '555-66-7777', 'Cy', 'Q', 'D\"Arcy', '2 Pine', 'Erie', 'PA', '16501')");
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  EXPECT_EQ(w.windowTitle(), "Add Recipient");
  EXPECT_EQ(w.Payer(), 1);
  Type(w.txtSSN, "555667777");
  Focus(w.txtFName);
  EXPECT_EQ(w.txtLName->text(), "D'Arcy");
  EXPECT_EQ(w.txtMI->text(), "Q");
  EXPECT_EQ(w.cboState->currentText(), "PA");
  EXPECT_TRUE(w.cmdSave->isEnabled());
  Type(w.txtFName, "Cyril");
  prompts_->message("Your changes have been saved and all recipient information");
  Click(w.cmdSave);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(searchedTins, QStringList{"555-66-7777"});
  EXPECT_EQ(PersonText("FNAME || '|' || LNAME || '|' || ZIP", 1, 1), "Cyril|D\"Arcy|16501");
}

// "Add Recipient" opened by a key typed into the entry screen's TIN box:
// that key is the TIN's first digit, and the digits typed next follow it.
TEST_F(EntryScreenPayeeTest, TheKeyThatOpenedANewPayeeIsItsFirstDigit) {
  payees_ui::PayeeScreenRequest r;
  r.opener = payees_ui::PayeeScreenOpener::EntryScreen;
  r.companyId = 1;
  r.newRecord = true;
  r.formCode = "1098";
  r.firstKey = "5";
  frmEmployees &w = Open(r);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.txtSSN->text(), "5");
  EXPECT_EQ(QApplication::focusWidget(), w.txtSSN);
  QTest::keyClicks(w.txtSSN, "56677889");
  // The box takes the digits as typed; the hyphens come when it is left.
  EXPECT_EQ(w.txtSSN->text(), "556677889");

  r.firstKey = "L";
  r.firstKeyBox = payees_ui::PayeeBox::LastName;
  frmEmployees &named = Open(r);
  QCoreApplication::processEvents();
  QTest::keyClicks(named.txtLName, "ee");
  EXPECT_EQ(named.txtLName->text(), "Lee");
}

// The Tab key walks from the second address line to the country list, and
// on to the state.
TEST_F(EntryScreenPayeeTest, TabReachesTheCountry) {
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  Focus(w.txtAddress2);
  QTest::keyClick(w.txtAddress2, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.cboCountry->hasFocus());
}

// Text longer than the W-2 e-file record keeps is said while typed, and
// still saved (paper forms take it); a recipient of 1099s, whose returns
// go in the IRS file alone, is told nothing of the W-2's record.
TEST_F(EntryScreenPayeeTest, TextLongerThanTheEfileRecordIsSaidNotRefused) {
  {
    frmEmployees &other = OpenFromEntryScreen(1, {}, "1099MISC");
    TypeUsPayee(other, "223456789", "Ann", "Lee");
    Type(other.txtAddress1, "98765 Long Meadow Crescent");
    EXPECT_FALSE(other.lblEfileNote->isVisible()) << other.lblEfileNote->text().toStdString();
    EXPECT_EQ(other.txtAddress1->toolTip(), "");
    // The IRS payee record carries both street lines in one field: the two
    // together past it are said, as the e-file's problem list names them.
    Type(other.txtAddress1, "12345 North Lakeshore Drive");
    Type(other.txtAddress2, "Building 7 Suite 1200");
    EXPECT_TRUE(other.lblEfileNote->isVisible());
    EXPECT_TRUE(other.lblEfileNote->text().startsWith("The street address and its second line"))
        << other.lblEfileNote->text().toStdString();
    EXPECT_TRUE(other.lblEfileNote->text().contains("40 characters the IRS e-file record"))
        << other.lblEfileNote->text().toStdString();
    Type(other.txtAddress2, "Suite 1200");
    EXPECT_FALSE(other.lblEfileNote->isVisible()) << other.lblEfileNote->text().toStdString();
  }
  frmEmployees &w = OpenFromEntryScreen(1, {}, "W2");
  TypeUsPayee(w, "223456789", "Ann", "Lee");
  EXPECT_FALSE(w.lblEfileNote->isVisible());
  Type(w.txtAddress1, "98765 Long Meadow Crescent");
  EXPECT_TRUE(w.lblEfileNote->isVisible());
  EXPECT_EQ(w.lblEfileNote->text(),
            "The street address is longer than the 22 characters the W-2 e-file record takes: it prints on paper "
            "forms, but it must be shortened before the W-2 forms are e-filed.");
  EXPECT_EQ(w.txtAddress1->toolTip(), w.lblEfileNote->text());
  prompts_->message("Your changes have been saved and all recipient information");
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("ADDRESS1", 1, 1), "98765 Long Meadow Crescent");
}

// A ZIP code in the states that is not five or nine digits, which the save
// takes and the e-file records do not, is said at its box while it is so,
// as the return's file judges it (the IRS payee record requires it; the
// W-2 wage record leaves it blank), and still saved.
TEST_F(EntryScreenPayeeTest, AZipCodeTheEfileDoesNotTakeIsSaidAtItsBox) {
  const struct {
    const char *form, *note;
  } cases[] = {
      {"1099MISC",
       "The ZIP code holds \"1990\", which is not five or nine digits: it prints on paper forms, but the IRS forms "
       "cannot be e-filed until it is mended."},
      {"W2", "The ZIP code holds \"1990\", which is not five or nine digits: it prints on paper forms; the W-2 e-file "
             "leaves it blank."},
  };
  int persId = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    frmEmployees &w = OpenFromEntryScreen(1, {}, c.form);
    TypeUsPayee(w, QStringLiteral("22345678%1").arg(++persId), "Ann", "Lee");
    EXPECT_FALSE(w.lblEfileNote->isVisible());
    // Said once the box is left, not while the ZIP code is typed.
    Type(w.txtZip, "1990");
    EXPECT_FALSE(w.lblEfileNote->isVisible()) << "said before the box is left";
    QTest::keyClick(w.txtZip, Qt::Key_Tab);
    EXPECT_TRUE(w.lblEfileNote->isVisible());
    EXPECT_EQ(w.lblEfileNote->text(), QString::fromUtf8(c.note));
    EXPECT_EQ(w.txtZip->toolTip(), w.lblEfileNote->text());
    Type(w.txtZip, "19901");
    EXPECT_FALSE(w.lblEfileNote->isVisible()) << w.lblEfileNote->text().toStdString();
    Type(w.txtZip, "1990");
    QTest::keyClick(w.txtZip, Qt::Key_Tab);
    EXPECT_TRUE(w.lblEfileNote->isVisible());
    // The save says it too.
    prompts_->message(QString::fromUtf8(c.note));
    prompts_->message("Your changes have been saved and all recipient information");
    Click(w.cmdSave);
    prompts_->verifyDone();
    EXPECT_EQ(PersonText("ZIP", 1, persId), "1990");
  }
}

// A Save clicked straight from the ZIP box says the note the box would have
// shown, judged by every file the recipient's returns go to: opened from
// his W-2, a recipient who holds a 1099-INT too is told of both files.
TEST_F(EntryScreenPayeeTest, ASaveStraightFromTheZipBoxSaysItsNoteForEveryFileOfTheRecipient) {
  AddPerson(1, 7, "223-45-6787", "Ann", "Lee");
  Exec("UPDATE PERSON SET ADDRESS1 = '5 Oak St', CITY = 'Dover', STATE = 'DE', ZIP = '19901', W2 = -1, "
       "\"1099INT\" = -1 WHERE CompanyID = 1 AND PersID = 7");
  frmEmployees &w = OpenFromEntryScreen(1, QStringLiteral("223-45-6787"), "W2");
  ASSERT_EQ(w.txtZip->text(), "19901");
  Type(w.txtZip, "1990");
  prompts_->message("The ZIP code holds \"1990\", which is not five or nine digits: it prints on paper forms, but the "
                    "IRS forms cannot be e-filed until it is mended; the W-2 e-file leaves it blank.");
  prompts_->message("Your changes have been saved and all recipient information");
  Click(w.cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(PersonText("ZIP", 1, 7), "1990") << "noted, not refused";
}

// Every payee text an e-file record keeps fewer characters of, from the
// records' own list: one character past the field is said at its boxes;
// at the field's width nothing is said.
TEST_F(EntryScreenPayeeTest, EveryTextPastItsEfileFieldIsSaidAtItsBoxes) {
  ASSERT_FALSE(efile::PayeeCarriedTexts().empty());
  for (const efile::CarriedText &t : efile::PayeeCarriedTexts()) {
    SCOPED_TRACE(t.what.toStdString());
    // The recipient of a return that goes in the text's record.
    frmEmployees &w = OpenFromEntryScreen(1, {}, t.limit.record == QLatin1String("IRS") ? "1099MISC" : "W2");
    TypeUsPayee(w, "223456789", "Ann", "Lee");
    std::vector<QLineEdit *> boxes;
    for (const QString &c : t.columns) boxes.push_back(w.BoxOfColumn(c));
    int room = int(boxes.size()) - 1;
    for (QLineEdit *b : boxes) room += b->maxLength();
    if (room <= t.limit.width) continue;  // the boxes cannot pass the field
    for (const int length : {t.limit.width + 1, t.limit.width}) {
      int left = length;
      for (QLineEdit *b : boxes) {
        // The middle initial takes one letter; the last box takes the rest.
        const int n = b == boxes.back() ? left : std::min(b->maxLength(), std::max(left - 2, 0));
        Type(b, QString(n, QLatin1Char('a')));
        left -= n > 0 ? n + 1 : 0;
      }
      // The note stands below the boxes and as their tip; where two notes
      // apply at once, the tip of the boxes shows this one.
      bool said = w.lblEfileNote->isVisible() && w.lblEfileNote->text().startsWith(t.what + QLatin1Char(' '));
      for (QLineEdit *b : boxes) said = said || b->toolTip().startsWith(t.what + QLatin1Char(' '));
      EXPECT_EQ(said, length > t.limit.width) << length;
    }
    for (QLineEdit *b : boxes) Type(b, QStringLiteral("b"));
  }
}

// The first name, middle initial and last name, which the IRS payee record
// carries joined on its 40-character name line, are said while typed when
// they are longer together, and still saved.
TEST_F(EntryScreenPayeeTest, NamesLongerTogetherThanTheIrsNameLineAreSaid) {
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  TypeUsPayee(w, "223456789", "Bartholomew", "Lee");
  Type(w.txtMI, "Q");
  Type(w.txtLName, "Vandenberghe-Oosterhuis-Smit");  // 11 + 1 + 1 + 1 + 28 = 42
  const QString note =
      "The first name, middle initial and last name are longer together than the 40 characters the IRS e-file "
      "record takes: they print on paper forms, but they must be shortened before the forms are e-filed.";
  EXPECT_TRUE(w.lblEfileNote->isVisible());
  // The joined names' note alone: the W-2's of the last name is no word
  // for a recipient of 1099s.
  EXPECT_EQ(w.lblEfileNote->text(), note);
  EXPECT_EQ(w.txtFName->toolTip(), note);
  Type(w.txtMI, "");
  Type(w.txtLName, "Vandenberghe-Oosterhuis-Sm");  // 11 + 1 + 26 = 38, as the record joins them
  EXPECT_FALSE(w.lblEfileNote->isVisible()) << w.lblEfileNote->text().toStdString();
  EXPECT_EQ(w.txtFName->toolTip(), QString());
  Type(w.txtLName, "Vandenberghe-Oosterhuis-Smit");
  prompts_->message("Your changes have been saved and all recipient information");
  Click(w.cmdSave);
  EXPECT_EQ(PersonText("LNAME", 1, 1), "Vandenberghe-Oosterhuis-Smit");
}

// A business's name of the whole 40 characters, typed as its last name and
// as the company name, shows whole in both boxes.
TEST_F(EntryScreenPayeeTest, ABusinessNameOfFullLengthShowsWhole) {
  const QString business = QStringLiteral("Cedar Ridge Bookkeeping Services, L.L.C.");
  ASSERT_EQ(business.size(), payees::kNameLength);
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  for (QLineEdit *box : {w.txtLName, w.txtName2}) {
    SCOPED_TRACE(box->objectName().toStdString());
    Type(box, business);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), business);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(business), TextRoom(box)) << "cut in " << box->width() << " px";
  }
}

// A paste of 10,000 characters is cut to the box's 40 and told so; what
// it kept that no form carries (a right-to-left override, a control
// character) refuses the save with the box named; letters of another
// script are saved, and the save says at once that the recipient's
// returns cannot be e-filed.
TEST_F(EntryScreenPayeeTest, AHugePasteIsToldCutRefusedWhereNoFormCarriesItAndSaidWhereTheEfileCannot) {
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  TypeUsPayee(w, "223456789", "Ann", "Lee");
  const QString kept = QStringLiteral("Lee\u202E\u738B\u5C0F\u660E\u0007 Abernathy-Fitzgerald-Smyth-Ross");
  ASSERT_EQ(kept.size(), 40);
  QString clip = kept;
  while (clip.size() < 10000) clip += QStringLiteral("\u202Dxx\u5317\t\r\n");
  QGuiApplication::clipboard()->setText(clip.left(10000));
  w.txtLName->selectAll();
  prompts_->message("The last name holds at most 40 characters: what was pasted was cut to \"Lee");
  QTest::keyClick(w.txtLName, Qt::Key_V, Qt::ControlModifier);
  prompts_->verifyDone();
  EXPECT_EQ(w.txtLName->text(), kept);

  prompts_->message("The last name holds U+202E, which no form can carry. Please remove it.");
  Click(w.cmdSave);
  prompts_->verifyDone();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 0);

  Focus(w.txtLName);
  w.txtLName->selectAll();
  w.txtLName->insert(QStringLiteral("\u738B Lee"));  // as an input method gives it
  prompts_->message("The last name holds \"\u738B\", which the e-file text cannot carry: this recipient's returns "
                    "print on paper forms, but they cannot be e-filed until it is changed.");
  prompts_->message("Your changes have been saved and all recipient information");
  Click(w.cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(PersonText("LNAME", 1, 1), QStringLiteral("\u738B Lee"));
}

// Text dropped on a box, as a person drops it from another program, that
// the box cuts is told as a paste is.
TEST_F(EntryScreenPayeeTest, TextDroppedOnABoxIsToldCutAsAPasteIs) {
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  TypeUsPayee(w, "223456789", "Ann", "Lee");
  QMimeData data;
  data.setText(QStringLiteral("-Abernathy-Fitzgerald-Smyth-Ross-Vanderbilt"));
  const QPoint at(w.txtLName->width() - 2, w.txtLName->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w.txtLName, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  prompts_->message("The last name holds at most 40 characters: what was pasted was cut to \"Lee-Abernathy");
  QCoreApplication::sendEvent(w.txtLName, &drop);
  prompts_->verifyDone();
  EXPECT_EQ(w.txtLName->text(), "Lee-Abernathy-Fitzgerald-Smyth-Ross-Vand");
}

// A key typed into a full box of the recipient screen, his state and
// account number among them, is said at the box with its limit.
TEST_F(EntryScreenPayeeTest, EveryFullBoxSaysItsLimitAtTheKeyItRefuses) {
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  const QStringList tried = ExpectEveryFullBoxSaysItsLimit(
      &w, QStringLiteral("B"), {{"txtSSN", "611-55-0130"}, {"txtZip", "7"}, {"cboState", "IL"}, {"txtPhone", "7"}});
  for (const char *box : {"txtAddress1", "txtLName", "cboState", "cboControlID", "txtZip", "txtPhone"})
    EXPECT_TRUE(tried.contains(QLatin1String(box))) << box << " untried: " << tried.join(' ').toStdString();
  EXPECT_EQ(w.txtAddress1->text().size(), w.txtAddress1->maxLength());
}

TEST_F(EntryScreenPayeeTest, AnIndividualsScreenRefusesAppliedForForANewPayee) {
  frmEmployees &w = OpenFromEntryScreen(1, {}, "W2G");
  TypeUsPayee(w, "applied for", "Ann", "Lee");
  EXPECT_EQ(w.txtSSN->text(), "APPLIED FOR");
  prompts_->message("Recipient's SSN is required.");
  Click(w.cmdSave);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 0);
}

TEST_F(EntryScreenPayeeTest, AnEmptyNewScreenIsRefusedAndBlinksTheFirstEmptyRequiredBox) {
  frmEmployees &w = OpenNew(1);
  payees::BlinkTicks = 0;
  payees::BlinkPhase = -1;
  Type(w.txtCity, "Dover");  // typing a city enables the save buttons
  prompts_->message("Please enter correct SSN (or Fed. ID).");
  Click(w.cmdSave);
  EXPECT_TRUE(w.Timer1->isActive());
  QTest::qWait(350);
  EXPECT_EQ(w.txtFName->styleSheet(), "background-color: rgb(255, 0, 0);");
  EXPECT_TRUE(w.txtLName->styleSheet().isEmpty());
  QTest::keyClicks(w.txtFName, "A");
  EXPECT_FALSE(w.Timer1->isActive()) << "typing a name stops the blink";
  EXPECT_TRUE(w.txtFName->styleSheet().isEmpty());
}

TEST_F(EntryScreenPayeeTest, HelpShowsThePayeeTopic) {
  QStringList topics;
  const auto saved = dialogs::seams().ShowHelpTopic;
  dialogs::seams().ShowHelpTopic = [&](const QString &topic) { topics << topic; };
  frmEmployees &w = OpenNew(1);
  Click(w.cmdHelp);
  dialogs::seams().ShowHelpTopic = saved;
  EXPECT_EQ(topics, QStringList{"Employee0.htm"});
}

TEST_F(EntryScreenPayeeTest, APayeeThatCannotBeReadIsSaidSo) {
  AddPerson(1, 1, "223-45-6789", "Ann", "Lee");
  Exec("ALTER TABLE PERSON RENAME TO PersonAway");
  prompts_->message(payees_ui::kMsgReadFailed);
  frmEmployees &w = OpenEdit(1, 1);
  EXPECT_TRUE(w.txtSSN->text().isEmpty());
  Exec("ALTER TABLE PersonAway RENAME TO PERSON");
  Type(w.txtSSN, "223456789");
  Type(w.txtFName, "Bob");
  Type(w.txtLName, "Ray");
  Type(w.txtAddress1, "1 Elm");
  Type(w.txtCity, "Dover");
  Type(w.cboState, "DE");
  Type(w.txtZip, "19901");
  prompts_->message(payees::kMsgSaveFailed);
  Click(w.cmdSave);
  EXPECT_TRUE(w.isVisible()) << "a payee that was not found was not saved";
  EXPECT_EQ(PersonText("FNAME", 1, 1), "Ann");
}

}  // namespace

namespace {

// Cancel clicked with a TIN the payer knows typed and not yet left closes
// the screen: nothing is asked of the TIN, nothing is written.
TEST_F(EntryScreenPayeeTest, CancelWithAKnownTinTypedClosesWithoutAsking) {
  AddPerson(1, 1, "223-45-6789", "Ann", "Lee");
  frmEmployees &w = OpenFromEntryScreen(1, {}, "1099MISC");
  Type(w.txtSSN, "223456789");
  const int asked = prompt::askedCount();
  QTest::mouseClick(w.cmdClose, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(prompt::askedCount(), asked) << "no question";
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(searchedTins.isEmpty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 1);
}

}  // namespace

#include <cerrno>
#include <string_view>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <sqlite3.h>

#include "data/richconst.h"
#include "efile/recordlimits.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "data/dbobj.h"
#include "worksession/ui/workcontext.h"
#include "payers/returntables.h"
#include "payers/ui/payerscreen.h"
#include "work/records.h"
#include "faultvfs.h"
#include "fullboxes.h"
#include "pastedtins.h"
#include "payeruifixture.h"
#include "testrows.h"

namespace {

class PayerScreenTest : public PayerUiTest {
 protected:
  // A stored payer's save kept says so.
  void ExpectSaved() { prompts_->message(QStringLiteral("Your changes have been saved and all payer information")); }
};

TEST_F(PayerScreenTest, ANewPayerTypedInIsStoredAndAnApostropheRoundTrips) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Add Payer/Company");
  EXPECT_EQ(w->lblCo->text(), "1");
  EXPECT_FALSE(w->cmdSave->isEnabled()) << "typing the contact name enables Save";
  // The payer being added has no state ID numbers until it is saved.
  prompts_->message("Please save this payer/company first");
  Click(w->cmdStateID);
  // The Tab key reaches the country list after the second address line.
  w->txtAddress2->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w->txtAddress2, Qt::Key_Tab);
  EXPECT_TRUE(w->cboCountry->hasFocus());

  FillNewPayer(w, QStringLiteral("O'Brien \"Best\" Supply"));
  EXPECT_EQ(w->txtTIN->text(), "12-3456789");
  EXPECT_EQ(w->txtCoName->text(), "O'Brien 'Best' Supply") << "a double quote is typed as an apostrophe";
  EXPECT_EQ(w->cboState->currentText(), "IL");
  EXPECT_EQ(w->txtZip->text(), "62701-1234");
  EXPECT_EQ(w->txtPhone->text(), "(555) 123-4567");
  EXPECT_TRUE(w->cmdSave->isEnabled());
  Click(w->cmdSave);

  EXPECT_EQ(Payers(), 1);
  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 1"), "O\"Brien \"Best\" Supply");
  EXPECT_EQ(Text("SELECT Comp_ID || '|' || E_SSN || '|' || OfficeCode || '|' || State || '|' || Zip || '|' || "
                 "Telephone || '|' || CONTACTNAME FROM COMPANY"),
            "12-3456789||0001|IL|62701-1234|(555) 123-4567|Pat Doe");
  EXPECT_EQ(frmCompany::Loaded(), nullptr) << "Save closes the screen";
  EXPECT_EQ(m->lblPayerName->text(), "O'Brien 'Best' Supply") << "the list screen shows the new payer";
  EXPECT_EQ(m->ChosenPayer(), 1);

  frmCompany *again = EditPayerScreen(m, 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->txtCoName->text(), "O'Brien 'Best' Supply");
  EXPECT_TRUE(again->optEIN->isChecked());
  EXPECT_EQ(again->cboType->currentIndex(), -1);
  EXPECT_EQ(again->cboType->placeholderText(), "Type (For W2 Only)");
}

// A list of the payer screen the file cannot give (its table renamed a
// column from outside) is said as the screen opens, not shown empty.
TEST_F(PayerScreenTest, AListThatCannotBeReadIsSaid) {
  testrows::RenameColumn(QStringLiteral("SSA_Country"), QStringLiteral("CountryName"), QStringLiteral("Country"));
  frmMasterPayers *m = OpenMaster();
  prompts_->message(QStringLiteral("The SSA_Country list could not be read: the file has no column CountryName"));
  frmCompany *w = AddPayerScreen(m);
  prompts_->verifyDone();
  ASSERT_NE(w, nullptr);
}

// A TIN pasted from a workbook or a mail in any form the TIN rule reads is
// that TIN in the box and in the file, never cut to the box's length.
TEST_F(PayerScreenTest, ATinPastedInAnyFormOfTheRuleIsSavedWhole) {
  using pastedtins::G;
  frmMasterPayers *m = OpenMaster();
  for (const auto &t : pastedtins::kPasted) {
    SCOPED_TRACE(t.pasted);
    frmCompany *w = AddPayerScreen(m);
    ASSERT_TRUE(w);
    FillNewPayer(w);
    const bool ssn = t.groups == G::Ssn;
    if (ssn) prompts_->message(QStringLiteral("This Payer is setup with an SSN"));
    QTest::mouseClick(ssn ? w->optSSN : w->optEIN, Qt::LeftButton);
    pastedtins::PasteInto(w->txtTIN, t.pasted);
    Leave(w->txtTIN);
    const QString digits = QLatin1String(t.digits);
    const QString tin = ssn ? richconst::FormatSSN(digits) : richconst::FormatEIN(digits);
    EXPECT_EQ(w->txtTIN->text(), tin);
    Click(w->cmdSave);
    prompts_->verifyDone();
    EXPECT_EQ(Text("SELECT Comp_ID || '|' || E_SSN FROM COMPANY ORDER BY CompanyID DESC LIMIT 1"),
              ssn ? "|" + tin : tin + "|");
  }
}

TEST_F(PayerScreenTest, BoxesFormatWhatIsTypedAndDropWhatDoesNotBelong) {
  frmCompany *w = AddPayerScreen(OpenMaster());
  ASSERT_TRUE(w);
  Type(w->txtPhone, QStringLiteral("5551234567"));
  EXPECT_EQ(w->txtPhone->text(), "(555) 123-4567");
  EXPECT_EQ(w->txtPhone->cursorPosition(), 14);
  QTest::keyClicks(w->txtPhone, QStringLiteral("8x"));
  EXPECT_EQ(w->txtPhone->text(), "(555) 123-4567") << "an eleventh digit and a letter are dropped";
  QTest::keyClick(w->txtPhone, Qt::Key_Backspace);
  EXPECT_EQ(w->txtPhone->text(), "(555) 123-456");
  w->txtPhone->selectAll();
  QTest::keyClicks(w->txtPhone, QStringLiteral("9"));
  EXPECT_EQ(w->txtPhone->text(), "(9");
  EXPECT_EQ(w->txtPhone->cursorPosition(), 2);
  w->txtPhone->selectAll();
  QTest::keyClick(w->txtPhone, Qt::Key_Backspace);
  QTest::keyClick(w->txtPhone, Qt::Key_Backspace);
  Leave(w->txtPhone);
  EXPECT_EQ(w->txtPhone->text(), "") << "a lone parenthesis is emptied on leaving";

  Type(w->txtZip, QStringLiteral("12345"));
  EXPECT_EQ(w->txtZip->text(), "12345-");
  Leave(w->txtZip);
  EXPECT_EQ(w->txtZip->text(), "12345");
  Type(w->txtZip, QStringLiteral("K1A 0B1"));
  EXPECT_EQ(w->txtZip->text(), "101") << "only digits reach a ZIP box";

  Type(w->txtPostal, QStringLiteral("k1a 0b1"));
  EXPECT_EQ(w->txtPostal->text(), "K1A 0B1");

  // The TIN box: an EIN is laid out on leaving; more than nine digits are cut.
  Type(w->txtTIN, QStringLiteral("12345678901"));
  Leave(w->txtTIN);
  EXPECT_EQ(w->txtTIN->text(), "12-3456789");
  // One pasted with an invisible format character inside it is that TIN.
  Type(w->txtTIN, QStringLiteral("1"));
  w->txtTIN->selectAll();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("47-70\u200B00001"));
  w->txtTIN->paste();
  Leave(w->txtTIN);
  EXPECT_EQ(w->txtTIN->text(), "47-7000001");
  // A text that is neither a TIN nor "APPLIED FOR" is refused and stays as
  // typed; the words themselves are the user's choice.
  for (const char *typo : {"abc", "12-34567O9"}) {
    Type(w->txtTIN, QString::fromLatin1(typo));
    prompts_->message(QString::fromLatin1(richconst::kTinRefused));
    Leave(w->txtTIN);
    prompts_->verifyDone();
    EXPECT_EQ(w->txtTIN->text(), QString::fromLatin1(typo).toUpper()) << "kept as typed";
  }
  Type(w->txtTIN, QStringLiteral("applied for"));
  Leave(w->txtTIN);
  EXPECT_EQ(w->txtTIN->text(), "APPLIED FOR");
  EXPECT_TRUE(w->optEIN->isChecked());
  EXPECT_FALSE(w->cboType->isEnabled());
  // An SSN payer: the self-employed mark is set and the W-3 lists are off.
  w->optSSN->click();
  EXPECT_TRUE(w->optEIN->isChecked()) << "\"APPLIED FOR\" stays with EIN";
  Type(w->txtTIN, QStringLiteral("987654321"));
  w->optSSN->click();
  Leave(w->txtTIN);
  EXPECT_EQ(w->txtTIN->text(), "987-65-4321");
  EXPECT_TRUE(w->chkSelComp->isChecked());
  EXPECT_FALSE(w->cboKind->isEnabled());

  Type(w->txtCoName, QString(200, QLatin1Char('N')));
  EXPECT_EQ(w->txtCoName->text().size(), 40) << "a name box takes 40 characters";
}

// Every digit typed stays when the kind is switched by a click, before the
// typing, with the caret still in the box, or after the box was left.
// Steps: T types the nine digits as keys, E and S click the EIN and SSN
// options, L leaves the box.
TEST_F(PayerScreenTest, SwitchingTheTinKindKeepsEveryTypedDigit) {
  struct Case {
    const char *steps;
    const char *shown;
  };
  const Case cases[] = {
      {"TS", "479-98-8776"}, {"TLS", "479-98-8776"}, {"STE", "47-9988776"},  {"STLE", "47-9988776"},
      {"STL", "479-98-8776"}, {"SETL", "47-9988776"}, {"TSES", "479-98-8776"},
  };
  frmMasterPayers *m = OpenMaster();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.steps);
    frmCompany *w = AddPayerScreen(m);
    ASSERT_TRUE(w);
    for (const char step : std::string_view(c.steps)) {
      if (step == 'T') Type(w->txtTIN, QStringLiteral("479988776"));
      QRadioButton *option = step == 'E' ? w->optEIN : step == 'S' ? w->optSSN : nullptr;
      if (option) {
        QTest::mouseClick(option, Qt::LeftButton);
        QApplication::processEvents();
      }
      if (step == 'L') Leave(w->txtTIN);
    }
    Leave(w->txtTIN);
    EXPECT_EQ(w->txtTIN->text(), c.shown);
    EXPECT_EQ(w->optSSN->isChecked(), QString(c.shown).size() == 11);
    delete w;
  }
}

TEST_F(PayerScreenTest, WithNoPayerOnTheScreenMostBoxesRefuseKeys) {
  // Opened with no payer chosen: no payer number, the name box reads "Select Payer".
  frmCompany *w = frmCompany::Load();
  Activate(w);
  EXPECT_EQ(w->lblCo->text(), "");
  EXPECT_EQ(w->txtCoName->text(), "Select Payer");
  prompts_->message("Please click the New button to create a new payer/company.");
  QTest::keyClicks(w->txtAddress1, QStringLiteral("x"));
  EXPECT_EQ(w->txtAddress1->text(), "");
  QTest::keyClicks(w->txtContactName, QStringLiteral("x"));
  EXPECT_EQ(w->txtContactName->text(), "") << "silently dropped";
  w->txtName2->setText(QStringLiteral("old"));
  QTest::keyClicks(w->txtName2, QStringLiteral("x"));
  EXPECT_EQ(w->txtName2->text(), "") << "the box is emptied";
  QTest::keyClicks(w->txtTIN, QStringLiteral("1"));
  EXPECT_EQ(w->txtTIN->text(), "1");
  prompts_->message("Please enter a valid EIN.");  // leaving the TIN box for the button
  prompts_->message("Please select a payer (company) before deleting its record.");
  Click(w->cmdDelete);
  prompts_->message("Please select a payer/company first.");
  Click(w->cmdStateID);
}

// Each row spoils one box of a complete new payer; Save shows the message
// and writes nothing.
struct BadValue {
  const char *what;
  std::function<void(PayerUiTest *, frmCompany *)> spoil;
  std::vector<const char *> messages;  // in the order shown
  bool marks = true;                   // the missing-field highlight starts
};

class PayerBadInputTest : public PayerUiTest {
 public:
  using PayerUiTest::Leave;
  using PayerUiTest::Type;
};

TEST_F(PayerBadInputTest, EveryBoxRefusesItsBadValuesAndNothingIsWritten) {
  using T = PayerBadInputTest;
  const std::vector<BadValue> rows = {
      {"letters in the EIN",
       [](PayerUiTest *, frmCompany *w) {
         T::Type(w->txtTIN, "12-34A6789");
         T::Leave(w->txtTIN);
       },
       {richconst::kTinRefused, richconst::kTinRefused},
       false},
      {"a refused EIN prefix",
       [](PayerUiTest *, frmCompany *w) {
         T::Type(w->txtTIN, "071234567");
         T::Leave(w->txtTIN);
       },
       {"Please enter a valid EIN.", "Please enter a valid EIN."},
       false},
      {"a short EIN",
       [](PayerUiTest *, frmCompany *w) {
         T::Type(w->txtTIN, "1234567");
         T::Leave(w->txtTIN);
       },
       {"Please enter a valid EIN."},
       false},
      {"letters in an SSN",
       [](PayerUiTest *, frmCompany *w) {
         w->optSSN->click();
         T::Type(w->txtTIN, "123-45-67A9");
         T::Leave(w->txtTIN);
       },
       {richconst::kTinRefused, richconst::kTinRefused},
       false},
      {"no TIN", [](PayerUiTest *, frmCompany *w) { w->txtTIN->clear(); }, {}},
      {"no name", [](PayerUiTest *, frmCompany *w) { w->txtCoName->clear(); }, {"Please enter a name for the payer."}},
      {"no address", [](PayerUiTest *, frmCompany *w) { w->txtAddress1->clear(); },
       {"Please enter full address for the payer."}},
      {"no city", [](PayerUiTest *, frmCompany *w) { w->txtCity->clear(); }, {"Please enter full address for the payer."}},
      {"no state",
       [](PayerUiTest *, frmCompany *w) {
         w->cboState->setCurrentIndex(-1);
         w->cboState->setEditText(QString());
       },
       {"Please select a valid State."}},
      {"an unknown state",
       [](PayerUiTest *, frmCompany *w) {
         T::Type(w->cboState, "zz");
         T::Leave(w->cboState);
       },
       // Leaving the box refuses it and brings the focus back, so leaving it
       // again for Save refuses it once more.
       {"Please select a proper state.", "Please select a proper state.", "Please select a valid State."}},
      {"a Canadian postal code in the ZIP box",
       [](PayerUiTest *, frmCompany *w) {
         T::Type(w->txtZip, "K1A 0B1");
         T::Leave(w->txtZip);
       },
       {"Please enter full address for the payer."}},
      {"no telephone", [](PayerUiTest *, frmCompany *w) { w->txtPhone->clear(); }, {"Please enter a valid phone number."}},
      {"a short telephone", [](PayerUiTest *, frmCompany *w) { T::Type(w->txtPhone, "555123"); },
       {"Please enter a valid phone number."}},
      {"no contact", [](PayerUiTest *, frmCompany *w) { w->txtContactName->clear(); },
       {"Please enter Contact name for the payer."}},
      {"a Canadian payer without a province",
       [](PayerUiTest *t, frmCompany *w) {
         t->Choose(w->cboCountry, "CANADA");
         T::Type(w->txtPostal, "K1A 0B1");
       },
       {"Please select a valid Province."},
       false},
      // A paste holding what no form can carry is refused, the box named.
      {"a control character pasted into the name",
       [](PayerUiTest *, frmCompany *w) {
         w->txtCoName->selectAll();
         w->txtCoName->insert(QStringLiteral("Acme\aSupply"));
       },
       {"The payer's name holds U+0007, which no form can carry. Please remove it."},
       false},
      {"a right-to-left override pasted into the street",
       [](PayerUiTest *, frmCompany *w) {
         w->txtAddress1->selectAll();
         w->txtAddress1->insert(QStringLiteral("12 Elm\u202ESt"));
       },
       {"The street address holds U+202E, which no form can carry. Please remove it."},
       false},
      {"a French payer without a postal code",
       [](PayerUiTest *t, frmCompany *w) {
         t->Choose(w->cboCountry, "FRANCE");
         T::Type(w->txtLocale, "Ile-de-France");
       },
       {"Please enter full address for the payer."}},
  };
  for (const BadValue &row : rows) {
    SCOPED_TRACE(row.what);
    frmMasterPayers *m = OpenMaster();
    frmCompany *w = AddPayerScreen(m);
    ASSERT_TRUE(w);
    FillNewPayer(w);
    for (const char *text : row.messages) prompts_->message(QString::fromUtf8(text));
    row.spoil(this, w);
    Click(w->cmdSave);
    prompts_->verifyDone();
    EXPECT_EQ(Payers(), 0);
    EXPECT_EQ(frmCompany::Loaded(), w) << "the screen stays open with what was typed";
    EXPECT_EQ(w->Timer1->isActive(), row.marks);
    w->bChange = 0;
    w->close();
    m->close();
    QApplication::processEvents();
  }
}

// A name in letters the paper forms print but the e-file text cannot carry
// is saved, and the save says at once that the payer cannot be e-filed.
TEST_F(PayerScreenTest, LettersTheEfileCannotCarryAreSavedAndSaid) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  ASSERT_TRUE(w);
  FillNewPayer(w);
  w->txtCoName->selectAll();
  w->txtCoName->insert(QStringLiteral("\u6771\u4EAC Trading"));
  w->txtCity->selectAll();
  w->txtCity->insert(QStringLiteral("Z\u00FCrich"));  // an accent the e-file text takes off
  prompts_->message("The payer's name holds \"\u6771\", which the e-file text cannot carry: this payer's returns "
                    "print on paper forms, but they cannot be e-filed until it is changed.");
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(Payers(), 1);
  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 1"), QStringLiteral("\u6771\u4EAC Trading"));
}

// A paste of 10,000 characters is cut to the box's 40 and told so, the box
// named with its limit; what it kept that no form carries (a right-to-left
// override, a control character) refuses the save with the box named and
// nothing stored; once those are gone the save keeps the street, says that
// its other letters cannot be e-filed, and the note says the street is
// longer than the 22 characters the W-2 employer record takes.
TEST_F(PayerScreenTest, AHugePasteIsToldCutRefusedWhereNoFormCarriesItAndSaidWhereTheEfileCannot) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  ASSERT_TRUE(w);
  FillNewPayer(w);
  const QString kept = QStringLiteral("12 Elm St \u202E\u6771\u4EAC\a Building 7, Suite 4400 B1");
  ASSERT_EQ(kept.size(), 40);
  QString clip = kept;
  while (clip.size() < 10000) clip += QStringLiteral("\t\u202Dxx\u5317\r\n");
  QGuiApplication::clipboard()->setText(clip.left(10000));
  w->txtAddress1->selectAll();
  prompts_->message("The street address holds at most 40 characters: what was pasted was cut to \"12 Elm St");
  QTest::keyClick(w->txtAddress1, Qt::Key_V, Qt::ControlModifier);
  prompts_->verifyDone();
  EXPECT_EQ(w->txtAddress1->text(), kept);
  EXPECT_TRUE(w->lblEfileNote->isVisible());
  EXPECT_EQ(w->lblEfileNote->text(),
            "The street address is longer than the 22 characters the W-2 e-file record takes: it prints on paper "
            "forms, but it must be shortened before the W-2 forms are e-filed.");

  prompts_->message("The street address holds U+202E, which no form can carry. Please remove it.");
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(Payers(), 0);
  EXPECT_TRUE(w->txtAddress1->hasFocus());

  const QString street = QStringLiteral("12 Elm St \u6771\u4EAC Building 7, Suite 44");
  w->txtAddress1->selectAll();
  w->txtAddress1->insert(street);
  EXPECT_TRUE(w->lblEfileNote->isVisible());
  prompts_->message("The street address holds \"\u6771\", which the e-file text cannot carry: this payer's returns "
                    "print on paper forms, but they cannot be e-filed until it is changed.");
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(Payers(), 1);
  EXPECT_EQ(Text("SELECT Address1 FROM COMPANY WHERE CompanyID = 1"), street);
}

// Every payer text an e-file record keeps fewer characters of, from the
// records' own list: one character past the field is said at its boxes by
// the name the build refuses it by; at the field's width nothing is said.
TEST_F(PayerScreenTest, EveryTextPastItsEfileFieldIsSaidAtItsBoxes) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  ASSERT_TRUE(w);
  FillNewPayer(w);
  ASSERT_FALSE(efile::PayerCarriedTexts().empty());
  for (const efile::CarriedText &t : efile::PayerCarriedTexts()) {
    SCOPED_TRACE(t.what.toStdString());
    std::vector<QLineEdit *> boxes;
    for (const QString &c : t.columns) boxes.push_back(w->BoxOfColumn(c));
    int room = 0;
    for (QLineEdit *b : boxes) room += b->maxLength();
    room += int(boxes.size()) - 1;
    if (room <= t.limit.width) continue;  // the boxes cannot pass the field
    for (const int length : {t.limit.width + 1, t.limit.width}) {
      // The boxes share the length, one blank between them as joined, so
      // that no other record's limit of one box is passed.
      const int each = (length - int(boxes.size()) + 1) / int(boxes.size());
      int left = length;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int n = std::min(boxes[i]->maxLength(), i + 1 == boxes.size() ? left : each);
        Type(boxes[i], QString(n, QLatin1Char('a')));
        left -= n + 1;
        if (left < 0) left = 0;
      }
      if (length > t.limit.width) {
        EXPECT_TRUE(w->lblEfileNote->isVisible());
        EXPECT_TRUE(w->lblEfileNote->text().startsWith(t.what + QLatin1Char(' ')))
            << w->lblEfileNote->text().toStdString();
        EXPECT_EQ(boxes.front()->toolTip(), w->lblEfileNote->text()) << "said at the box";
      } else {
        EXPECT_FALSE(w->lblEfileNote->isVisible()) << w->lblEfileNote->text().toStdString();
      }
    }
    for (QLineEdit *b : boxes) Type(b, QStringLiteral("b"));
  }
}

// Every payer text a record of either e-file keeps fewer characters of,
// stored one character past the field (last year's data brings such texts):
// the screen shows it whole and says so at its box, as its tip and in the
// note, by the name the build refuses it by.
TEST_F(PayerScreenTest, EveryStoredTextPastItsEfileFieldShowsWholeAndIsSaidAtItsBox) {
  AddPayer(SamplePayer(1));
  frmMasterPayers *m = OpenMaster();
  QStringList records;
  for (const efile::CarriedText &t : efile::PayerCarriedTexts()) {
    SCOPED_TRACE(t.what.toStdString());
    if (!records.contains(t.limit.record)) records << t.limit.record;
    Exec(QStringLiteral("DELETE FROM COMPANY"));
    AddPayer(SamplePayer(1));
    QStringList sets;
    std::vector<QString> texts;
    int left = t.limit.width + 1;
    const int each = (left - int(t.columns.size()) + 1) / int(t.columns.size());
    for (int i = 0; i < t.columns.size(); ++i) {
      const int n = i + 1 == t.columns.size() ? left : each;
      left -= n + 1;
      texts.push_back(QString(n, QLatin1Char('a')));
      sets << QStringLiteral("%1 = '%2'").arg(t.columns[i], texts.back());
    }
    // The province or locale box is a foreign payer's.
    if (t.columns.contains(QStringLiteral("Province")))
      sets << QStringLiteral("CountryCode = 'FR', CountryName = 'FRANCE', PostalCode = '75001', State = '', Zip = ''");
    Exec(QStringLiteral("UPDATE COMPANY SET ") + sets.join(QStringLiteral(", ")));
    frmCompany *w = EditPayerScreen(m, 1);
    ASSERT_TRUE(w);
    for (int i = 0; i < t.columns.size(); ++i) EXPECT_EQ(w->BoxOfColumn(t.columns[i])->text(), texts[std::size_t(i)]);
    QLineEdit *box = w->BoxOfColumn(t.columns.front());
    EXPECT_TRUE(w->lblEfileNote->isVisible());
    EXPECT_TRUE(w->lblEfileNote->text().startsWith(t.what + QLatin1Char(' '))) << w->lblEfileNote->text().toStdString();
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("e-file record takes"))) << box->toolTip().toStdString();
    Click(w->cmdClose);
    EXPECT_EQ(frmCompany::Loaded(), nullptr);
    // A payer whose returns all go in the other e-file is told nothing of
    // this one's record.
    const QString other = t.limit.record == QLatin1String("IRS") ? QStringLiteral("W2") : QStringLiteral("[1099MISC]");
    Exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')").arg(other));
    w = EditPayerScreen(m, 1);
    ASSERT_TRUE(w);
    const QString record = QStringLiteral("the %1 e-file record").arg(t.limit.record);
    EXPECT_FALSE(w->lblEfileNote->text().contains(record)) << w->lblEfileNote->text().toStdString();
    EXPECT_FALSE(w->BoxOfColumn(t.columns.front())->toolTip().contains(record));
    Click(w->cmdClose);
    Exec(QStringLiteral("DELETE FROM %1").arg(other));
  }
  EXPECT_EQ(records, (QStringList{"W-2", "IRS"}));
}

// A paste the box holds whole is pasted with nothing said, from the keys
// or the box's menu.
TEST_F(PayerScreenTest, APasteThatFitsIsPastedWithoutAWord) {
  frmCompany *w = AddPayerScreen(OpenMaster());
  ASSERT_TRUE(w);
  FillNewPayer(w);
  QGuiApplication::clipboard()->setText(QStringLiteral("Springfield"));
  w->txtCity->selectAll();
  QTest::keyClick(w->txtCity, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(w->txtCity->text(), "Springfield");
  QGuiApplication::clipboard()->setText(QStringLiteral("9876"));
  w->txtOfficeCode->selectAll();
  QTest::keyClick(w->txtOfficeCode, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtOfficeCode->text(), "9876");
  prompts_->verifyDone();
}

// Text dropped on a box as a person drops it from another program.
void Drop(QLineEdit *box, const QString &text) {
  QMimeData data;
  data.setText(text);
  const QPoint at(box->width() - 2, box->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &drop);
}

// A drop the box cuts is told as a paste is; one it holds whole is dropped
// without a word.
TEST_F(PayerScreenTest, TextDroppedOnABoxIsToldCutAsAPasteIs) {
  frmCompany *w = AddPayerScreen(OpenMaster());
  ASSERT_TRUE(w);
  FillNewPayer(w);
  w->txtCity->clear();
  Drop(w->txtCity, QStringLiteral("Springfield"));
  EXPECT_EQ(w->txtCity->text(), "Springfield");
  prompts_->verifyDone();

  w->txtAddress1->clear();
  prompts_->message("The street address holds at most 40 characters: what was pasted was cut to \"12 Elm St");
  Drop(w->txtAddress1, QStringLiteral("12 Elm St Building 7, Suite 4400 B1 Rear Entrance"));
  prompts_->verifyDone();
  EXPECT_EQ(w->txtAddress1->text(), "12 Elm St Building 7, Suite 4400 B1 Rear");
}

// A key typed into a full box of the payer screen is said at the box with
// its limit, for a payer in the states and one abroad (whose locale and
// postal code boxes are shown then), nothing typed past the limit kept.
TEST_F(PayerScreenTest, EveryFullBoxSaysItsLimitAtTheKeyItRefuses) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  ASSERT_TRUE(w);
  FillNewPayer(w);
  const QStringList home = ExpectEveryFullBoxSaysItsLimit(w, QStringLiteral("7"), {{"txtPhone", "7"}});
  for (const char *box : {"txtAddress1", "txtEmail", "txtZip", "txtPhone"})
    EXPECT_TRUE(home.contains(QLatin1String(box))) << box << " untried: " << home.join(' ').toStdString();
  EXPECT_EQ(w->txtAddress1->text().size(), w->txtAddress1->maxLength());
  Choose(w->cboCountry, QStringLiteral("CANADA"));
  const QStringList abroad = ExpectEveryFullBoxSaysItsLimit(w);
  EXPECT_TRUE(abroad.contains("txtPostal")) << abroad.join(' ').toStdString();
}

// A foreign payer's city, locale, postal code and country run across the
// IRS payer record's city, state and ZIP code fields (51 characters): past
// them, the note says so at the city box as they are typed or chosen; within
// them, or for an address in the states, nothing is said.
TEST_F(PayerScreenTest, AForeignAddressPastTheIrsFieldsIsSaidAtTheCity) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  FillNewPayer(w, QStringLiteral("Lavande SARL"));
  Type(w->txtCity, QStringLiteral("Saint-Remy-de-Provence"));
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << w->lblEfileNote->text().toStdString();
  Choose(w->cboCountry, QStringLiteral("FRANCE"));
  Type(w->txtPostal, QStringLiteral("13210"));
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << "city, postal code and country take 35";
  Type(w->txtLocale, QStringLiteral("Bouches-du-Rhone"));
  EXPECT_TRUE(w->lblEfileNote->isVisible());
  const QString said = QStringLiteral(
      "The city, province, postal code and country of the foreign address are longer together than the 51 "
      "characters the IRS e-file record takes: they print on paper forms, but they must be shortened before the "
      "forms are e-filed.");
  EXPECT_EQ(w->lblEfileNote->text(), said);
  EXPECT_EQ(w->txtCity->toolTip(), said);
  Type(w->txtLocale, QStringLiteral("Bouches"));
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << w->lblEfileNote->text().toStdString();
}

TEST_F(PayerScreenTest, ForeignPayersNeedTheirPostalCodeExceptInHongKong) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  FillNewPayer(w, QStringLiteral("Maple Ltd"));
  Choose(w->cboCountry, QStringLiteral("CANADA"));
  EXPECT_TRUE(w->cboProvince->isVisible());
  EXPECT_TRUE(w->txtPostal->isVisible());
  EXPECT_FALSE(w->txtZip->isVisible());
  EXPECT_FALSE(w->cboState->isEnabled());
  Choose(w->cboProvince, QStringLiteral("ON"));
  Type(w->txtPostal, QStringLiteral("k1a 0b1"));
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT CountryCode || '|' || CountryName || '|' || Province || '|' || PostalCode || '|' || State || "
                 "'|' || Zip FROM COMPANY"),
            "CA|CANADA|ON|K1A 0B1||");

  w = AddPayerScreen(m);
  FillNewPayer(w, QStringLiteral("Harbour Ltd"));
  Type(w->txtOfficeCode, QStringLiteral("0002"));
  Choose(w->cboCountry, QStringLiteral("HONG KONG"));
  EXPECT_TRUE(w->txtLocale->isVisible());
  Type(w->txtLocale, QStringLiteral("Kowloon"));
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT CountryCode || '|' || Province || '|' || PostalCode FROM COMPANY WHERE Name = 'Harbour Ltd'"),
            "HK|Kowloon|");
}

TEST_F(PayerScreenTest, SaveAndAddAnotherAfterAnEditIsTitledForTheNewPayer) {
  AddPayer(SamplePayer(1));
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->windowTitle(), "Edit Payer/Company");
  Type(w->txtCity, QStringLiteral("Peoria"));
  ExpectSaved();
  Click(w->cmdNew);
  ASSERT_EQ(frmCompany::Loaded(), w);
  EXPECT_TRUE(w->chkNewRec->isChecked());
  EXPECT_EQ(w->windowTitle(), "Add Payer/Company");
}

TEST_F(PayerScreenTest, SaveAndAddAnotherPreparesTheNextPayer) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  FillNewPayer(w);
  Click(w->cmdNew);
  EXPECT_EQ(Payers(), 1);
  ASSERT_EQ(frmCompany::Loaded(), w) << "the screen stays open";
  EXPECT_EQ(w->lblCo->text(), "2");
  EXPECT_EQ(w->txtCoName->text(), "");
  EXPECT_TRUE(w->chkNewRec->isChecked());
  EXPECT_FALSE(w->cmdSave->isEnabled());
  EXPECT_EQ(m->lblPayerName->text(), "Acme Supply") << "the list screen takes up the payer just added";

  // A second location of the same business under the same EIN: its first
  // location's code is taken; left empty it gets the next one.
  FillNewPayer(w);
  Type(w->txtAddress1, QStringLiteral("99 Oak Ave"));
  Type(w->txtOfficeCode, QStringLiteral("0001"));
  prompts_->message("This location code is associated with another payer.  Please choose a different location code.");
  Leave(w->txtOfficeCode);
  EXPECT_EQ(QApplication::focusWidget(), w->txtOfficeCode);
  w->txtOfficeCode->clear();
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT group_concat(OfficeCode, ',') FROM (SELECT OfficeCode FROM COMPANY ORDER BY CompanyID)"),
            "0001,0002");
}

TEST_F(PayerScreenTest, AnEditReachesTheReturnsAndTheTransmittals) {
  AddPayer(SamplePayer(1));
  AddPayer(SamplePayer(2));
  AddRowsEverywhere(1, 1);
  AddRowsEverywhere(2, 1);
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = EditPayerScreen(m, 1);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Edit Payer/Company");
  EXPECT_EQ(w->txtCoName->text(), "Payer 1");
  EXPECT_EQ(w->bChange, 0);

  Type(w->txtCoName, QStringLiteral("Dunn's Hardware "));
  Type(w->txtCity, QStringLiteral("Peoria"));
  Choose(w->cboType, QStringLiteral("944 (Annual)"));
  ExpectSaved();
  Click(w->cmdSave);

  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 1"), "Dunn\"s Hardware");
  EXPECT_EQ(Text("SELECT P_Name || '|' || P_CSZ FROM \"1099MISC\" WHERE COMPFEDID = 1"),
            "Dunn\"s Hardware|Peoria, IL 62701");
  EXPECT_EQ(Text("SELECT E_Name FROM W2 WHERE COMPFEDID = 1"), "Dunn\"s Hardware");
  EXPECT_EQ(Text("SELECT P_Name FROM \"1096\" WHERE COMPFEDID = 1"), "Dunn\"s Hardware");
  EXPECT_EQ(Text("SELECT \"944_CHKBX\" FROM W3 WHERE COMPFEDID = 1"), "X");
  EXPECT_EQ(Text("SELECT CHKSEC218 FROM W3C WHERE COMPFEDID = 1"), "X");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE COMPFEDID = 2 AND P_Name IS NULL"), 1)
      << "other payers' rows are untouched";
  EXPECT_EQ(m->lblPayerName->text(), "Dunn's Hardware");
}

// A payer's save that would leave one of his stored returns refused by its
// own Save (a W-2 under the household minimum, the payer made a household
// employer) is refused in that Save's words, naming the return; nothing is
// written and the return still passes.
TEST_F(PayerScreenTest, ASaveThatWouldLeaveAStoredReturnRefusedIsRefusedNamingIt) {
  AddPayer(SamplePayer(1));
  testrows::AddReturn(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                      {{"FEDERALID", SamplePayer(1).Tin()}, {"E_NAME", "Payer 1"}, {"EE_SSN", "223-45-6789"},
                       {"EE_FNAME", "Ann"}, {"EE_LNAME", "Lee"}, {"EE_ADDR1", "5 Oak St"},
                       {"EMP_CITY", "Dover, DE 19901"}, {"WAGES", "1000.00"}, {"SS_WAGES", "1000.00"},
                       {"SSTX_WH", "62.00"}, {"MED_WAGES", "1000.00"}, {"MEDTX_WH", "14.50"}});
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  const auto refused = [&w2]() -> QString {
    work::ReturnDocument doc;
    EXPECT_TRUE(formdata::LoadDocument(w2, doc, QStringLiteral("COMPFEDID = 1"), {}));
    const formdata::Refused r = formdata::SaveRefused(formdata::CheckedDocument(w2, doc));
    return r ? r->text() : QString();
  };
  ASSERT_EQ(refused(), QString()) << "the stored W-2 passes";
  const QString company = Text("SELECT TYPE || '|' || Name FROM COMPANY WHERE CompanyID = 1");
  const QString row = Text("SELECT E_NAME || '|' || FEDERALID FROM W2 WHERE COMPFEDID = 1");

  frmMasterPayers *m = OpenMaster();
  frmCompany *w = EditPayerScreen(m, 1);
  ASSERT_TRUE(w);
  Type(w->txtCoName, QStringLiteral("Lee Household"));
  Choose(w->cboType, QStringLiteral("Household Employer"));
  prompts_->message(QStringLiteral("The W-2 of Lee, Ann would be refused:\r\nWages, tips, other compensation amount "
                                   "entered is less than the current year minimum of $1,900."));
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Text("SELECT TYPE || '|' || Name FROM COMPANY WHERE CompanyID = 1"), company);
  EXPECT_EQ(Text("SELECT E_NAME || '|' || FEDERALID FROM W2 WHERE COMPFEDID = 1"), row);
  EXPECT_EQ(refused(), QString());
}

// A name stored longer than the box takes (the column holds 50, last
// year's roll-over brings such names) shows whole, with the IRS record's
// limit said at the box, and saves: unchanged, and after it is shortened.
// A save never takes the payer's own row for another with its TIN.
TEST_F(PayerScreenTest, AStoredNamePastTheBoxShowsWholeAndSaves) {
  payers::PayerRecord r = SamplePayer(1);
  const QString longName = QStringLiteral("Northwestern Regional Hardware Supply Cooperative");
  ASSERT_EQ(longName.size(), 49);
  r.Name = longName;
  AddPayer(r);
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = EditPayerScreen(m, 1);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txtCoName->text(), longName);
  EXPECT_TRUE(w->lblEfileNote->isVisible());
  EXPECT_TRUE(w->lblEfileNote->text().startsWith(QStringLiteral("The name is longer than the 40 characters the IRS")))
      << w->lblEfileNote->text().toStdString();
  EXPECT_EQ(w->txtCoName->toolTip(), w->lblEfileNote->text());

  Type(w->txtCity, QStringLiteral("Peoria"));
  ExpectSaved();
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT Name || '|' || City FROM COMPANY"), longName + QStringLiteral("|Peoria"));

  w = EditPayerScreen(m, 1);
  ASSERT_TRUE(w);
  Type(w->txtCoName, QStringLiteral("NW Regional Hardware Co-op"));
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << w->lblEfileNote->text().toStdString();
  ExpectSaved();
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT Name FROM COMPANY"), "NW Regional Hardware Co-op");
  EXPECT_EQ(frmCompany::Loaded(), nullptr) << "Save closes the screen";

  // A new payer's name box still takes 40 characters.
  frmCompany *added = AddPayerScreen(m);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->txtCoName->maxLength(), 40);
}

TEST_F(PayerScreenTest, AnIncompleteStoredPayerIsRefusedWithEveryMessage) {
  payers::PayerRecord r = SamplePayer(1);
  AddPayer(r);
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = EditPayerScreen(m, 1);
  Type(w->txtAddress1, QStringLiteral(" "));
  w->txtAddress1->clear();
  w->txtContactName->clear();
  prompts_->message("Please enter full address for the payer.")
      .message("Please enter Contact name for the payer.")
      .message("Please enter complete information for this payer.");
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT Address1 || '|' || CONTACTNAME FROM COMPANY"), "1 Main St|Pat Doe");

  // A telephone of 13 characters is refused before anything else.
  Type(w->txtAddress1, QStringLiteral("2 Main St"));
  Type(w->txtContactName, QStringLiteral("Lee"));
  w->txtPhone->setText(QStringLiteral("(555) 123-456"));
  prompts_->message("Please complete payer's telephone number.");
  Click(w->cmdSave);
  EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  EXPECT_EQ(Text("SELECT Address1 FROM COMPANY"), "1 Main St");
}

// Turning a payer's EIN into an SSN over his stored W-2s asks first,
// naming what the save deletes. No (the default) leaves the screen as
// typed and every table as it was; Yes deletes his W-2s, W-3 and W-3c
// rows and keeps everything else, his W-2c's among them.
TEST_F(PayerScreenTest, AnSsnOverStoredW2sAsksNamingWhatGoes) {
  AddPayer(SamplePayer(1));
  AddPerson(1, 1, "223-45-6789", "Ann", "Lee");
  AddRowsEverywhere(1, 1);
  Exec("DELETE FROM W2");
  testrows::AddReturn(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                      {{"FEDERALID", SamplePayer(1).Tin()}, {"EE_SSN", "223-45-6789"}, {"EE_FNAME", "Ann"},
                       {"EE_LNAME", "Lee"}, {"WAGES", "1000.00"}});
  Exec("UPDATE PERSON SET W2 = -1");
  // Every table of the payer, row by row, as it stands.
  const auto tables = [this] {
    QStringList out;
    for (const auto &t : returntables::All()) {
      const formtable::Entry *e = formtable::Find(t.code);
      const QString tin = e && !e->payerColumns.tin.isEmpty() ? e->payerColumns.tin : QStringLiteral("COMPFEDID");
      out << t.code + QLatin1Char('=') +
                 Text(QStringLiteral("SELECT COUNT(*) || ':' || IFNULL(group_concat(COALESCE(%1, ''), ','), '') FROM %2")
                          .arg(tin, returntables::Quoted(t.code)));
    }
    return out.join(QLatin1Char('|')) + Text("SELECT c.Comp_ID || '|' || c.E_SSN || '|' || group_concat(p.W2) FROM "
                                             "COMPANY c JOIN PERSON p ON p.CompanyID = c.CompanyID");
  };
  const QString before = tables();
  const QString question = QStringLiteral(
      "Saving with an SSN deletes this payer's 1 W-2 (Lee, Ann: wages 1,000.00), the payer's W-3 and the payer's W-3C; "
      "a W-2 needs an EIN. Delete them and save?");

  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  w->optSSN->click();
  Type(w->txtTIN, QStringLiteral("987654321"));
  Leave(w->txtTIN);
  prompts_->message(question, prompt::No);
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_NE(prompts_->seen().back().style & prompt::DefaultButton2, 0) << "No is the default";
  EXPECT_EQ(tables(), before) << "No changes nothing";
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->txtTIN->text(), "987-65-4321") << "the screen stays as typed";
  EXPECT_TRUE(w->optSSN->isChecked());

  prompts_->message(question, prompt::Yes);
  ExpectSaved();
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT Comp_ID || '|' || E_SSN FROM COMPANY"), "|987-65-4321");
  for (const char *gone : {"W2", "W3", "W3C"})
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(gone))), 0) << gone;
  EXPECT_EQ(Count("SELECT W2 FROM PERSON"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C"), 1) << "the W-2c's stay";
  EXPECT_EQ(Text("SELECT FEDERALID FROM \"1099INT\""), "987-65-4321");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1096\""), 1);
}

// Seven W-2s, one without an amount and none with a W-3: the question
// names the first five by recipient and number and counts the rest.
TEST_F(PayerScreenTest, AnSsnOverManyW2sNamesTheFirstFiveAndCountsTheRest) {
  AddPayer(SamplePayer(1));
  const char *last[] = {"Ng", "Lee", "Ox", "Poe", "Roe", "Sun", "Tan"};
  for (int p = 1; p <= 7; ++p) {
    const QString ssn = QStringLiteral("223-45-67%1").arg(p, 2, 10, QLatin1Char('0'));
    AddPerson(1, 8 - p, ssn, "Al", last[p - 1]);
    testrows::AddReturn(QStringLiteral("W2"), 1, 8 - p, QStringLiteral("1"),
                        {{"EE_SSN", ssn}, {"EE_FNAME", "Al"}, {"EE_LNAME", last[p - 1]},
                         {"WAGES", p == 6 ? QVariant() : QVariant(QString::number(p * 1000) + QStringLiteral(".00"))}});
  }
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  w->optSSN->click();
  Type(w->txtTIN, QStringLiteral("987654321"));
  Leave(w->txtTIN);
  prompts_->message(QStringLiteral("Saving with an SSN deletes this payer's 7 W-2s (Tan, Al: wages 7,000.00; Sun, Al; "
                                   "Roe, Al: wages 5,000.00; Poe, Al: wages 4,000.00; Ox, Al: wages 3,000.00; 2 more); "
                                   "a W-2 needs an EIN. Delete them and save?"),
                    prompt::No);
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), 7) << "No changes nothing";
}

// A payer with W-2s who chooses SSN and, asked before his W-2s go, keeps
// them: EIN chosen again gives back the kinds the SSN emptied, and the save
// stores them as they were. Picking the empty kind over his W-2s asks
// first; No stores nothing.
TEST_F(PayerScreenTest, AChangeOfMindGivesBackTheKindsAndAnEmptiedKindAsksFirst) {
  payers::PayerRecord payer = SamplePayer(1);
  payer.Type = QStringLiteral("943 (Agricultural)");
  payer.Kind = QStringLiteral("State/local 501c");
  AddPayer(payer);
  AddPerson(1, 1, "223-45-6789", "Ann", "Lee");
  testrows::AddReturn(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                      {{"FEDERALID", payer.Tin()}, {"EE_SSN", "223-45-6789"}, {"EE_FNAME", "Ann"}, {"EE_LNAME", "Lee"},
                       {"WAGES", "1000.00"}});
  Exec("UPDATE PERSON SET W2 = -1");
  const auto stored = [this] { return Text("SELECT Type || '|' || Kind FROM COMPANY WHERE CompanyID = 1"); };

  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  w->optSSN->click();
  EXPECT_EQ(w->cboType->currentText(), "") << "an SSN payer has no kind";
  prompts_->message(QStringLiteral("Saving with an SSN deletes"), prompt::No);
  Click(w->cmdSave);
  prompts_->verifyDone();
  w->optEIN->click();
  EXPECT_EQ(w->cboType->currentText(), "943 (Agricultural)");
  EXPECT_EQ(w->cboKind->currentText(), "State/local 501c");
  Type(w->txtContactName, QStringLiteral("Bea Ruiz"));
  ExpectSaved();
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(stored(), "943 (Agricultural)|State/local 501c");
  EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY WHERE CompanyID = 1"), "Bea Ruiz");

  w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  w->cboType->setCurrentIndex(0);
  emit w->cboType->activated(0);
  prompts_->message(QStringLiteral("Saving empties this payer's kind of payer (box b of the payer's W-3), which the "
                                   "payer's 1 W-2 need: the wage file cannot be made without them. Save without them?"),
                    prompt::No);
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(stored(), "943 (Agricultural)|State/local 501c") << "No stores nothing";
  EXPECT_TRUE(w->isVisible());
}

// A country chosen by mistake empties the boxes of the other address
// layout; choosing the payer's own again before Save gives them back.
TEST_F(PayerScreenTest, AChangeOfMindOnTheCountryGivesBackTheStateAndProvince) {
  AddPayer(SamplePayer(1));
  const auto stored = [this] { return Text("SELECT State || '|' || Zip || '|' || Province FROM COMPANY WHERE CompanyID = 1"); };
  const QString us = stored();
  ASSERT_FALSE(us.startsWith(u'|')) << "the payer has a state";
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  const QString state = w->cboState->currentText();
  Choose(w->cboCountry, QStringLiteral("CANADA"));
  EXPECT_EQ(w->cboState->currentText(), "");
  w->cboCountry->setCurrentIndex(0);
  emit w->cboCountry->activated(0);
  EXPECT_EQ(w->cboState->currentText(), state);
  ExpectSaved();
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_EQ(stored(), us);

  // A Canadian payer: a foreign country hides the province and empties it.
  Exec("UPDATE COMPANY SET State = '', Zip = '', CountryCode = 'CA', CountryName = 'CANADA', Province = 'ON', "
       "PostalCode = 'K1A 0B1' WHERE CompanyID = 1");
  w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->cboProvince->currentText(), "ON");
  Choose(w->cboCountry, QStringLiteral("FRANCE"));
  EXPECT_EQ(w->cboProvince->currentText(), "");
  Choose(w->cboCountry, QStringLiteral("CANADA"));
  EXPECT_EQ(w->cboProvince->currentText(), "ON");
}

// The payer's name emptied: Save says why and the screen stays with what
// was typed.
TEST_F(PayerScreenTest, AnEmptiedNameIsRefusedAndTheScreenKeepsWhatWasTyped) {
  AddPayer(SamplePayer(1));
  const QString stored = Text("SELECT Name || '|' || Address1 FROM COMPANY");
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  Type(w->txtAddress1, QStringLiteral("9 Elm St"));
  Type(w->txtCoName, QStringLiteral(" "));
  w->txtCoName->clear();
  prompts_->message(QStringLiteral("Please enter a name for the payer."));
  Click(w->cmdSave);
  prompts_->verifyDone();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->txtAddress1->text(), "9 Elm St") << "what was typed stays";
  EXPECT_EQ(QApplication::focusWidget(), w->txtCoName);
  EXPECT_EQ(Text("SELECT Name || '|' || Address1 FROM COMPANY"), stored);
}

// A state no list holds, then Cancel: no check of the box, nothing written,
// the screen gone.
TEST_F(PayerScreenTest, CancelLeavesWithoutAFieldCheck) {
  AddPayer(SamplePayer(1));
  const QString stored = Text("SELECT Name || '|' || Address1 || '|' || State FROM COMPANY");
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  Type(w->txtAddress1, QStringLiteral("9 Elm St"));
  w->cboState->setFocus();
  w->cboState->setEditText(QStringLiteral("ZZ"));
  QTest::mouseClick(w->cmdClose, Qt::LeftButton);
  QApplication::processEvents();
  prompts_->verifyDone();
  EXPECT_EQ(frmCompany::Loaded(), nullptr) << "Cancel leaves";
  EXPECT_EQ(Text("SELECT Name || '|' || Address1 || '|' || State FROM COMPANY"), stored);
}

// A street longer than the wage file's record takes is said at its box as
// it is typed, before Save (the record, its length, and that the paper
// holds it whole); the save still stores it whole.
TEST_F(PayerScreenTest, ALongStreetIsSaidBeforeTheSaveAndStoredWhole) {
  AddPayer(SamplePayer(1));
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  const QString street = QStringLiteral("1234 Northwest Industrial Parkway Bldg 7");
  ASSERT_EQ(street.size(), 40);
  EXPECT_FALSE(w->lblEfileNote->isVisible());
  Type(w->txtAddress1, street);
  EXPECT_TRUE(w->lblEfileNote->isVisible()) << "said before the save";
  EXPECT_TRUE(w->lblEfileNote->text().startsWith(QStringLiteral("The street address is longer than the 22 characters")))
      << w->lblEfileNote->text().toStdString();
  EXPECT_TRUE(w->lblEfileNote->text().contains(QStringLiteral("paper"))) << w->lblEfileNote->text().toStdString();
  EXPECT_EQ(w->txtAddress1->toolTip(), w->lblEfileNote->text());
  ExpectSaved();
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT Address1 FROM COMPANY"), street);
}

// A payer-screen save of a new street keeps the fax the W-3 saved, in his
// record and in every copy of it.
TEST_F(PayerScreenTest, ASaveKeepsTheFaxItDoesNotShowInEveryCopy) {
  AddPayer(SamplePayer(1));
  AddRowsEverywhere(1, 1);
  Exec("UPDATE COMPANY SET Fax = '(512) 555-0178'");
  Exec("UPDATE \"1096\" SET P_FAX = '(512) 555-0178'");
  Exec("UPDATE W3 SET FAX = '(512) 555-0178'");
  Exec("UPDATE W3C SET FAX = '(512) 555-0178'");
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  Type(w->txtAddress1, QStringLiteral("9 Elm St"));
  ExpectSaved();
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT Address1 || '|' || Fax FROM COMPANY"), "9 Elm St|(512) 555-0178");
  EXPECT_EQ(Text("SELECT P_ADDRLN1 || '|' || P_FAX FROM \"1096\""), "9 Elm St|(512) 555-0178");
  EXPECT_EQ(Text("SELECT E_ADDRLN1 || '|' || FAX FROM W3"), "9 Elm St|(512) 555-0178");
  EXPECT_EQ(Text("SELECT FAX FROM W3C"), "(512) 555-0178");
}

TEST_F(PayerScreenTest, ClosingWithUnsavedEditsAsksFirst) {
  AddPayer(SamplePayer(1));
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  Type(w->txtEmail, QStringLiteral("new@example.com"));
  EXPECT_EQ(w->bChange, -1);
  prompts_->message("you have unsaved data.", prompt::Yes);
  w->close();
  EXPECT_TRUE(w->isVisible()) << "Yes stays to save";
  prompts_->message("you have unsaved data.", prompt::No);
  w->close();
  QApplication::processEvents();
  EXPECT_EQ(frmCompany::Loaded(), nullptr);
  EXPECT_EQ(Text("SELECT Email FROM COMPANY"), "pat@example.com");
}

TEST_F(PayerScreenTest, DeletingRemovesThePayerAndEverythingFiledUnderIt) {
  AddOtherPayerTables();
  AddPayer(SamplePayer(1));
  AddPayer(SamplePayer(2));
  for (int payer : {1, 2}) {
    AddPerson(payer, 1, "123-45-6789", "Ann", "Lee");
    AddRowsEverywhere(payer, 1);
  }
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = EditPayerScreen(m, 1);
  prompts_->message("Do you want to DELETE this payer?", prompt::No);
  Click(w->cmdDelete);
  EXPECT_EQ(prompts_->seen().back().style, prompt::YesNo | prompt::DefaultButton2 | prompt::Critical);
  EXPECT_EQ(Payers(), 2);
  ASSERT_EQ(frmCompany::Loaded(), w) << "No leaves the screen as it was";

  prompts_->message("Do you want to DELETE this payer?", prompt::Yes);
  Click(w->cmdDelete);
  QApplication::processEvents();
  EXPECT_EQ(frmCompany::Loaded(), nullptr);
  for (const auto &table : Db().tableNames()) {
    for (const auto &col : Db().columns(table)) {
      if (table == QLatin1String("LogDeleted")) continue;
      if (col.name.compare("COMPFEDID", Qt::CaseInsensitive) && col.name.compare("CompanyID", Qt::CaseInsensitive))
        continue;
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = 1").arg(table, col.name)), 0)
          << table.toStdString();
    }
  }
  EXPECT_GT(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE COMPFEDID = 2"), 0);
  EXPECT_EQ(m->cboCompany->currentText(), "Select Payer");
  EXPECT_EQ(m->cboCompany->count(), 1);
}

// A payee's city, state and ZIP typed before his street are his own:
// closing the payer screen writes none of them away.
TEST_F(PayerScreenTest, CloseLeavesTheCityOfPayeesWithoutAStreet) {
  AddPayer(SamplePayer(1));
  AddPayer(SamplePayer(2));
  for (int payer : {1, 2}) AddPerson(payer, 1, "123-45-6789", "Ann", "Lee");
  Exec("UPDATE PERSON SET ADDRESS1 = '', CITY = 'Town', STATE = 'IL', ZIP = '60000'");
  testrows::AddPayee(1, 2, {{"SSN", "987-65-4321"}, {"ADDRESS1", "5 Rd"}, {"CITY", "Ville"}});
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  Click(w->cmdClose);
  EXPECT_EQ(Text("SELECT group_concat(CompanyID || ':' || CITY || STATE || ZIP, ',') FROM PERSON"),
            "1:TownIL60000,2:TownIL60000,1:Ville");
}

TEST_F(PayerScreenTest, OpenedFromAnEntryScreenThePayerCanBeSavedButNotDeleted) {
  AddPayer(SamplePayer(1));
  // The payer in work is the main window's.
  QWidget main;
  auto *work = new WorkContext(&main);
  work->putPayerInWork(1, QStringLiteral("Payer 1"));
  work->chooseForm(QStringLiteral("1099MISC"));
  payers_ui::seams().Main.Instance = [&main] { return &main; };
  QList<PayerId> refreshed;
  QObject::connect(&work::records(), &work::Records::payerChanged, &main, [&](PayerId id) { refreshed << id; });
  frmCompany::OpenFromEntryScreen();
  frmCompany *w = Shown();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txtCoName->text(), "Payer 1");
  EXPECT_FALSE(w->cmdDelete->isEnabled());
  EXPECT_FALSE(w->cmdNew->isEnabled());
  Type(w->txtContactName, QStringLiteral("Kim"));
  EXPECT_FALSE(w->cmdNew->isEnabled()) << "adding another stays off";
  prompts_->message("Your changes have been saved and all payer information will now be updated in the tax form.");
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY"), "Kim");
  EXPECT_EQ(refreshed, QList<PayerId>{1}) << "the entry screens are told";
}

// A stored payer's save says it was kept in the same words whichever
// window opened the payer screen (here Manage Payers, above an entry
// screen), once for each save; a Save with nothing edited says nothing.
TEST_F(PayerScreenTest, AStoredPayersSaveSaysTheSameWordsFromManagePayers) {
  AddPayer(SamplePayer(1));
  const QString said =
      QStringLiteral("Your changes have been saved and all payer information will now be updated in the tax form.");
  frmMasterPayers *m = OpenMaster();
  frmCompany *unedited = EditPayerScreen(m, 1);
  ASSERT_TRUE(unedited);
  Click(unedited->cmdSave);  // nothing edited: an unexpected prompt fails the test
  EXPECT_EQ(frmCompany::Loaded(), nullptr);
  const struct {
    const char *command, *contact;
  } roads[] = {{"cmdSave", "Kim"}, {"cmdNew", "Lou"}};
  for (const auto &road : roads) {
    SCOPED_TRACE(road.command);
    frmCompany *w = EditPayerScreen(m, 1);
    ASSERT_TRUE(w);
    Type(w->txtContactName, QString::fromLatin1(road.contact));
    const size_t before = prompts_->seen().size();
    prompts_->message(said);
    Click(w->findChild<QPushButton *>(QLatin1String(road.command)));
    prompts_->verifyDone();
    EXPECT_EQ(prompts_->seen().size(), before + 1) << "said once";
    EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY"), road.contact);
    if (frmCompany *open = frmCompany::Loaded()) open->close();
  }
}

// A ZIP code in the states that is not five or nine digits, which both
// files' payer records require in their form, is said at its box while it
// is so.
TEST_F(PayerScreenTest, AZipCodeTheEfileDoesNotTakeIsSaidAtItsBox) {
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = AddPayerScreen(m);
  ASSERT_TRUE(w);
  FillNewPayer(w);
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << w->lblEfileNote->text().toStdString();
  w->txtZip->selectAll();
  // Said once the box is left, not while the ZIP code is typed.
  Type(w->txtZip, QStringLiteral("1990"));
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << "said before the box is left";
  QTest::keyClick(w->txtZip, Qt::Key_Tab);
  EXPECT_TRUE(w->lblEfileNote->isVisible());
  EXPECT_EQ(w->lblEfileNote->text(),
            "The ZIP code holds \"1990\", which is not five or nine digits: it prints on paper forms, but the W-2 and "
            "IRS forms cannot be e-filed until it is mended.");
  w->txtZip->selectAll();
  Type(w->txtZip, QStringLiteral("62701"));
  EXPECT_FALSE(w->lblEfileNote->isVisible()) << w->lblEfileNote->text().toStdString();
}

TEST_F(PayerScreenTest, TheMissingFieldHighlightBlinksOnTheFirstThreeTicks) {
  payers::PayerRecord r = SamplePayer(1);
  r.ContactName = QStringLiteral("x");
  AddPayer(r);
  Exec("UPDATE COMPANY SET Address1 = ''");
  frmMasterPayers *m = OpenMaster();
  prompts_->message("Incomplete Information.");
  frmCompany *w = EditPayerScreen(m, 1);
  EXPECT_TRUE(w->Timer1->isActive());
  w->Timer1->stop();
  QStringList seen;
  for (int tick = 0; tick < 5; ++tick) {
    w->Timer1_Timer();
    seen << (w->txtAddress1->styleSheet().contains("ff0000") ? "red" : "plain");
  }
  EXPECT_EQ(seen.count("red"), 1) << seen.join(',').toStdString();
  EXPECT_EQ(seen.mid(3), QStringList({seen.at(2), seen.at(2)})) << "later ticks change nothing";
}

TEST_F(PayerScreenTest, AFailedWriteIsShownAndKeepsNothing) {
  AddPayer(SamplePayer(1));
  AddRowsEverywhere(1, 1);
  MakeFail(QStringLiteral("1099MISC"));
  MakeFail(QStringLiteral("W2"), "DELETE");
  frmMasterPayers *m = OpenMaster();
  frmCompany *w = EditPayerScreen(m, 1);
  Type(w->txtCoName, QStringLiteral("Renamed"));
  prompts_->message("The payer could not be saved.");
  Click(w->cmdSave);
  EXPECT_EQ(prompts_->seen().back().style, prompt::Critical);
  EXPECT_EQ(Text("SELECT Name FROM COMPANY"), "Payer 1") << "the payer row goes back with its returns";
  ASSERT_EQ(frmCompany::Loaded(), w) << "the screen stays with what was typed";

  prompts_->message("Do you want to DELETE this payer?", prompt::Yes).message("The payer could not be deleted.");
  Click(w->cmdDelete);
  EXPECT_EQ(Payers(), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\""), 1);

  // Nothing edited: Save writes nothing (the failing table would say so) and closes.
  w->bChange = 0;
  w->close();
  QApplication::processEvents();
  MakeFail(QStringLiteral("COMPANY"));
  w = EditPayerScreen(m, 1);
  Click(w->cmdSave);
  QApplication::processEvents();
  EXPECT_EQ(frmCompany::Loaded(), nullptr);
}

// A save the file did not take (a full disk, a disk that fails to write)
// is told once, with its cause and what was kept, never as done: the
// payer stays as saved before, and the save goes through once the file
// takes writes again.
TEST_F(PayerScreenTest, ASaveTheFileDidNotTakeSaysWhyAndKeepsTheSavedPayer) {
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  AddPayer(SamplePayer(1));
  const struct {
    const char *name;
    int code;
    QString cause;
    int systemError = 0;
  } cases[] = {
      {"a full disk", SQLITE_FULL, "the disk is full"},
      {"a disk that fails to write", SQLITE_IOERR_WRITE, "the disk reported an error writing to it"},
      {"a full quota, the free space left", SQLITE_IOERR_WRITE, "the disk is full", EDQUOT},
      {"a read-only file system", SQLITE_IOERR_WRITE, "the disk is read-only", EROFS},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    frmMasterPayers *m = OpenMaster();
    frmCompany *w = EditPayerScreen(m, 1);
    Type(w->txtCoName, QStringLiteral("Renamed"));
    {
      FailingWrites failing(databasePath(), c.code, c.systemError);
      prompts_->message("The payer could not be saved: " + c.cause + ". Nothing was changed; what was saved before is kept.");
      Click(w->cmdSave);
    }
    prompts_->verifyDone();
    EXPECT_EQ(Text("SELECT Name FROM COMPANY"), "Payer 1");
    ASSERT_EQ(frmCompany::Loaded(), w) << "the screen stays with what was typed";
    ExpectSaved();
    Click(w->cmdSave);
    QApplication::processEvents();
    EXPECT_EQ(Text("SELECT Name FROM COMPANY"), "Renamed");
    Exec("UPDATE COMPANY SET Name = 'Payer 1'");
  }
}

}  // namespace

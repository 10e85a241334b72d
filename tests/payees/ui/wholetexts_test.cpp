// The recipient screen on a file whose stored texts are longer than its
// boxes take when typed (last year's file and imports bring such texts):
// it shows every one whole, an account number chosen from its list too, and
// a Save of what it shows, unchanged, stores every one whole.
#include "payees/accountnumbers.h"
#include "payeescreen_fixture.h"
#include "wholetexts.h"

namespace {

const QString kLast = QStringLiteral("Oberholzer-Brandtmann-Wittgenstein-Hawthorne");
const QString kFirst = QStringLiteral("Maximilian Alexander Theodore Bartholomew");
const QString kName2 = QStringLiteral("Trustee of the Oberholzer Family Revocable Trust");
const QString kStreet = QStringLiteral("12000 Northwest Industrial Parkway Building 7");
const QString kStreet2 = QStringLiteral("Attention Accounts Payable Department Floor 3");
const QString kCity = QStringLiteral("Saint Petersburg Beach Heights Village");
const QString kGeneral = QStringLiteral("GENERAL-ACCOUNT-0000-1111-2222-3333-4444-5555-6666-7777");
const QString kMisc = QStringLiteral("MISC-ACCOUNT-0000-1111-2222-3333-4444-5555-6666-7777-88");

class WholeTextsTest : public PayeeScreenTest {
 protected:
  void SetUp() override {
    PayeeScreenTest::SetUp();
    AddOtherPayerTables();
    AddPerson(1, 1, "223-45-6789", kFirst, kLast, kName2);
    Exec("UPDATE PERSON SET ADDRESS1 = ?, ADDRESS2 = ?, CITY = ?, STATE = 'DE', ZIP = '19901', ControlID = ?",
         {kStreet, kStreet2, kCity, kGeneral});
    AddRowsEverywhere(1, 1);
    Exec("DELETE FROM ControlID");
    Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 1, '1', '1099MISC', ?)",
         {kMisc});
    Exec("UPDATE [1099MISC] SET ACCT_NO = ?", {kMisc});
  }
  const QStringList longTexts_{kLast, kFirst, kName2, kStreet, kStreet2, kCity, kGeneral, kMisc};
};

TEST_F(WholeTextsTest, TheRecipientScreenShowsAndSavesEveryStoredTextWhole) {
  const auto stored = wholetexts::ExpectStoredWhole(longTexts_);
  frmEmployees &w = OpenEdit(1, 1);
  QStringList shown = wholetexts::ExpectNoneCut(&w, longTexts_);
  for (const QString &text : {kLast, kFirst, kName2, kStreet, kStreet2, kCity, kGeneral})
    EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not shown";
  // The return type's numbers: the screen picks the first, then the user does.
  Choose(w.cboTaxForm, "1099MISC");
  EXPECT_EQ(w.cboControlID->currentText(), kMisc);
  Choose(w.cboControlID, kMisc.left(4));
  EXPECT_EQ(w.cboControlID->currentText(), kMisc);
  wholetexts::ExpectNoneCut(&w, longTexts_);
  Click(w.cmdSave);
  EXPECT_FALSE(w.isVisible()) << "saved";
  wholetexts::ExpectStillStored(stored, longTexts_);
  EXPECT_EQ(Text("SELECT AccountNumber FROM ControlID WHERE ClientID = '1'"), kMisc);

  // A new recipient's boxes take what they take when typed.
  frmEmployees &blank = OpenNew(1);
  Type(blank.cboControlID, QString(60, QLatin1Char('9')));
  EXPECT_EQ(blank.cboControlID->currentText().size(), payees::kAccountNumberLength);
  Type(blank.txtCity, QString(35, QLatin1Char('c')));
  EXPECT_EQ(blank.txtCity->text().size(), 29);
}

}  // namespace

// The transmittal screens on a file whose stored texts are longer than
// their boxes take when typed (last year's file and imports bring such
// texts): each screen shows every one whole, and a Save of what it shows,
// unchanged, stores every one whole.
#include <QComboBox>
#include <QMdiSubWindow>

#include "screenfixture.h"
#include "testrows.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/screens/frm1096.h"
#include "totals/screens/frmw3.h"
#include "totals/screens/frmw3c.h"
#include "wholetexts.h"

namespace {

// Each longer than its box, and none the beginning of another.
const QString kContact = QStringLiteral("Margaret Elizabeth Hawthorne-Smythe of Bramblewood");
const QString kEmail = QStringLiteral("margaret.hawthorne-smythe.payroll@bramblewood-farms.test");
const QString kPhone = QStringLiteral("(555) 246-8100 ext 890");
const QString kFax = QStringLiteral("(555) 765-4321 ext 891");
const QString kEstablishment = QStringLiteral("Establishment North Warehouse 0042-A");
const QString kControl = QStringLiteral("Control 2014-0001-X");
const QString kBox13 = QStringLiteral("Sick pay of Bramblewood Mutual Insurance Co");
const QString kPayerName = QStringLiteral("Bramblewood Farms Cooperative Association LLC");
const QString kStreet = QStringLiteral("12000 Northwest Industrial Parkway Building 7");
const QString kStateId = QStringLiteral("NJ-55-0000-1111-2222-3333-4444-5555");
const QString kExplained = QStringLiteral(
    "Wages of two employees were reported twice on the original W-2s sent to the Social Security office in March");

class WholeTextsTest : public TransmittalScreenTest {
 protected:
  // Every long text the screen shows is shown whole, and these at least.
  static void ExpectShown(QWidget *w, const QStringList &longTexts, const QStringList &wanted) {
    const QStringList shown = wholetexts::ExpectNoneCut(w, longTexts);
    for (const QString &text : wanted) EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not shown";
  }
};

TEST_F(WholeTextsTest, TheW3ShowsAndSavesEveryStoredTextWhole) {
  AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
  Exec("UPDATE PERSON SET W2 = -1");
  for (const char *efile : {"N", "Y"})
    AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"FEDERALID", "12-3456781"}, {"EFILE", efile}, {"WAGES", "1000"},
                 {"STATE_LN1", "NJ"}, {"STWGS_LN1", "1000"}});
  // The contact block and box d are the payer's, as every build writes them.
  Exec("UPDATE COMPANY SET CONTACTNAME = ?, Email = ?, Telephone = ?, Fax = ?, OfficeCode = ? WHERE CompanyID = 1",
       {kContact, kEmail, kPhone, kFax, kEstablishment});
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Created);
  ASSERT_EQ(modW3::CalculateEfileW3(1), modW3::Stored::Created);
  Exec("UPDATE W3 SET CONTACT_NAME = ?, EMAIL = ?, PHONE = ?, FAX = ?, ESTAB_NUM = ?, CTRL_NO = ?, BOX13 = ?",
       {kContact, kEmail, kPhone, kFax, kEstablishment, kControl, kBox13});
  const QStringList longTexts{kContact, kEmail, kPhone, kFax, kEstablishment, kControl, kBox13};
  const auto stored = wholetexts::ExpectStoredWhole(longTexts);

  auto *w = Show(new frmW3(host_));
  // Beside the selection window on a 1024x768 screen.
  qobject_cast<QMdiSubWindow *>(w->parentWidget())->setGeometry(330, 0, 694, 728);
  QApplication::processEvents();
  host_.Choose(1, "Payer 1");
  w->ClearW3();
  w->SetNameW3(host_.work.payerText());
  w->PayerChosen();
  // The view of both methods shows what both rows hold alike.
  ExpectShown(w, longTexts, {kContact, kEmail, kPhone, kControl, kBox13});
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ExpectShown(w, longTexts, longTexts);
  // There the contact's box is narrower than his name: it shows the name's
  // beginning, and the whole name as its tip.
  QLineEdit *contact = Find(w, "txtContact");
  ASSERT_LT(contact->width(), contact->fontMetrics().horizontalAdvance(kContact));
  EXPECT_EQ(contact->cursorPosition(), 0);
  EXPECT_EQ(contact->toolTip(), kContact);
  ASSERT_TRUE(w->UpdateW3());
  wholetexts::ExpectStillStored(stored, longTexts);
  EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY WHERE CompanyID = 1"), kContact) << "the payer's contact too";

  // A shorter text gives a box back what it takes when typed. The contact
  // is the payer's: every view shows his record's.
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Pat Doe' WHERE CompanyID = 1");
  Choose(Find<QComboBox>(w, "cboMethod"), "All");
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ASSERT_EQ(contact->text(), "Pat Doe");
  contact->selectAll();
  Type(w, "txtContact", QString(60, QLatin1Char('a')));
  EXPECT_EQ(contact->text(), QString(40, QLatin1Char('a'))) << "typing keeps its limit";
}

TEST_F(WholeTextsTest, TheW3cShowsAndSavesEveryStoredTextWhole) {
  const QString ein = "12-3456781";
  AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
  Exec("UPDATE PERSON SET W2C = -1");
  testrows::AddReturn("W2C", 1, 1, "1",
                      {{"E_FEDIDNO", ein}, {"YR_CORR", "2013"}, {"EE_SSN", "x"}, {"STATE1", "NJ"}, {"STWG1", "10"},
                       {"CORR_STWG1", "20"}});
  Exec("INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, E_FEDIDNO, E_NAME, CONTACT, EMAIL, PHONE, FAX, ESTN_NUMB, "
       "INCOR_STB_NUM, DESC1) VALUES (1, '2013', 1, ?, 'Payer 1', ?, ?, ?, ?, ?, ?, ?)",
       {ein, kContact, kEmail, kPhone, kFax, kEstablishment, kEstablishment, kExplained});
  // The contact block is the payer's, as every build of the row takes it.
  Exec("UPDATE COMPANY SET CONTACTNAME = ?, Email = ?, Telephone = ?, Fax = ? WHERE CompanyID = 1",
       {kContact, kEmail, kPhone, kFax});
  Exec("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, 'Payer 1', 'NJ', ?, 1)",
       {ein, kStateId});
  const QStringList longTexts{kContact, kEmail, kPhone, kFax, kEstablishment, kExplained, kStateId};
  const auto stored = wholetexts::ExpectStoredWhole(longTexts);

  auto *w = Show(new frmW3C(host_));
  host_.Choose(1, "Payer 1");
  w->ClearW3C();
  w->SetNameW3C(host_.work.payerText());
  w->YearListW3C();
  Choose(Find<QComboBox>(w, "cboYear"), "2013");
  ExpectShown(w, longTexts, longTexts);
  ASSERT_TRUE(w->UpdateW3C());
  wholetexts::ExpectStillStored(stored, longTexts);
}

TEST_F(WholeTextsTest, The1096ShowsAndSavesEveryStoredTextWhole) {
  AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
  Exec("UPDATE PERSON SET [1099MISC] = -1");
  AddReturn("1099MISC", 1, 1, {{"RENTS", "1234.5"}});
  Exec("UPDATE COMPANY SET Name = ?, Address1 = ?, CONTACTNAME = ?, Email = ?, Telephone = ?, Fax = ? "
       "WHERE CompanyID = 1",
       {kPayerName, kStreet, kContact, kEmail, kPhone, kFax});
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Created);
  Exec("UPDATE [1096] SET P_NAME = ?, P_ADDRLN1 = ?, P_CONTACT = ?, P_EMAIL = ?, P_PHONE = ?, P_FAX = ?",
       {kPayerName, kStreet, kContact, kEmail, kPhone, kFax});
  const QStringList longTexts{kPayerName, kStreet, kContact, kEmail, kPhone, kFax};
  const auto stored = wholetexts::ExpectStoredWhole(longTexts);

  host_.Choose(1, kPayerName);
  auto *w = Show(new frm1096(host_));
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ExpectShown(w, longTexts, longTexts);
  ASSERT_TRUE(w->Update1096());
  wholetexts::ExpectStillStored(stored, longTexts);
}

}  // namespace

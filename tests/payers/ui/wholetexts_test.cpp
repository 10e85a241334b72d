// The payer screen and its state ID window on a file whose stored texts are
// longer than their boxes take when typed (last year's file and imports
// bring such texts): each shows every one whole, and a Save of what it
// shows, unchanged, stores every one whole; typing keeps its limits.
#include <QTableWidget>

#include "payers/ui/frmstateid.h"
#include "payeruifixture.h"
#include "wholetexts.h"

namespace {

const QString kName = QStringLiteral("Bramblewood Farms Cooperative Association LLC");
const QString kName2 = QStringLiteral("Doing business as Bramblewood Orchard Supply");
const QString kStreet = QStringLiteral("12000 Northwest Industrial Parkway Building 7");
const QString kStreet2 = QStringLiteral("Attention Accounts Payable Department Floor 3");
const QString kCity = QStringLiteral("Saint Petersburg Beach Heights Village");
const QString kContact = QStringLiteral("Margaret Elizabeth Hawthorne-Smythe of Bramblewood");
const QString kEmail = QStringLiteral("margaret.hawthorne-smythe.payroll@bramblewood-farms.test");
const QString kOffice = QStringLiteral("A0042");
const QString kStateId = QStringLiteral("NJ-55-0000-1111-2222-3333");

class WholeTextsTest : public PayerUiTest {
 protected:
  void SetUp() override {
    PayerUiTest::SetUp();
    payers::PayerRecord r = SamplePayer(1);
    r.Name = kName;
    r.Name2 = kName2;
    r.Address1 = kStreet;
    r.Address2 = kStreet2;
    r.City = kCity;
    r.ContactName = kContact;
    r.Email = kEmail;
    r.OfficeCode = kOffice;
    AddPayer(r);
    Exec("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES ('12-3456781', ?, 'NJ', ?, 1)",
         {kName, kStateId});
  }
  const QStringList longTexts_{kName, kName2, kStreet, kStreet2, kCity, kContact, kEmail, kOffice, kStateId};
};

TEST_F(WholeTextsTest, ThePayerScreenShowsAndSavesEveryStoredTextWhole) {
  const auto stored = wholetexts::ExpectStoredWhole(longTexts_);
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  const QStringList shown = wholetexts::ExpectNoneCut(w, longTexts_);
  for (const QString &text : {kName, kName2, kStreet, kStreet2, kCity, kContact, kEmail, kOffice})
    EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not shown";
  Click(w->cmdSave);
  wholetexts::ExpectStillStored(stored, longTexts_);

  // Shown again from the file, then a new payer's blank screen: its boxes
  // take what they take when typed again.
  if (frmCompany::Loaded()) frmCompany::Loaded()->close();
  frmMasterPayers *m = OpenMaster();
  w = EditPayerScreen(m, 1);
  ASSERT_TRUE(w);
  wholetexts::ExpectNoneCut(w, longTexts_);
  EXPECT_EQ(w->txtOfficeCode->text(), kOffice);
  frmCompany::OpenForNewPayer();
  ASSERT_EQ(frmCompany::Loaded(), w) << "the one payer screen, blank";
  Type(w->txtCoName, QStringLiteral("Acme"));
  Type(w->txtOfficeCode, QStringLiteral("C12345"));
  EXPECT_EQ(w->txtOfficeCode->text(), "C123") << "typing keeps its limit";
  Type(w->txtCity, QString(35, QLatin1Char('c')));
  EXPECT_EQ(w->txtCity->text().size(), 29);
  w->bChange = 0;
}

// A long second street line alone moves up whole as the save places it.
TEST_F(WholeTextsTest, ALongSecondStreetLineAloneIsSavedWholeAsTheStreet) {
  Exec("UPDATE COMPANY SET Address1 = '', Address2 = ? WHERE CompanyID = 1", {kStreet2});
  prompts_->message("Incomplete Information.");  // no first street line: said as the payer is shown
  frmCompany *w = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(w);
  wholetexts::ExpectNoneCut(w, longTexts_);
  prompts_->message("Your changes have been saved and all payer information");
  Click(w->cmdSave);
  EXPECT_EQ(Text("SELECT Address1 || '|' || COALESCE(Address2, '') FROM COMPANY WHERE CompanyID = 1"),
            kStreet2 + "|");
  wholetexts::ExpectStoredWhole(longTexts_);
}

TEST_F(WholeTextsTest, TheStateIdWindowShowsAndSavesAStoredNumberWhole) {
  const auto stored = wholetexts::ExpectStoredWhole(longTexts_);
  frmCompany *payer = EditPayerScreen(OpenMaster(), 1);
  ASSERT_TRUE(payer);
  Click(payer->cmdStateID);
  frmStateID *s = frmStateID::Loaded();
  ASSERT_TRUE(s);
  Activate(s);
  EXPECT_EQ(s->gridStateID->item(0, 1)->text(), kStateId);
  Type(s->cboState, QStringLiteral("NJ"));
  Leave(s->cboState);
  EXPECT_EQ(s->txtStateID->text(), kStateId);
  wholetexts::ExpectNoneCut(s, longTexts_);
  Click(s->cmdSave);
  wholetexts::ExpectStillStored(stored, longTexts_);
  EXPECT_EQ(Text("SELECT StateID FROM StateID WHERE CompanyID = 1 AND State = 'NJ'"), kStateId);

  // After the save the box is empty and takes its twenty characters again.
  ASSERT_EQ(s->txtStateID->text(), "");
  Type(s->txtStateID, QString(30, QLatin1Char('7')));
  EXPECT_EQ(s->txtStateID->text(), QString(20, QLatin1Char('7')));
}

}  // namespace

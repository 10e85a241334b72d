// The transmittal screens as they are typed into: a key typed into a full
// box is said at the box with its limit, on the W-3, the W-3c and the 1096.
#include <QComboBox>
#include <QMdiSubWindow>

#include "fullboxes.h"
#include "screenfixture.h"
#include "testrows.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/screens/frm1096.h"
#include "totals/screens/frmw3.h"
#include "totals/screens/frmw3c.h"

namespace {

class FullBoxesTest : public TransmittalScreenTest {
 protected:
  // Each screen's boxes of a state, a TIN and an amount are typed what
  // they take as they are left (an amount the largest the box takes); a box
  // of one character is a mark.
  static QStringList Tried(QWidget *w) {
    return ExpectEveryFullBoxSaysItsLimit(w, QStringLiteral("7"),
                                          {{"txtState", "NJ"},
                                           {"txtIncorrState", "NJ"},
                                           {"txtH", "12-3456781"},
                                           {"txtIncorFedID", "12-3456781"},
                                           {"txtFedTax", "9999999999999999.99"},
                                           {"txtAmount", "9999999999999999.99"}},
                                          2);
  }
  // Leaves the screen without saving what the test typed.
  void CloseUnsaved(QWidget *w) {
    prompts_->message("You have unsaved data.", prompt::No);
    Close(w);
    prompts_->verifyDone();
  }
  static void ExpectTried(const QStringList &tried, std::initializer_list<const char *> boxes) {
    for (const char *box : boxes)
      EXPECT_TRUE(tried.contains(QLatin1String(box))) << box << " untried: " << tried.join(' ').toStdString();
  }
};

TEST_F(FullBoxesTest, EveryTransmittalScreenSaysTheLimitOfAFullBox) {
  AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
  Exec("UPDATE PERSON SET W2 = -1, W2C = -1, [1099MISC] = -1");
  for (const char *efile : {"N", "Y"})
    AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"FEDERALID", "12-3456781"}, {"EFILE", efile}, {"WAGES", "1000"},
                 {"STATE_LN1", "NJ"}, {"STWGS_LN1", "1000"}});
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Created);
  ASSERT_EQ(modW3::CalculateEfileW3(1), modW3::Stored::Created);
  testrows::AddReturn("W2C", 1, 1, "1",
                      {{"E_FEDIDNO", "12-3456781"}, {"YR_CORR", "2013"}, {"EE_SSN", "x"}, {"STATE1", "NJ"},
                       {"STWG1", "10"}, {"CORR_STWG1", "20"}});
  Exec("INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, E_FEDIDNO, E_NAME) VALUES (1, '2013', 1, '12-3456781', "
       "'Payer 1')");
  AddReturn("1099MISC", 1, 1, {{"RENTS", "1234.5"}});
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Created);

  {
    auto *w = Show(new frmW3(host_));
    host_.Choose(1, "Payer 1");
    w->ClearW3();
    w->SetNameW3(host_.work.payerText());
    w->PayerChosen();
    Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
    ExpectTried(Tried(w), {"txtContact", "txtEmail", "txtPhone", "txtControl", "txtState", "txtH"});
    CloseUnsaved(w);
  }
  {
    auto *w = Show(new frmW3C(host_));
    host_.Choose(1, "Payer 1");
    w->ClearW3C();
    w->SetNameW3C(host_.work.payerText());
    w->YearListW3C();
    Choose(Find<QComboBox>(w, "cboYear"), "2013");
    ExpectTried(Tried(w), {"txtEstablish", "txtStateID", "txtIncorFedID"});
    CloseUnsaved(w);
  }
  {
    host_.Choose(1, "Payer 1");
    auto *w = Show(new frm1096(host_));
    QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
    Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
    ExpectTried(Tried(w), {"txtContact", "txtEmail", "txtPhone", "txtFedTax", "txtAmount"});
    CloseUnsaved(w);
  }
}

}  // namespace

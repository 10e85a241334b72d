// What the 1099-SA screen does that other forms do not: box 5 names one
// kind of account, however it is marked; box 1 alone makes a return
// complete; box 3's code is chosen from its list.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099msa/frm1099msa.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

class Form1099SATest : public ReturnFormTest {
 protected:
  QString Kinds() const {
    return B("txtHSA")->text() + "|" + B("txtArcher")->text() + "|" + B("txtChoice")->text();
  }
};

TEST_P(Form1099SATest, Box5KeepsOneMarkClickedOrTyped) {
  FreshAnn();
  QTest::mouseClick(B("txtHSA"), Qt::LeftButton);
  QTest::mouseClick(B("txtArcher"), Qt::LeftButton);
  EXPECT_EQ(Kinds(), "|X|") << "by click";
  Type(B("txtHSA"), QStringLiteral("x"));
  EXPECT_EQ(Kinds(), "X||") << "by key";
  Type(B("txtChoice"), QStringLiteral("X"));
  EXPECT_EQ(Kinds(), "||X");
  Type(B("txtDistribution"), QStringLiteral("12"));
  Save();
  EXPECT_EQ(AnnStored("HSA || ':' || ArcherMSA || ':' || MSACHOICE"), "::X");
}

// Box 1 makes the return; boxes 2 and 4 go with it but alone are no return.
TEST_P(Form1099SATest, Box1MakesTheReturnComplete) {
  const struct {
    const char *box, *typed, *stored;  // stored: FINISHED, or empty when refused
  } cases[] = {
      {"txtDistribution", "10", "-1"},
      {"txtDistribution", "0", "0"},
      {"txtExcess", "20", ""},
      {"txtFMV", "30", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    FreshAnn();
    Type(B(c.box), QLatin1String(c.typed));
    if (!*c.stored) prompts_->message(QStringLiteral("Please enter an amount in Box 1."));
    Save();
    EXPECT_EQ(AnnStored("FINISHED"), QLatin1String(c.stored));
  }
}

TEST_P(Form1099SATest, TheCodeIsChosenFromItsList) {
  FreshAnn();
  auto *code = qobject_cast<QComboBox *>(m_->Widget(QStringLiteral("cboCode")));
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->count(), 7);
  code->setFocus();
  prompts_->message(entryscreen::kCodeListMsg);
  QTest::keyClicks(code, QStringLiteral("9"));
  prompts_->verifyDone();
  EXPECT_EQ(code->currentText(), "") << "a code the list lacks is told, nothing chosen";
  QTest::keyClicks(code, QStringLiteral("3"));
  EXPECT_EQ(code->currentText(), "3") << "a code typed is chosen from the list";
  code->setCurrentIndex(0);
  for (int i = 0; i < 4; ++i) QTest::keyClick(code, Qt::Key_Down);
  Type(B("txtDistribution"), QStringLiteral("12"));
  Save();
  EXPECT_EQ(AnnStored("CODE || ':' || ID_CLIENT"), "4:1");
}

FormCase Form1099SA() {
  return {"1099MSA", "1099-SA", [] { return new frm1099MSA; },
          [] { entryscreen::RegisterScreen<frm1099MSA>(QStringLiteral("1099MSA")); },
          "txtDistribution", "DISTRIBUTION", "txtExcess", "EXCESS_EARN", "", "", "", "", "", "", "", "", ""};
}

// The payer's second name line is shown, stored with the return and kept
// when the payer's record changes it.
TEST_P(Form1099SATest, ThePayersSecondNameLineIsStoredWithTheReturn) {
  Exec(QStringLiteral("UPDATE COMPANY SET NAME2 = 'Attn: Tax Reporting Dept' WHERE CompanyID = 1"));
  ChoosePayer("acm");
  FreshAnn();
  EXPECT_EQ(B("txtPayer2")->text(), "Attn: Tax Reporting Dept");
  Type(B("txtDistribution"), QStringLiteral("12"));
  Save();
  EXPECT_EQ(AnnStored("P_NAME2"), "Attn: Tax Reporting Dept");
}

INSTANTIATE_TEST_SUITE_P(Form, Form1099SATest, ::testing::Values(Form1099SA()));

}  // namespace

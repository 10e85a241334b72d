// What the 1099-Q screen does that other forms do not: the distribution
// code, which needs a fair market value and shows its name from the
// DistributionCode list; any of boxes 1, 2, 3 and the fair market value
// makes a return complete; one return per recipient, whose save leaves
// other rows of the recipient alone; the marks of boxes 4 to 6.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099q/frm1099q.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

const QString kFmvMessage = QStringLiteral("Please enter an amount in Fair Market Value Amount.");

class Form1099QTest : public ReturnFormTest {
 protected:
  QComboBox *Code() const { return qobject_cast<QComboBox *>(m_->Widget(QStringLiteral("cboCode"))); }
  // Moves down the emptied code list to the code, as the arrow key does.
  void ChooseCode(int code) {
    Code()->setCurrentIndex(0);
    Code()->setFocus();
    for (int i = 0; i < code; ++i) QTest::keyClick(Code(), Qt::Key_Down);
  }
};

TEST_P(Form1099QTest, TheSixCodesAreListedWithTheirNames) {
  EXPECT_EQ(Text("SELECT group_concat(DistrCode, ',') FROM (SELECT DistrCode FROM DistributionCode "
                 "WHERE TaxForm = '1099Q' ORDER BY DistrCode)"),
            "1,2,3,4,5,6");
  EXPECT_EQ(Text("SELECT COUNT(*) FROM DistributionCode WHERE TaxForm = '1099Q' AND DistrName = ''"), "0");
  EXPECT_EQ(frm1099Q::CodeName(QStringLiteral("3")), "Excess contributions plus earnings taxable in 2013");
  EXPECT_EQ(frm1099Q::CodeName(QStringLiteral("7")), "");
}

TEST_P(Form1099QTest, ACodeNeedsAFairMarketValueAndShowsItsName) {
  FreshAnn();
  Type(B("txtGross"), QStringLiteral("100"));
  prompts_->message(kFmvMessage);
  ChooseCode(1);
  EXPECT_EQ(prompts_->seen().back().title, "1099-Q");
  EXPECT_EQ(Code()->currentText(), "") << "the code is taken back";
  EXPECT_EQ(B("lblDistribution")->text(), "");
  EXPECT_TRUE(B("txtFMV")->hasFocus());

  Type(B("txtFMV"), QStringLiteral("2500"));
  ChooseCode(3);
  EXPECT_EQ(B("lblDistribution")->text(), "Excess contributions plus earnings taxable in 2013");
  Save();
  EXPECT_EQ(AnnStored("Distr_Code || ':' || Distr_Name || ':' || FMV || ':' || FINISHED"),
            "3:Excess contributions plus earnings taxable in 2013:2500.00:-1");

  // A code whose value was taken away again is refused on saving.
  PickLower(QStringLiteral("111-11-1112"));
  ASSERT_EQ(Code()->currentText(), "3");
  B("txtFMV")->clear();
  prompts_->message(kFmvMessage);
  Save();
  EXPECT_TRUE(B("txtFMV")->hasFocus());
  EXPECT_EQ(AnnStored("FMV"), "2500.00") << "nothing is saved";
}

// Boxes 1, 2, 3 and the fair market value each make a return the save
// takes; only box 1 above zero makes it complete. Marks alone are no return.
TEST_P(Form1099QTest, EachAmountIsSavedAndBox1MakesTheReturnComplete) {
  const struct {
    const char *box, *typed, *finished;
  } cases[] = {
      {"txtGross", "10", "-1"}, {"txtEarnings", "20", "0"}, {"txtBasis", "30", "0"},
      {"txtFMV", "40", "0"},    {"txtGross", "0", "0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box);
    FreshAnn();
    Type(B(c.box), QLatin1String(c.typed));
    Save();
    EXPECT_EQ(AnnStored("ID_CLIENT || ':' || FINISHED"), QStringLiteral("1:") + QLatin1String(c.finished));
  }
  FreshAnn();
  Type(B("txtTrustee"), QStringLiteral("x"));
  prompts_->message(QStringLiteral("Please enter an amount in Box 1."));
  Save();
  EXPECT_EQ(AnnStored("FINISHED"), "") << "a mark alone is no return";
}

TEST_P(Form1099QTest, ASaveLeavesTheRecipientsOtherRowsAsTheImportLeftThem) {
  FreshAnn();
  for (const char *number : {"1", "2"})
    Exec(QStringLiteral("INSERT INTO \"1099Q\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                        "FEDERALID, P_NAME, DISTRIBUTION, FINISHED) VALUES (1, 1, ?, '111-11-1112', 'Ann', 'Able', "
                        "'5 Oak Ave', 'Dover, DE 19901', '12-3456781', 'Acme Co', '5.00', -1)"),
         {QLatin1String(number)});
  ChoosePayer("acm");
  PickLower(QStringLiteral("111-11-1112"));
  ASSERT_EQ(m_->Document().key.idClient, "1");
  Type(B("txtGross"), QStringLiteral("700"));
  Save();
  EXPECT_EQ(Text("SELECT group_concat(ID_CLIENT || ':' || DISTRIBUTION, '|') FROM (SELECT * FROM \"1099Q\" "
                 "WHERE PERSID = 1 ORDER BY ID_CLIENT)"),
            "1:700.00|2:5.00");
}

TEST_P(Form1099QTest, BoxMarks) {
  FreshAnn();
  const auto click = [this](const char *box) { QTest::mouseClick(B(box), Qt::LeftButton); };
  // Boxes 4 and 6: a second click clears the mark.
  for (const char *box : {"txtTrustee", "txtBeneficiary"}) {
    click(box);
    EXPECT_EQ(B(box)->text(), "X") << box;
    click(box);
    EXPECT_EQ(B(box)->text(), "") << box;
  }
  // Box 5: private or state, clicked or typed; the Coverdell ESA apart.
  click("txtPrivate");
  click("txtESA");
  click("txtState");
  EXPECT_EQ(B("txtPrivate")->text() + "|" + B("txtState")->text() + "|" + B("txtESA")->text(), "|X|X");
  Type(B("txtPrivate"), QStringLiteral("x"));
  EXPECT_EQ(B("txtPrivate")->text() + "|" + B("txtState")->text() + "|" + B("txtESA")->text(), "X||X");
}

FormCase Form1099Q() {
  return {"1099Q", "1099-Q", [] { return new frm1099Q; },
          [] { entryscreen::RegisterScreen<frm1099Q>(QStringLiteral("1099Q")); },
          "txtGross", "DISTRIBUTION", "txtEarnings", "EARNINGS", "", "", "", "", "", "", "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(Form, Form1099QTest, ::testing::Values(Form1099Q()));

}  // namespace

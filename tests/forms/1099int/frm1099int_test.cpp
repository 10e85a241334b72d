// What the 1099-INT screen does that other forms do not: federal tax
// withheld may not exceed the interest income, the routing number takes
// digits only, the CUSIP letters and digits in capitals, the possession is
// typed in capitals, and a return
// whose only amounts are an early withdrawal penalty or investment expenses
// is saved but not complete.
#include <QTest>

#include "../entryscreen/returnformfixture.h"

namespace {

class Int1099Test : public ReturnFormTest {};

TEST_P(Int1099Test, TaxWithheldAboveTheInterestIsNamedAndKept) {
  PickUpper(QStringLiteral("111-11-1112"));
  Type(B("txtInterest"), QStringLiteral("100"));
  Type(B("txtFedTax"), QStringLiteral("100"));  // equal is fine: an unexpected prompt fails the test
  B("txtFedTax")->clear();
  prompts_->message("Tax withheld (box 4) must not be greater than the income amounts reported.");
  Type(B("txtFedTax"), QStringLiteral("100.01"));
  EXPECT_EQ(prompts_->seen().back().title, "1099-INT");
  EXPECT_EQ(B("txtFedTax")->text(), "100.01") << "the amount stays";
  QCoreApplication::processEvents();  // the focus comes back once the leave is done
  EXPECT_TRUE(B("txtFedTax")->hasFocus());
  // A Save while the box holds it refuses it too.
  prompts_->message("Tax withheld (box 4) must not be greater than the income amounts reported.");
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099INT\" WHERE PERSID = 1"), 0);
  B("txtFedTax")->clear();
}

TEST_P(Int1099Test, CodeBoxesTakeTheirOwnKeys) {
  PickUpper(QStringLiteral("111-11-1112"));
  // Each key a box does not take is told, not dropped unseen.
  const struct {
    const char *box, *typed, *shown;
    QString told;
    int times;
  } cases[] = {
      {"txtRTN", "12a.3-4", "1234", entryscreen::kDigitsOnlyMsg, 3},
      {"txtCUSIP", "38259p5.0-8", "38259P508", entryscreen::kLettersAndDigitsMsg, 2},
      {"txtPossession", "canada", "CANADA", {}, 0},
      {"txtTIN", "q x", "X", entryscreen::kMarkOnlyMsg, 2},
  };
  for (const auto &c : cases) {
    for (int i = 0; i < c.times; ++i) prompts_->message(c.told);
    Type(B(c.box), QLatin1String(c.typed));
    prompts_->verifyDone();
    EXPECT_EQ(B(c.box)->text(), QLatin1String(c.shown)) << c.box;
  }
  // A pasted point is refused with a word as the box is left, not taken
  // out unseen.
  B("txtRTN")->setText(QStringLiteral("12.34"));  // pasted
  prompts_->message(QStringLiteral("takes a whole number: please enter digits only."));
  Type(B("txtRTN"), QString());
  QCoreApplication::processEvents();
  prompts_->verifyDone();
  EXPECT_EQ(B("txtRTN")->text(), "12.34");
  EXPECT_TRUE(B("txtRTN")->hasFocus()) << "the focus comes back";
}

TEST_P(Int1099Test, OnlyAPenaltyOrExpensesIsSavedButNotComplete) {
  for (const char *box : {"txtPenalty", "txtExpenses"}) {
    SCOPED_TRACE(box);
    Exec(QStringLiteral("DELETE FROM \"1099INT\" WHERE PERSID = 1"));
    Exec(QStringLiteral("UPDATE PERSON SET \"1099INT\" = 0 WHERE PersID = 1"));
    ChoosePayer("acm");
    PickUpper(QStringLiteral("111-11-1112"));
    Type(B(box), QStringLiteral("25"));
    Save();
    EXPECT_EQ(Text("SELECT FINISHED || '|' || PRINTED FROM \"1099INT\" WHERE PERSID = 1"), "0|0");
    EXPECT_EQ(Count("SELECT \"1099INT\" FROM PERSON WHERE CompanyID = 1 AND PersID = 1"), -1) << "listed, as stored";
  }
}

INSTANTIATE_TEST_SUITE_P(Form, Int1099Test, ::testing::Values(ReturnForms()[1]));

}  // namespace

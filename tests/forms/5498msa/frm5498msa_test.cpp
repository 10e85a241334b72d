// What the 5498-SA screen does that other forms do not: the account kinds
// of box 6 are one choice however they are marked, and the description
// lines an import left outlive a corrected return and its save.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/5498msa/frm5498msa.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

const QString kAnn = QStringLiteral("111-11-1112");

class Form5498MSATest : public ReturnFormTest {};

TEST_P(Form5498MSATest, Box6TakesOneAccountKind) {
  FreshAnn();
  Type(B("txtMSA"), QStringLiteral("100"));
  Type(B("txtHSA"), QStringLiteral("x"));
  Type(B("txtArcher"), QStringLiteral("x"));
  EXPECT_EQ(B("txtHSA")->text(), "");
  EXPECT_EQ(B("txtArcher")->text(), "X");
  QTest::mouseClick(B("txtChoice"), Qt::LeftButton);
  EXPECT_EQ(B("txtArcher")->text(), "");
  EXPECT_EQ(B("txtChoice")->text(), "X");
  Save();
  EXPECT_EQ(AnnStored("HSA || '|' || ArcherMSA || '|' || MSACHOICE"), "||X");
}

TEST_P(Form5498MSATest, TheDescriptionLinesOutliveACorrectedReturn) {
  FreshAnn();
  Type(B("txtMSA"), QStringLiteral("100"));
  Save();
  Exec(QStringLiteral("UPDATE \"5498MSA\" SET DESC1 = 'Family', DESC2 = 'Plan \"B\"' WHERE PERSID = 1"));
  PickLower(kAnn);
  prompts_->message("marking it CORRECTED empties its boxes", prompt::Yes);
  QTest::mouseClick(B("txtCorrected"), Qt::LeftButton);
  EXPECT_EQ(B("txtMSA")->text(), "") << "a corrected return starts empty";
  Type(B("txtMarket"), QStringLiteral("900"));
  Save();
  EXPECT_EQ(AnnStored("CORRECTED || '|' || MSA_CONTRI || '|' || MARKET || '|' || DESC1 || '|' || DESC2"),
            "X||900.00|Family|Plan \"B\"");
}

FormCase Form5498MSA() {
  return {"5498MSA", "5498-SA", [] { return new frm5498MSA; },
          [] { entryscreen::RegisterScreen<frm5498MSA>(QStringLiteral("5498MSA")); },
          "txtMSA", "MSA_CONTRI", "txtRollover", "ROLLOVER", "", "", "", "", "", "", "", "",
          "Please enter an amount in Box 1."};
}

INSTANTIATE_TEST_SUITE_P(Form, Form5498MSATest, ::testing::Values(Form5498MSA()));

}  // namespace

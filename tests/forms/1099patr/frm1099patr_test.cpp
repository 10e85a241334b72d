// What the 1099-PATR screen does that other forms do not: its checks ask
// for box 1, 2, 3 or 5 (the others count for nothing), any of them at
// "0.00" completes the return, and box 10's text is quoted like a name.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099patr/frm1099patr.h"

namespace {

class PATR1099Test : public ReturnFormTest {};

const char kAmountMessage[] = "Please enter at least one amount in Box 1, 2, 3, and 5.";

TEST_P(PATR1099Test, TheChecksAskForBox1To3Or5AndAnyOfThemCompletesTheReturn) {
  ExpectSaves({
      {"only box 4", {{"txtFedTax", "50.00"}}, kAmountMessage, nullptr},
      {"boxes 6 to 10 only",
       {{"txtBlank6", "1.00"}, {"txtInvestment", "2.00"}, {"txtWorkCred", "3.00"}, {"txtPatron", "4.00"},
        {"txtBlank", "5.00"}, {"txtBox10", "other"}},
       kAmountMessage, nullptr},
      {"box 1 holding spaces", {{"txtPatDividends", "  "}}, kAmountMessage, nullptr},
      {"box 1 at 0.00", {{"txtPatDividends", "0.00"}}, nullptr, "-1"},
      {"box 1 at 0", {{"txtPatDividends", "0"}}, nullptr, "0"},
      {"only box 5", {{"txtRedemption", "7.00"}}, nullptr, "-1"},
      {"only the corrected mark", {{"txtCorrected", "X"}}, nullptr, "-1"},
  });
}

TEST_P(PATR1099Test, ABlankScreenListsEveryPayerAndRecipientLineAndTheBoxLine) {
  ExpectBlankScreenRefused(RecipientLines("Recipient", false),
                           QStringLiteral("- Please enter at least one amount in Box 1, 2, 3, and 5."));
}

TEST_P(PATR1099Test, Box10sTextIsStoredQuotedAndShownAsTyped) {
  FreshAnn();
  Type(B("txtPatDividends"), QStringLiteral("1234.5"));
  Type(B("txtBlank"), QStringLiteral("20"));
  Type(B("txtBox10"), QStringLiteral("co-op's fee"));
  Type(B("txtTIN"), QStringLiteral("x"));
  Save();
  EXPECT_EQ(AnnStored("DIVIDENDS || ';' || BLANKLINE || ';' || BOX10_DESC || ';' || TIN_2 || ';' || FINISHED"),
            "1234.50;20.00;co-op\"s fee;X;-1");
  PickLower(QStringLiteral("111-11-1112"));
  EXPECT_EQ(B("txtPatDividends")->text(), "1,234.50");
  EXPECT_EQ(B("txtBox10")->text(), "co-op's fee");
  EXPECT_EQ(m_->windowTitle(), "Tax Form 1099-PATR --- This software does not support E-File for this form type.");
}

FormCase Form1099PATR() {
  return {"1099PATR", "1099-PATR", [] { return new frm1099PATR; }, {}, "txtPatDividends", "DIVIDENDS",
          "txtRedemption", "REDEMPTION", "", "", "", "", "", "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(Form, PATR1099Test, ::testing::Values(Form1099PATR()));

}  // namespace

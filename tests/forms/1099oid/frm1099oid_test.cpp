// What the 1099-OID screen does that other forms do not: its check and its
// finished mark go by boxes 1, 2, 3, 5, 6, 8 and 9 (withholding and the
// state lines alone do neither), a state line needs both its state and its
// number, and the payer's 1096 and totals row sum its boxes.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099oid/frm1099oid.h"
#include "forms/formdata/printtotals.h"
#include "totals/mod1096.h"

namespace {

class OID1099Test : public ReturnFormTest {};

TEST_P(OID1099Test, TheCheckAndTheFinishedMarkGoByTheDiscountBoxes) {
  ExpectSaves({
      {"only box 4", {{"txtFedTax", "50.00"}}, "Please enter at least one Amount.", nullptr},
      {"a state line only",
       {{"txtState", "DE"}, {"txtStateID", "DE-1"}, {"txtStateTax", "4.00"}},
       "Please enter at least one Amount.", nullptr},
      {"a state without its number",
       {{"txtOriginal", "5.00"}, {"txtState", "DE"}},
       "Please enter State in Box 10 and Payer's State No. in Box 11.", nullptr},
      {"only box 9", {{"txtExpenses", "3.00"}}, nullptr, "-1"},
      {"box 1 at 0.00", {{"txtOriginal", "0.00"}}, nullptr, "0"},
  });
}

// Bob's filed return holds 100.00 in box 1; Ann's is saved through the
// screen. The 1096 sums boxes 1, 2, 5, 6 and 8 with box 4 apart; the
// totals row sums every amount.
TEST_P(OID1099Test, ASavedReturnIsSummedInThe1096AndTheTotalsRow) {
  FreshAnn();
  Type(B("txtOriginal"), QStringLiteral("25.5"));
  Type(B("txtFedTax"), QStringLiteral("3"));
  Type(B("txtPenalty"), QStringLiteral("7"));
  Type(B("txtDiscount"), QStringLiteral("1"));
  Type(B("txtDesc1"), QStringLiteral("Bond's note"));
  Save();
  EXPECT_EQ(AnnStored("ORIGINAL_ISSUE || '|' || DESC1 || '|' || FINISHED"), "25.50|Bond\"s note|-1");

  ASSERT_NE(MOD1096::Build1096(1, QStringLiteral("1099OID")), MOD1096::Stored::Failed);
  EXPECT_EQ(Text("SELECT totCount || '|' || FEDTAX || '|' || TotalAmt FROM [1096] WHERE COMPFEDID = 1 AND "
                 "[1099OID] = 'X'"),
            "2|3.00|126.50");

  ASSERT_TRUE(formdata::AddPrintTotals(*formtable::Find(QStringLiteral("1099OID")), 1));
  EXPECT_EQ(Text("SELECT P_PHONE || '|' || ORIGINAL_ISSUE || '|' || PENALTY || '|' || FEDTAX || '|' || DISCOUNT || "
                 "'|' || ID_CLIENT || '|' || ACCT_NO FROM Print99OID WHERE R_NAME2 = 'ZZZ'"),
            "2|125.50|7.00|3.00|1.00|99|ZZZZZZZ");
}

FormCase Form1099OID() {
  return {"1099OID",     "1099-OID",    [] { return new frm1099OID; },
          {},            "txtOriginal", "ORIGINAL_ISSUE",
          "txtDiscount", "DISCOUNT",    "txtState",
          "txtStateID",  "txtStateTax", "txtState2",
          "txtStateID2", "txtStateTax2", "Please enter State in Box 10 and Payer's State No. in Box 11.",
          "Please enter at least one Amount."};
}

INSTANTIATE_TEST_SUITE_P(Form, OID1099Test, ::testing::Values(Form1099OID()));

}  // namespace

/*
 * Checks W-2 amounts and rows from two sides: plain functions that turn typed amount text into
 * taxes or screen text, and form-table calls that take the W-2's entry. The fixture tests seed
 * rows, run an operation and read the tables back as text joined with '|'. Stored names carry a
 * double quote where an apostrophe was typed, and the quote passes turn it back in the print
 * copies, so the insert and quote tests cover two ends of one convention.
 */
#include "totals/modw2.h"

#include <cmath>

#include "forms/formdata/formdata.h"

#include "totals/amounts.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/quotepasses.h"
#include "totalsfixture.h"

using namespace modW2;

namespace {

TEST(W2TaxTest, SuggestedTaxesOfTypedAmounts) {
  // Grouping commas are accepted, and text that is empty or no number yields 0. The rates are 6.2%
  // and 1.45%, and the result isn't rounded to cents: 1,000.10 * 0.062 = 62.0062, which the 1e-9
  // tolerance would tell apart from 62.01.
  const struct {
    const char *amount;
    double socSec, medicare;
  } cases[] = {
      {"1,000.10", 62.0062, 14.50145}, {"1234.56", 76.54272, 17.90112}, {"117,000.00", 7254, 1696.5}, {"", 0, 0},
      {"abc", 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_NEAR(CalcSocSecTax(c.amount), c.socSec, 1e-9) << c.amount;
    EXPECT_NEAR(CalcMedicareTax(c.amount), c.medicare, 1e-9) << c.amount;
  }
}

TEST(AmountTextTest, TheScreensAmountFormKeepsEveryDigit) {
  // Halves round away from zero (0.125 gives 0.13), a negative that rounds to zero loses its sign,
  // and text that is no number comes back unchanged. The sixteen-digit case rules out a detour
  // through double, whose nearest value is 10,000,000,000,000,000.
  const char *cases[][2] = {
      {"1234.5", "1,234.50"},  {"1234", "1,234.00"},  {"1,234.50", "1,234.50"}, {"0.00", "0.00"}, {"", ""},
      {".", "."},              {"1.2.3", "1.2.3"},     {"0.125", "0.13"},       {"-0.001", "0.00"}, {"999.995", "1,000.00"},
      {"9999999999999999.99", "9,999,999,999,999,999.99"}, {"00012", "12.00"},  {"-1234567.891", "-1,234,567.89"},
  };
  for (const auto &c : cases) EXPECT_EQ(totals::FormatAmountText(c[0]), c[1]) << c[0];
}

// The W-2's member of the form table: its payee and return rows, its
// propagation, print totals and quote passes.
class W2ModuleTest : public TotalsFixture {
 protected:
  static const formtable::Entry &W2() { return *formtable::DataEntry(QStringLiteral("W2")); }
  static formdata::ScreenValues NewEmployee() {
    formdata::ScreenValues w;
    w.CompanyID = 1;
    w.FedID = "12-3456781";
    w.Payer = "Payer 1";
    w.Address1 = "1 Main St";
    w.E_CSZ = "Springfield, IL 62701";
    w.PersID = 5;
    w.SSN = "123-45-6789";
    w.FName = "Ann";
    w.LName = "O'Lee";
    w.Acct = "C7";
    w.Address = "2 Oak";
    w.CSZ = "Peoria, IL 61601";
    w.State1 = "IL";
    w.StateID1 = "IL-1";
    return w;
  }
};

TEST_F(W2ModuleTest, ANewEmployeeGetsItsPayeeRowAndNumberedW2s) {
  formdata::ScreenValues w = NewEmployee();
  ASSERT_TRUE(formdata::InsertEmp(W2(), w));
  // NameList is the SSN, three spaces, then last and first name. Acct lands in ControlID and the
  // typed apostrophe is stored as a double quote.
  EXPECT_EQ(Rows("SELECT CompanyID, PersID, SSN, NameList, ControlID, LName, FName, Address1, Name2, W2 FROM PERSON "
                 "WHERE PersID = 5"),
            QStringList{"1|5|123-45-6789|123-45-6789   O\"Lee, Ann|C7|O\"Lee|Ann|2 Oak||0"});
  ASSERT_TRUE(formdata::Create(W2(), w));
  EXPECT_EQ(w.IDClient, "1");
  // Create writes the new number back into w, yet a second call with "1" still in it adds W-2
  // number 2 instead of reusing the first.
  ASSERT_TRUE(formdata::Create(W2(), w));
  EXPECT_EQ(w.IDClient, "2");
  EXPECT_EQ(Rows("SELECT ID_CLIENT, FEDERALID, E_NAME, E_CSZ, EE_LNAME, EMP_CITY, STATE_LN1, E_ID_LN1, EFILE, "
                 "PRINTED FROM W2 ORDER BY ID_CLIENT"),
            (QStringList{"1|12-3456781|Payer 1|Springfield, IL 62701|O\"Lee|Peoria, IL 61601|IL|IL-1|N|0",
                         "2|12-3456781|Payer 1|Springfield, IL 62701|O\"Lee|Peoria, IL 61601|IL|IL-1|N|0"}));

  formdata::ScreenValues bad = w;
  bad.PersID = 0;
  EXPECT_FALSE(formdata::InsertEmp(W2(), bad));
  MakeFail("PERSON", "INSERT");
  EXPECT_FALSE(formdata::InsertEmp(W2(), w));
  MakeFail("W2", "INSERT");
  EXPECT_FALSE(formdata::Create(W2(), w));
}

TEST_F(W2ModuleTest, ThePrintRunGetsOneTotalsRowInPrintForm) {
  AddW2(1, 1, {{"E_NAME", "Old Spelling"}, {"WAGES", "1000"}, {"FEDTX_WH", "0.00"}, {"STTX_LN2", "234.5"}});
  AddW2(1, 2, {{"WAGES", "234.5"}, {"ADV_EIC", ""}});
  AddW2(1, 3, {{"WAGES", "500"}, {"VOID", "X"}});   // void: left out
  AddW2(1, 4, {{"WAGES", "800"}, {"YEAR", ""}});    // not counted
  AddW2(2, 1, {{"WAGES", "999"}});
  Exec("INSERT INTO PrintW2 (EE_LNAME, WAGES, FEDTX_WH, SS_WAGES, ADV_EIC) VALUES ('ZZZ', '0', '0.00', '', '0')");
  Exec("INSERT INTO PrintW2 (EE_LNAME, WAGES, FEDTX_WH) VALUES ('Lee', '1234.5', '-0-')");
  ASSERT_TRUE(formdata::AddPrintTotals(W2(), 1));
  // Wages are 1000 + 234.5 = 1234.50 over two counted W-2s. STTX_LN2 shows that sums come from the
  // stored W-2s, since the print rows hold no such amount. The name is the payer record's, not the
  // W-2's old spelling.
  EXPECT_EQ(Rows("SELECT E_NAME, E_ADDRLN2, E_CSZ, WAGES, FEDTX_WH, STTX_LN2, ADV_EIC, VOID, EE_SSN, ID_CLIENT, "
                 "EE_FNAME, CONTR_NO FROM PrintW2 WHERE ID_CLIENT = '99'"),
            QStringList{"Payer 1|Total number of employees: |2|1234.50|-0-|234.50|0|X|YEAR-14|99|ZZZ|ZZZZZZZ"});
  // Rows already in the print copy are reformatted too: wages of '0' become -0-, while '0.00', an
  // empty amount and an ADV_EIC of '0' stay as they are.
  EXPECT_EQ(Rows("SELECT WAGES, FEDTX_WH, SS_WAGES, ADV_EIC, CONTR_NO FROM PrintW2 WHERE ID_CLIENT IS NULL ORDER BY "
                 "EE_LNAME"),
            (QStringList{"1234.50|-0-|||", "-0-|0.00||0|"}))
      << "a W-2 row named ZZZ is no totals row: its control number stays";
}

TEST_F(W2ModuleTest, QuotePassesWorkOnThePrintCopyOnly) {
  AddW2(1, 1, {{"E_NAME", "Joe\"s"}, {"EE_LNAME", "O\"Lee"}});

  // The stored tables are never a print copy.
  EXPECT_FALSE(modW3::RestoreQuotesW3("W3"));
  EXPECT_FALSE(MOD1096::RestoreQuotes1096("1096"));
  EXPECT_EQ(Rows("SELECT E_NAME FROM W2"), QStringList{"Joe\"s"});

  // The other print copies, each with its own fields.
  Exec("INSERT INTO TempW3 (COMPFEDID, E_NAME, CONTACT_NAME) VALUES (1, 'A\"B', 'C\"D')");
  Exec("DROP TABLE IF EXISTS TempPrint1096");
  Exec("CREATE TABLE TempPrint1096 AS SELECT * FROM Temp1096");
  Exec("INSERT INTO TempPrint1096 (COMPFEDID, P_NAME, P_CONTACT, P_EMAIL) VALUES (1, 'A\"B', 'C\"D', 'e\"f')");
  Exec("DROP TABLE IF EXISTS TempW3C");
  Exec("CREATE TABLE TempW3C (E_Name TEXT, E_Name2 TEXT, E_ADDRLN1 TEXT, E_ADDRLN2 TEXT, E_CSZ TEXT, CONTACT TEXT, "
       "DESC1 TEXT, DESC2 TEXT)");
  Exec("INSERT INTO TempW3C (E_Name, DESC1, DESC2) VALUES ('A\"B', 'wrong \"name\"', NULL)");
  EXPECT_TRUE(modW3::RestoreQuotesW3());
  EXPECT_TRUE(MOD1096::RestoreQuotes1096());
  EXPECT_TRUE(modW3C::RestoreQuotesW3C());
  EXPECT_EQ(Rows("SELECT E_NAME, CONTACT_NAME FROM TempW3"), QStringList{"A'B|C'D"});
  // P_EMAIL keeps its double quote because the pass changes names and contacts, not every text
  // column.
  EXPECT_EQ(Rows("SELECT P_NAME, P_CONTACT, P_EMAIL FROM TempPrint1096"), QStringList{"A'B|C'D|e\"f"});
  EXPECT_EQ(Rows("SELECT E_Name, DESC1, DESC2 FROM TempW3C"), QStringList{"A'B|wrong 'name'|"});
}

}  // namespace

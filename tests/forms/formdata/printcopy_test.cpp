// The print copy: the payer's totals row and the amounts' print form.
#include "data/statements.h"
#include "forms/table/table.h"
#include "forms/formdata/printtotals.h"
#include "formdatafixture.h"

using namespace formdata;
using namespace formtable;

namespace {

// The tests store returns through a shared fixture, optionally copy payer 1's rows into the print
// table, call AddPrintTotals and read the print table back as text. That call does two jobs, and
// both are checked: it adds a totals row built from the return table, and it rewrites the amounts
// of payee rows already in the print table. So returns must be stored and copied before the call.
class PrintCopyTest : public FormDataTest {
 protected:
  // A finished 1099-MISC of payer 1 stored with escaped quotes.
  void AddReturn(int payer, int payee, const char *id, const char *rents, const char *fedTax,
                 const char *name = "O\"Neil Farms", int finished = -1, const char *voided = "") {
    Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, P_NAME2, R_LNAME, R_ADDR, RENTS, FEDTX_WH, "
         "FINISHED, VOID) VALUES (?, ?, ?, ?, NULL, 'O\"Brien', '5 Oak\"s', ?, ?, ?, ?)",
         {payer, payee, id, name, rents, fedTax, finished, voided});
  }
  // The payee rows a print run has put into the print table.
  void CopyToPrint() {
    // The copy filters on payer 1 alone, so unfinished and void returns land in the print table
    // too. A total taken from these rows instead of the finished, non-void returns would come out
    // too high.
    Exec("INSERT INTO Print99MISC (COMPFEDID, PERSID, ID_CLIENT, P_NAME, P_NAME2, R_LNAME, R_ADDR, RENTS, FEDTX_WH, "
         "VOID) SELECT COMPFEDID, PERSID, ID_CLIENT, P_NAME, P_NAME2, R_LNAME, R_ADDR, RENTS, FEDTX_WH, VOID "
         "FROM [1099MISC] WHERE COMPFEDID = 1");
  }
};

TEST_F(PrintCopyTest, AMissingPrintTableIsAFailure) {
  // Dropping the table first guarantees the failure case whatever the fixture's database holds.
  Exec("DROP TABLE IF EXISTS PrintW2");
  EXPECT_FALSE(AddPrintTotals(*DataEntry("W2"), 1));
}

TEST_F(PrintCopyTest, AmountsTakeTheirPrintForm) {
  struct Case {
    const char *text;
    AmountFormat format;
    const char *want;
  };
  // Only the exact text "0" becomes "-0-"; "0.00" stays as it is. Text that is not a plain number,
  // such as "abc" or "1,234" with its comma, passes through unchanged, and so does an empty
  // string. NoDecimals rounds rather than cuts, so 1234.56 gives 1235.
  const Case cases[] = {
      {"0", AmountFormat::TwoDecimals, "-0-"},       {"0.00", AmountFormat::TwoDecimals, "0.00"},
      {"", AmountFormat::TwoDecimals, ""},           {"-0-", AmountFormat::TwoDecimals, "-0-"},
      {"1234.5", AmountFormat::TwoDecimals, "1234.50"}, {"-12", AmountFormat::TwoDecimals, "-12.00"},
      {"abc", AmountFormat::TwoDecimals, "abc"},     {"1,234", AmountFormat::TwoDecimals, "1,234"},
      {"1234.56", AmountFormat::NoDecimals, "1235"}, {"0", AmountFormat::NoDecimals, "-0-"},
      {"1234.5", AmountFormat::ZeroOnly, "1234.5"},  {"0", AmountFormat::ZeroOnly, "-0-"},
      {"0", AmountFormat::Keep, "0"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatPrintAmount(QLatin1String(c.text), c.format), QLatin1String(c.want)) << c.text;
}

TEST_F(PrintCopyTest, ThePayersTotalsRowCountsItsFinishedReturnsThatAreNotVoid) {
  // The returns are stored with a NULL P_NAME2, so "West" in the totals row can only come from the
  // COMPANY record.
  Exec("UPDATE COMPANY SET Name = 'O\"Neil Farms', Name2 = 'West' WHERE CompanyID = 1");
  AddReturn(1, 1, "1", "1000.25", "0");
  // This return differs from the first in the case of the payer name. Grouping by name would split
  // the payer into two totals rows, which the row count below rules out.
  AddReturn(1, 1, "2", "234.25", "", "O\"NEIL FARMS");  // another spelling of the same payer
  AddReturn(1, 2, "1", "500", "7", "O\"Neil Farms", 0);  // not finished
  AddReturn(1, 3, "1", "900", "9", "O\"Neil Farms", -1, "X");  // void
  AddReturn(2, 1, "1", "800", "8", "Other payer");
  CopyToPrint();
  // These values exist only in the print table. They exercise the rewriting of payee rows: "0"
  // changes, while "0.00" and "abc" stay.
  Exec("UPDATE Print99MISC SET ROYALTY = '0', OTHER_INC = '0.00', CROP_INS = 'abc'");
  // Payee 3's void row is given R_NAME2 = 'ZZZ', the value the totals row also carries, and a
  // masked number in R_FULLNAME. An update that picked out the totals row by R_NAME2 alone would
  // overwrite this row as well.
  Exec("UPDATE Print99MISC SET R_SSN = '123-45-6789', R_FULLNAME = '***-**-6789', R_NAME2 = 'ZZZ' WHERE PERSID = 3");

  ASSERT_TRUE(AddPrintTotals(*DataEntry("1099MISC"), 1));
  ASSERT_EQ(Count("SELECT COUNT(*) FROM Print99MISC WHERE R_FULLNAME = 'YEAR-14'"), 1) << "one row for one payer";
  const auto total = Row("SELECT P_NAME, P_NAME2, P_CSZ, P_PHONE, RENTS, FEDTX_WH, ROYALTY, Income409A, VOID, "
                         "R_FULLNAME, R_SSN, ID_CLIENT, ACCT_NO, R_FNAME, R_LNAME, R_NAME2, COMPFEDID "
                         "FROM Print99MISC WHERE R_FULLNAME = 'YEAR-14'");
  // RENTS is 1000.25 + 234.25 = 1234.50; the 500, 900 and 800 of the other returns stay out.
  // P_PHONE holds the count, which is of returns and not of distinct payees: both counted returns
  // belong to payee 1. The withheld tax of "0" and "" adds up to zero and prints as "-0-".
  const QMap<QString, QString> want{{"P_NAME", "O\"Neil Farms"},
                                    {"P_NAME2", "West"},
                                    {"P_CSZ", "Total number of payees: "},
                                    {"P_PHONE", "2"},
                                    {"RENTS", "1234.50"},
                                    {"FEDTX_WH", "-0-"},
                                    {"ROYALTY", "-0-"},
                                    {"INCOME409A", "-0-"},
                                    {"VOID", "X"},
                                    {"R_FULLNAME", "YEAR-14"},
                                    {"R_SSN", "YEAR-14"},
                                    {"ID_CLIENT", "99"},
                                    {"ACCT_NO", "ZZZZZZZ"},
                                    {"R_FNAME", "ZZZ"},
                                    {"R_LNAME", "ZZZ"},
                                    {"R_NAME2", "ZZZ"},
                                    {"COMPFEDID", "<null>"}};
  EXPECT_EQ(total, want);

  // The payee rows already in the table take the print form too.
  EXPECT_EQ(Text("SELECT RENTS || '|' || FEDTX_WH || '|' || ROYALTY || '|' || OTHER_INC || '|' || CROP_INS FROM "
                 "Print99MISC WHERE PERSID = 1 AND ID_CLIENT = '1'"),
            "1000.25|-0-|-0-|0.00|abc");
  // An empty amount stays empty in a payee row, although it counts as zero in the total.
  EXPECT_EQ(Text("SELECT RENTS || '|' || FEDTX_WH FROM Print99MISC WHERE PERSID = 1 AND ID_CLIENT = '2'"),
            "234.25|");
  // In SQL, joining with NULL gives NULL, so IFNULL keeps an empty account from blanking the whole
  // result.
  EXPECT_EQ(Text("SELECT R_SSN || '|' || ID_CLIENT || '|' || IFNULL(ACCT_NO, '') FROM Print99MISC WHERE PERSID = 3"),
            "123-45-6789|1|")
      << "the closing updates touch the totals row only: a void return keeps its full TIN, its number and account";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PrintCopyTest, APayerWithoutFinishedReturnsGetsNoTotalsRow) {
  AddReturn(1, 1, "1", "100", "0", "O\"Neil Farms", 0);
  CopyToPrint();
  // Having nothing to total is still a success, and the payee row is still rewritten: 100 becomes
  // 100.00 and 0 becomes -0-.
  ASSERT_TRUE(AddPrintTotals(*DataEntry("1099MISC"), 1));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Print99MISC"), 1);
  EXPECT_EQ(Text("SELECT RENTS || '|' || FEDTX_WH FROM Print99MISC"), "100.00|-0-");
}

TEST_F(PrintCopyTest, OtherMembersTotalsRows) {
  // No payee rows are copied here, so the print table holds just the totals row and the query
  // needs no WHERE. DEBTAMT is 10 + 5.5 = 15.50.
  Exec("INSERT INTO [1099C] (COMPFEDID, PERSID, ID_CLIENT, DEBTAMT, INTEREST, FINISHED) VALUES (1, 1, '1', '10', "
       "'0', -1), (1, 2, '1', '5.5', '', -1)");
  ASSERT_TRUE(AddPrintTotals(*DataEntry("1099C"), 1));
  EXPECT_EQ(Text("SELECT C_NAME || '|' || C_CSZ || C_PHONE || '|' || DEBTAMT || '|' || INTEREST || '|' || D_SSN || "
                 "'|' || ID_CLIENT || '|' || D_NAME2 FROM Print99C"),
            "Payer 1|Total number of payees: 2|15.50|-0-|YEAR-14|99|ZZZ");

  Exec("INSERT INTO [3921] (COMPFEDID, PERSID, ID_CLIENT, BOX5, FINISHED) VALUES (1, 1, '1', '1234.5', -1)");
  ASSERT_TRUE(AddPrintTotals(*DataEntry("3921"), 1));
  EXPECT_EQ(Text("SELECT P_CSZ || P_PHONE || '|' || BOX5 || '|' || IFNULL(R_SSN, '<null>') FROM Print3921"),
            "Total number of employees: 1|1234.5|YEAR-14")
      << "3921 turns only 0 into -0- and has no closing updates";

  Exec("INSERT INTO [1099CAP] (COMPFEDID, PERSID, ID_CLIENT, BOX2, BOX3, FINISHED) VALUES (1, 1, '1', '2.5', "
       "'7.6', -1)");
  ASSERT_TRUE(AddPrintTotals(*DataEntry("1099CAP"), 1));
  EXPECT_EQ(Text("SELECT BOX2 || '|' || BOX3 FROM Print99CAP"), "2.50|7.6") << "a fraction of a share is kept";

  Exec("INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT, Box1, FINISHED) VALUES (1, 1, '1', '100', -1)");
  ASSERT_TRUE(AddPrintTotals(*DataEntry("W2G"), 1));
  // W2G departs from the 1099 forms: the client number is 9 instead of 99, VOID stays NULL, and
  // the payer's number is filled with X.
  EXPECT_EQ(Text("SELECT FEDERALID || '|' || EE_SSN || '|' || ID_CLIENT || '|' || IFNULL(VOID, '<null>') || '|' || "
                 "Box1 || '|' || E_ADDRLN2 || E_CSZ FROM PrintW2G"),
            "XXXXXXXXX|YEAR-14|9|<null>|100.00|Total number of payees: 1");
  EXPECT_EQ(Errors(), 0);
}

}  // namespace

namespace {

// A print run copies whole return rows into the print table, so a column
// added to a return table must be added to its print table as well.
class PrintTableLayoutTest : public ProgramFolderTest {};

TEST_F(PrintTableLayoutTest, EveryPrintTableHoldsEveryColumnOfItsReturnTable) {
  openDatabase();
  auto &h = *db().GetDBHandle();
  const QStringList tables = h.tableNames();
  for (const auto &form : formtable::All()) {
    // Forms without a print table, or whose print table this database lacks, are skipped, so a
    // missing table does not fail here.
    if (form.printTable.isEmpty() || !tables.contains(form.printTable)) continue;
    QStringList printColumns;
    for (const auto &c : h.columns(form.printTable)) printColumns << c.name.toUpper();
    // The check runs one way: a print table may have extra columns. Names are compared in upper
    // case, so a difference in case is no mismatch.
    for (const auto &c : h.columns(form.code))
      EXPECT_TRUE(printColumns.contains(c.name.toUpper()))
          << form.printTable.toStdString() << " lacks " << c.name.toStdString() << " of " << form.code.toStdString();
  }
}

}  // namespace

namespace {

// Form 1099-DIV's totals row sums its sixteen amount boxes: one finished
// return with ordinary dividends only.
TEST_F(PrintCopyTest, DividendsTotalsRowCarriesEveryAmountBox) {
  const QStringList amounts = {"ORD_DIV",  "QUA_DIV",  "CAP_GAIN", "UNS_12GN",  "SECT_12GN",  "GAIN_28RT",
                               "NONTX_DST", "FEDTX_WH", "EXPENSES", "FORG_TXPD", "CASH",       "NONCASH",
                               "EXEMPT_INT", "BOND_INT", "STATETAX", "STATETAX2"};
  // The values pair with the column names by position, so ORD_DIV must stay first for the 100 to
  // reach it. Each value carries its own SQL quotes because it is pasted into the statement.
  QStringList values(amounts.size(), QStringLiteral("'0'"));
  values[0] = QStringLiteral("'100'");
  Exec(QStringLiteral("INSERT INTO [1099DIV] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, FINISHED, %1) VALUES "
                      "(1, 1, '1', 'Acme', -1, %2)")
           .arg(amounts.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
  ASSERT_TRUE(AddPrintTotals(*DataEntry("1099DIV"), 1));
  EXPECT_EQ(Text("SELECT P_PHONE FROM Print99DIV WHERE R_FULLNAME = 'YEAR-14'"), "1");
  // Checking column by column names the box that was left out of the sums: a zero box must read
  // "-0-", not stay empty.
  for (const QString &column : amounts)
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM Print99DIV WHERE R_FULLNAME = 'YEAR-14'").arg(column)),
              column == QLatin1String("ORD_DIV") ? "100.00" : "-0-")
        << column.toStdString();
  EXPECT_EQ(Errors(), 0);
}

}  // namespace

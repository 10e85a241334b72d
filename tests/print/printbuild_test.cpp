// The print build: rows of the chosen returns, masked TINs, state lines,
// closing rows and printed marks, on a few representative types.
#include "forms/table/table.h"
#include "print/printbuild.h"
#include "print/printforms.h"
#include "print/tinmask.h"
#include "printfixture.h"
#include "testrows.h"
#include "registeredforms.h"
#include "oldertinforms.h"

using namespace print;

namespace {

const PrintForm &Form(const char *code) { return *FindPrintForm(QString::fromLatin1(code)); }

class PrintBuildTest : public PrintFixture {
 protected:
  // A finished 1099-MISC of payer 1.
  static void Misc(int payee, const char *id, QMap<QString, QVariant> more = {}) {
    // The key columns are inserted over whatever the caller passed, while FINISHED and R_SSN below
    // are defaults that give way to the caller's. Payee 1 gets 123-45-6781 and payee 3 gets
    // 123-45-6783, so a masked TIN in a print row still tells whose it is.
    more.insert("COMPFEDID", 1);
    more.insert("PERSID", payee);
    more.insert("ID_CLIENT", id);
    if (!more.contains("FINISHED")) more.insert("FINISHED", -1);
    if (!more.contains("R_SSN")) more.insert("R_SSN", QStringLiteral("123-45-%1").arg(6780 + payee));
    Put("1099MISC", more);
  }
};

// The same rules for every family, but an EIN: the W-2 family's recipient
// copies show none.
TEST_F(PrintBuildTest, TinsAreMaskedAlikeForEveryFamilyButAnEin) {
  // printed is what MaskTin gives by default, w2 what it gives with false as its second argument;
  // the two differ for the EIN alone, which the second call drops.
  struct Case {
    const char *tin, *printed, *w2;
  };
  const Case cases[] = {
      {"123-45-6789", "***-**-6789", "***-**-6789"},  // SSN
      {"12-3456789", "12-3456789", ""},               // EIN
      {"APPLIED FOR", "APPLIED FOR", "APPLIED FOR"},
      {"QZR", " ", " "},                              // the filler TIN
      {"QZR-99-0000", " ", " "},
      {"000-00-0000", " ", " "},                      // 11 characters beginning "000"
      {"00-0000000", " ", " "},                       // 10 characters beginning "00"
      {"123456789", "", ""},                          // bare digits
      {"", "", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(MaskTin(QString::fromLatin1(c.tin)), QLatin1String(c.printed)) << c.tin;
    EXPECT_EQ(MaskTin(QString::fromLatin1(c.tin), false), QLatin1String(c.w2)) << c.tin;
  }

  // Through the build of one type of each family: a W-2 (EE_SSN) and a
  // 1099-INT (R_SSN), and a W-2G's winner.
  int payee = 0;
  std::vector<ReturnKey> w2Keys, intKeys;
  // The bare digits held as older roads stored some.
  const oldertinforms::ArrangingOlderForms older;
  for (const Case &c : cases) {
    // Payee numbers run from 1 in step with the cases, and the keys are gathered in that order, so
    // the print rows read by rowid line up with the expected lists by position.
    ++payee;
    AddW2(1, payee, {{"ID_CLIENT", "0"}, {"EE_SSN", c.tin}});
    testrows::AddReturn("1099INT", 1, payee, "0", {{"R_SSN", c.tin}});
    w2Keys.push_back({payee, "0"});
    intKeys.push_back({payee, "0"});
  }
  testrows::AddReturn("1099INT", 1, 99, "0", {});  // a null TIN
  intKeys.push_back({99, "0"});
  ASSERT_TRUE(AddReturns(Form("W2"), 1, w2Keys));
  ASSERT_TRUE(AddReturns(Form("1099INT"), 1, intKeys));
  QStringList want, w2;
  for (const Case &c : cases) {
    want << QString::fromLatin1(c.printed);
    w2 << QString::fromLatin1(c.w2);
  }
  EXPECT_EQ(Rows("SELECT EE_FULLNAME FROM PrintW2 ORDER BY rowid"), w2);
  // The added entry is the row of payee 99's null TIN. A null and an empty QString compare equal,
  // so this asks for no printed text and does not tell null from empty.
  EXPECT_EQ(Rows("SELECT R_FULLNAME FROM Print99INT ORDER BY rowid"), want << QString());
  testrows::AddReturn("W2G", 1, 50, "0", {{"EE_SSN", "12-3456789"}});
  ASSERT_TRUE(AddReturns(Form("W2G"), 1, {{50, "0"}}));
  EXPECT_EQ(Rows("SELECT EE_FULLNAME FROM PrintW2G"), QStringList{""});
}

// A W-2 an earlier version stored without its copies of the payer prints
// them as his record gives them, as the wage file carries them; one that
// holds a copy prints it as stored, and the stored rows stay as they are.
TEST_F(PrintBuildTest, AReturnWithoutItsPayersCopiesPrintsThemFromHisRecord) {
  AddW2(1, 1, {{"ID_CLIENT", "0"}, {"FEDERALID", ""}, {"E_NAME", ""}, {"E_ADDRLN1", ""}, {"E_CSZ", ""}});
  AddW2(1, 2, {{"ID_CLIENT", "0"}, {"FEDERALID", "98-7654321"}, {"E_NAME", "Old Name"}});
  ASSERT_TRUE(AddReturns(Form("W2"), 1, {{1, "0"}, {2, "0"}}));
  // The second row's address and city are read from the stored W-2, so the expectation holds
  // whatever AddW2 puts there by default.
  EXPECT_EQ(Rows("SELECT FEDERALID || '|' || E_NAME || '|' || IFNULL(E_ADDRLN1, '') || '|' || IFNULL(E_CSZ, '') "
                 "FROM PrintW2 ORDER BY rowid"),
            (QStringList{"12-3456781|Payer 1|1 Main St|Springfield, IL 62701",
                         QStringLiteral("98-7654321|Old Name|%1").arg(Rows("SELECT IFNULL(E_ADDRLN1, '') || '|' || "
                                                                        "IFNULL(E_CSZ, '') FROM W2 WHERE PERSID = 2")
                                                                       .value(0))}));
  EXPECT_EQ(Rows("SELECT IFNULL(FEDERALID, '') FROM W2 WHERE COMPFEDID = 1 ORDER BY PERSID"),
            (QStringList{"", "98-7654321"}));
}

TEST_F(PrintBuildTest, OneFillerTypeBuildsItsRowsAndLeavesTheStoredReturnsAlone) {
  // STATETX1 is empty and STATETX2 holds 5, which decides the two state lines: the first loses its
  // state, number and income in print although all three are stored.
  Misc(1, "0", {{"RENTS", "100"}, {"P_STATE1", "DE"}, {"P_STATEID1", "9"}, {"STATEINC1", "100"}, {"STATETX1", ""},
                {"P_STATE2", "PA"}, {"P_STATEID2", "8"}, {"STATEINC2", "50"}, {"STATETX2", "5"}, {"PRINTED", 0}});
  Misc(2, "0", {{"FINISHED", 0}});                  // not finished: never printed
  Misc(3, "99", {{"RENTS", "7"}, {"R_NAME2", "ZZZ"}});  // a real return numbered 99
  Misc(4, "98", {{"RENTS", "3"}});
  Misc(5, "0", {{"RENTS", "9"}});
  Exec("UPDATE [1099MISC] SET COMPFEDID = 2 WHERE PERSID = 5");  // another payer's
  // Taken before the build and compared before SetPrinted runs, because SetPrinted does write to
  // the stored table.
  const QStringList stored = Dump("1099MISC");

  const PrintForm &f = Form("1099MISC");
  // Six keys give three rows: payee 2 is unfinished, payee 5 belongs to payer 2 and payee 7 has no
  // return. A key that matches nothing is skipped and does not make the build fail.
  ASSERT_TRUE(AddReturns(f, 1, {{1, "0"}, {2, "0"}, {3, "99"}, {4, "98"}, {5, "0"}, {7, "0"}}));
  // The empty ROW_KIND at the end is what marks a row as a return. The numbers 98 and 99 or a name
  // of ZZZ cannot tell a filler, since real returns hold those values here.
  EXPECT_EQ(Rows("SELECT PERSID, ID_CLIENT, RENTS, R_FULLNAME, ROW_KIND FROM Print99MISC ORDER BY rowid"),
            (QStringList{"1|0|100|***-**-6781|", "3|99|7|***-**-6783|", "4|98|3|***-**-6784|"}));
  EXPECT_EQ(Rows("SELECT P_STATE1, P_STATEID1, STATEINC1, P_STATE2, P_STATEID2, STATEINC2 FROM Print99MISC WHERE "
                 "PERSID = 1"),
            QStringList{"|||PA|8|50"})
      << "line 1 has no state tax and prints blank; line 2 keeps its values";

  // The first two flags ask for the void filler and for the totals. On a 1099-MISC the totals win,
  // so the Last call below adds a single TOTALS row and no VOID one.
  const ClosingChoice both{true, true, false};
  ASSERT_TRUE(AddClosingRow(f, 1, Closing::First, both));  // no first place on a two-to-a-sheet form
  ASSERT_TRUE(AddClosingRow(f, 1, Closing::Last, both));
  EXPECT_EQ(Rows("SELECT ROW_KIND, P_PHONE, RENTS, R_SSN, ID_CLIENT, ACCT_NO FROM Print99MISC WHERE ROW_KIND <> ''"),
            QStringList{"TOTALS|3|110.00|YEAR-14|99|ZZZZZZZ"})
      << "the payer's finished returns: 100 + 7 + 3";
  EXPECT_EQ(Text("SELECT R_NAME2 || '|' || ID_CLIENT || '|' || R_SSN FROM Print99MISC WHERE PERSID = 3"),
            "ZZZ|99|123-45-6783")
      << "the return numbered 99 stays a return";

  EXPECT_EQ(Dump("1099MISC"), stored) << "a build writes no stored return";
  ASSERT_TRUE(SetPrinted(f, 1, {{1, "0"}, {2, "0"}}, true));
  EXPECT_EQ(Rows("SELECT PERSID, PRINTED FROM [1099MISC] ORDER BY PERSID"),
            (QStringList{"1|-1", "2|-1", "3|0", "4|0", "5|0"}))
      << "the mark does not ask for a finished return";
  ASSERT_TRUE(SetPrinted(f, 1, {{1, "0"}}, false));
  EXPECT_EQ(Count("SELECT PRINTED FROM [1099MISC] WHERE PERSID = 1"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SQLErrors"), 0);
}

// The rows come in the keys' order, not the stored one, a key given twice
// adds its return twice, and each key's count says how many rows it added.
TEST_F(PrintBuildTest, RowsFollowTheKeysAndEachKeyCountsWhatItAdded) {
  Misc(1, "0");
  Misc(2, "0", {{"FINISHED", 0}});
  Misc(3, "1");
  Misc(4, "98");
  std::vector<int> added;
  ASSERT_TRUE(AddReturns(Form("1099MISC"), 1, {{4, "98"}, {1, "0"}, {2, "0"}, {3, "1"}, {4, "98"}, {7, "0"}, {1, "1"}},
                         &added));
  EXPECT_EQ(Rows("SELECT PERSID || '|' || ID_CLIENT FROM Print99MISC ORDER BY rowid"),
            (QStringList{"4|98", "1|0", "3|1", "4|98"}));
  // One count for each key, in the keys' order and with the zeros kept, so a caller can pair them
  // by index. They add up to the four rows read above.
  EXPECT_EQ(added, (std::vector<int>{1, 1, 0, 1, 1, 0, 0}));
  // The repeated key marks its return again with the same value, and {1, "1"} leaves payee 1 at 0,
  // because both halves of a key must match.
  ASSERT_TRUE(SetPrinted(Form("1099MISC"), 1, {{3, "1"}, {4, "98"}, {3, "1"}, {1, "1"}}, true));
  EXPECT_EQ(Rows("SELECT PERSID, PRINTED FROM [1099MISC] ORDER BY PERSID"),
            (QStringList{"1|0", "2|0", "3|-1", "4|-1"}));
}

TEST_F(PrintBuildTest, ClosingRowsFollowTheBoxesAndTheSheet) {
  struct Case {
    const char *code;
    Closing place;
    ClosingChoice choice;
    const char *rows;  // ROW_KIND, TIN, names, account, number of what was added
  };
  // The 1099-A takes a filler in both places, numbered 98 in the first and 99 in the last, and
  // stays VOID with the totals or blank flag set. The 1099-MISC and W-2 turn {true, false, true}
  // into a BLANK row, whose TIN is null but whose VOID column still holds X. The W-2c gets no row
  // although two flags are set.
  const Case cases[] = {
      {"1099A", Closing::First, {true, true, false}, "VOID|X|QZR|ZZZ ZZZ ZZZ|ZZZZZZZZZZ|98"},
      {"1099A", Closing::Last, {true, false, true}, "VOID|X|QZR|ZZZ ZZZ ZZZ|ZZZZZZZZZZ|99"},
      {"1099A", Closing::First, {false, true, false}, ""},
      {"1099A", Closing::Last, {false, true, false}, ""},
      {"1099MISC", Closing::Last, {true, false, false}, "VOID|X|QZR|ZZZ ZZZ ZZZ|ZZZZZZZZZZ|99"},
      {"1099MISC", Closing::Last, {true, false, true}, "BLANK|X|<null>|     |<null>|<null>"},
      {"1099MISC", Closing::First, {true, false, false}, ""},
      {"W2", Closing::Last, {true, false, false}, "VOID|X|QZR|ZZZ ZZZ |ZZZZZZZZZZ|99"},
      {"W2", Closing::Last, {true, false, true}, "BLANK|X|<null>|    |<null>|99"},
      {"W2G", Closing::Last, {true, false, false}, "VOID|X|QZR|ZZZ ZZZ ||99"},
      {"1099C", Closing::Last, {true, false, false}, "VOID|X|QZR|ZZZ ZZZ ZZZ|ZZZZZZZZZZ|99"},
      {"W2C", Closing::Last, {true, true, false}, ""},
  };
  for (const Case &c : cases) {
    const PrintForm &f = Form(c.code);
    // Each case needs an empty table, because the query below reads every row and a leftover would
    // be joined to the result with a slash. No row at all gives the empty string some cases
    // expect.
    ASSERT_TRUE(ClearPrintTable(f));
    ASSERT_TRUE(AddClosingRow(f, 1, c.place, c.choice)) << c.code;
    // A form without an account or second-name column gets an empty literal in its place, so one
    // query serves them all. The W-2G shows it: nothing stands between the bars where the other
    // fillers have ZZZZZZZZZZ.
    const QString acct = f.acctColumn.isEmpty() ? QStringLiteral("''") : f.acctColumn;
    const QString name2 = f.name2.isEmpty() ? QStringLiteral("''") : QStringLiteral("IFNULL(%1, '')").arg(f.name2);
    const QStringList rows = Rows(QStringLiteral("SELECT ROW_KIND, VOID, IFNULL(%1, '<null>'), IFNULL(%2, '') || ' ' || "
                                                 "IFNULL(%3, '') || ' ' || %4, IFNULL(%5, '<null>'), "
                                                 "IFNULL(ID_CLIENT, '<null>') FROM %6")
                                      .arg(f.tinColumn, f.firstName, f.lastName, name2, acct, f.printTable));
    EXPECT_EQ(rows.join(QLatin1Char('/')), QLatin1String(c.rows)) << c.code << " " << int(c.place);
  }
}

TEST_F(PrintBuildTest, W2sCountByTheirYearMarkAndCloseWithTheTotals) {
  AddW2(1, 1, {{"ID_CLIENT", "0"}, {"EE_SSN", "123-45-6789"}, {"WAGES", "1000"}, {"CONTR_NO", "C1"}});
  AddW2(1, 2, {{"ID_CLIENT", "0"}, {"WAGES", "50"}, {"YEAR", ""}});  // does not count
  AddW2(1, 3, {{"ID_CLIENT", "99"}, {"EE_SSN", "12-3456789"}, {"WAGES", "0"}});
  const PrintForm &f = Form("W2");
  ASSERT_TRUE(AddReturns(f, 1, {{1, "0"}, {2, "0"}, {3, "99"}, {1, "0"}}));
  ASSERT_TRUE(AddClosingRow(f, 1, Closing::Last, {true, true, false}));
  // Stored wages of 0 come out as -0-. Payee 3's EIN leaves EE_FULLNAME empty while EE_SSN keeps
  // the number. The total is 1000.00 and not 2000.00, so it is not summed over the print rows, and
  // the 50 of the W-2 with an empty YEAR is left out.
  EXPECT_EQ(Rows("SELECT ROW_KIND, PERSID, COMPFEDID, EE_FULLNAME, WAGES, CONTR_NO, EE_SSN FROM PrintW2 ORDER BY rowid"),
            (QStringList{"|1|1|***-**-6789|1000.00|C1|123-45-6789", "|3|1||-0-||12-3456789",
                         "|1|1|***-**-6789|1000.00|C1|123-45-6789", "TOTALS||||1000.00|ZZZZZZZ|YEAR-14"}))
      << "the same key twice prints twice; the totals count every counting W-2 of the payer once";
}

TEST_F(PrintBuildTest, TypesLeaveTheirOwnColumnsOut) {
  testrows::AddReturn("1099R", 1, 1, "0", {{"R_ADDR1", "5 Oak"},
                {"TXTSTATE_1", "NY"}, {"TXTSTATELN_1", "77"}, {"TXT12_1", "900"}, {"TXT10_1", ""},
                {"TXTSTATE_2", "NJ"}, {"TXT10_2", "4"}});
  testrows::AddReturn("5498", 1, 2, "0", {{"IRA_CONTRI", "10"}});
  testrows::AddReturn("1098E", 1, 3, "0", {{"R_NAME2", "Shop"}});
  ASSERT_TRUE(AddReturns(Form("1099R"), 1, {{1, "0"}}));
  ASSERT_TRUE(AddReturns(Form("5498"), 1, {{2, "0"}}));
  ASSERT_TRUE(AddReturns(Form("1098E"), 1, {{3, "0"}}));
  EXPECT_EQ(Rows("SELECT R_ADDR1, TXTSTATE_1, TXTSTATELN_1, TXT12_1, TXTSTATE_2 FROM Print99R"),
            QStringList{"5 Oak||||NJ"});
  // A 5498 print row carries neither PERSID nor ID_CLIENT, so it cannot be matched back to its
  // return through those two columns.
  EXPECT_EQ(Rows("SELECT IFNULL(PERSID, '<null>'), IFNULL(ID_CLIENT, '<null>'), IRA_CONTRI FROM Print5498"),
            QStringList{"<null>|<null>|10"});
  EXPECT_EQ(Rows("SELECT PERSID, IFNULL(R_NAME2, '<null>') FROM Print98E"), QStringList{"3|<null>"});
  EXPECT_EQ(Text("SELECT TXTSTATE_1 FROM [1099R]"), "NY") << "the stored return keeps its state line";
}

TEST_F(PrintBuildTest, W2cPrintsEveryKeyAndHasNoClosingRow) {
  // Neither row is given FINISHED or YEAR, and ID_CLIENT 99 is an ordinary number here; both keys
  // are still expected to print.
  Put("W2C", {{"COMPFEDID", 1}, {"PERSID", 1}, {"ID_CLIENT", "99"}, {"EE_SSN", "123-45-6789"}});
  Put("W2C", {{"COMPFEDID", 1}, {"PERSID", 2}, {"ID_CLIENT", "0"}, {"EE_SSN", "12-3456789"}});
  const PrintForm &f = Form("W2C");
  ASSERT_TRUE(AddReturns(f, 1, {{1, "99"}, {2, "0"}}));
  ASSERT_TRUE(AddClosingRow(f, 1, Closing::Last, {true, true, false}));
  EXPECT_EQ(Rows("SELECT PERSID, EE_FULLNAME FROM PrintW2C ORDER BY rowid"),
            (QStringList{"1|***-**-6789", "2|"}));
  ASSERT_TRUE(SetPrinted(f, 1, {{2, "0"}}, true));
  EXPECT_EQ(Rows("SELECT PERSID, PRINTED FROM W2C ORDER BY PERSID"), (QStringList{"1|0", "2|-1"}));
}

TEST_F(PrintBuildTest, AFailedBuildKeepsNothing) {
  Misc(1, "0");
  Misc(2, "0");
  MakeFail("Print99MISC", "UPDATE");  // the masking cannot write
  EXPECT_FALSE(AddReturns(Form("1099MISC"), 1, {{1, "0"}, {2, "0"}}));
  // Only UPDATE is made to fail, and masking needs rows already inserted, so an empty table means
  // the inserts were taken back along with the failed step.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Print99MISC"), 0);
  EXPECT_GT(Logged("Update Print99MISC"), 0);
}

TEST_F(PrintBuildTest, EveryPrintTableIsEmptiedTogether) {
  for (const QString &t : AllPrintTables()) Exec(QStringLiteral("INSERT INTO %1 (ROW_KIND) VALUES ('VOID')").arg(t));
  Exec("INSERT INTO TempPrint1096 (COMPFEDID) VALUES (1)");
  ASSERT_EQ(AllPrintTables().size(), registeredforms::kReturnTypes) << "every return type's, Print99H among them";
  ASSERT_TRUE(DeletePrintTables());
  for (const QString &t : AllPrintTables()) EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0) << t.toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrint1096"), 1) << "the transmittals' tables are not print tables";
}

TEST_F(PrintBuildTest, EveryPrintTableHasItsReturnTablesColumnsAndItsOwn) {
  sql::Database &d = Db();
  ASSERT_EQ(PrintForms().size(), size_t(registeredforms::kScreens));
  const auto names = [&](const QString &table) {
    QStringList out;
    for (const auto &c : d.columns(table)) out << c.name.toUpper();
    return out;
  };
  for (const PrintForm &f : PrintForms()) {
    const QStringList print = names(f.printTable);
    // Tested one way only: a print table may have more columns, such as ROW_KIND and the masked
    // one, but a column added to a return table has to be added to its print table as well.
    for (const QString &c : names(f.returnTable)) EXPECT_TRUE(print.contains(c)) << f.printTable.toStdString() << " " << c.toStdString();
    EXPECT_TRUE(print.contains(f.maskedColumn.toUpper())) << f.printTable.toStdString();
    EXPECT_TRUE(print.contains("ROW_KIND")) << f.printTable.toStdString();
    EXPECT_EQ(f.data == nullptr, f.code == "W2C");
  }
  const QStringList w3c = names("TempPrintW3C");
  for (const QString &c : names("W3C")) EXPECT_TRUE(w3c.contains(c)) << "TempPrintW3C lacks " << c.toStdString();
}

}  // namespace

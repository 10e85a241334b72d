// The W-3, W-3c and 1096 print rows against hand sums.
#include "print/transmittals.h"
#include "print/printset.h"
#include "print/screentotals.h"
#include "printfixture.h"
#include "totals/mod1096.h"

using namespace print;

namespace {

// Each test stores rows, calls a Build function that fills a TempPrint table, and reads that table
// back as text with "|" between columns. Several tests also dump the stored tables before and
// after, because building print rows must not change them.
class TransmittalsTest : public PrintFixture {
 protected:
  void SetUp() override {
    // The base class must prepare its data first: the UPDATE below relies on payer 1's COMPANY
    // row, and an UPDATE that matches no row changes nothing.
    PrintFixture::SetUp();
    // Payer 1 has a state ID for DE and none for PA, which lets the tests check both a found ID
    // and an empty one.
    Put("StateID", {{"Comp_ID", "12-3456781"}, {"CompName", "Payer 1"}, {"State", "DE"}, {"StateID", "DE-77"},
                    {"CompanyID", 1}});
    // The contact the stored rows hold is the payer's, as every build and
    // save writes it.
    Exec("UPDATE COMPANY SET Fax = '(555) 765-4321' WHERE CompanyID = 1");
  }
  // Stores payer 1's W-3 for one method, "P" or "E". The totals are passed in and not worked out
  // from the W-2s, so a test can tell a stored figure from a summed one: a sick pay of 12.00 can
  // only come from here. Phone and fax are stored whole, and the print row splits them into area
  // code and number.
  static void StoredW3(const char *filing, const char *control, int forms, const char *wages, const char *sick) {
    Put("W3", {{"COMPFEDID", 1}, {"FILING", filing}, {"CTRL_NO", control}, {"TOT_FORMS", forms},
               {"E_FEDID", "12-3456781"}, {"E_NAME", "Payer 1"}, {"WAGES", wages}, {"SICKPAYTX", sick},
               {"PHONE", "(555) 123-4567"}, {"FAX", "(555) 765-4321"}, {"941_CHKBX", "X"}});
  }
  // W-2s of payer 1 (keys 1 to 4) and one of payer 2.
  static void W2s() {
    // DE stands on both state lines, so this W-2 adds 1000 + 200 = 1200 in state wages and 50 + 10
    // = 60 in state tax, but counts as one form.
    AddW2(1, 1, {{"ID_CLIENT", "0"}, {"WAGES", "1000"}, {"STATE_LN1", "DE"}, {"STWGS_LN1", "1000"},
                 {"STTX_LN1", "50"}, {"STATE_LN2", "DE"}, {"STWGS_LN2", "200"}, {"STTX_LN2", "10"},
                 {"LOCWG_LN1", "100"}, {"LOCTX_LN1", "1"}, {"BX13_COD1", "D"}, {"BX13_AMT1", "100"}, {"EFILE", "N"}});
    // Code DD must stay out of deferred compensation although its slot is filled, while the
    // lower-case "ee" must count. The amount of the third slot is in BOX13_LN3, not in a column
    // named like the first slot's.
    AddW2(1, 2, {{"ID_CLIENT", "0"}, {"WAGES", "2000"}, {"STATE_LN1", "PA"}, {"STWGS_LN1", "700"},
                 {"STTX_LN1", "7"}, {"BX13_COD1", "DD"}, {"BX13_AMT1", "999"}, {"BX13_COD3", "ee"},
                 {"BOX13_LN3", "30"}, {"EFILE", "N"}});
    // The void W-2 carries large amounts and a sick pay mark, so if it slipped into any sum the
    // result would be visibly off.
    AddW2(1, 3, {{"ID_CLIENT", "0"}, {"WAGES", "9999"}, {"VOID", "X"}, {"STATE_LN1", "DE"}, {"STWGS_LN1", "9999"},
                 {"BX13_COD1", "D"}, {"BX13_AMT1", "5000"}, {"SICKPAY", "X"}, {"FEDTX_WH", "77"}, {"EFILE", "N"}});
    // The one e-filed W-2 of payer 1. Its withheld 25 is what box 14 shows when sick pay is taken
    // from the W-2s themselves.
    AddW2(1, 4, {{"ID_CLIENT", "0"}, {"WAGES", "500"}, {"STATE_LN1", "DE"}, {"STWGS_LN1", "400"},
                 {"STTX_LN1", "4"}, {"SICKPAY", "X"}, {"FEDTX_WH", "25"}, {"EFILE", "Y"}});
    // Payer 2 names DE as well, so a sum that ignored the payer would be 5 too high.
    AddW2(2, 1, {{"ID_CLIENT", "0"}, {"WAGES", "5"}, {"STATE_LN1", "DE"}, {"STWGS_LN1", "5"}});
  }
  static QString W3Row() {
    // Rows are joined with "/", so a second row would show up in the compared text and an empty
    // table gives an empty string.
    return Rows("SELECT CTRL_NO, TOT_FORMS, WAGES, SICKPAY, SICKPAYTX, STATE_1, STATE_LN1, STATEWAGE, STATETAX, "
                "LOCALWAGE, LOCALTAX, [941_CHKBX], AREAPHONE, PHONENUMBER, AREAFAX, FAXNUMBER FROM TempPrintW3")
        .join(QLatin1Char('/'));
  }
};

TEST_F(TransmittalsTest, StoredW3OfAMethodWithTheStateLineOfItsW2s) {
  StoredW3("P", "C1", 3, "3000.00", "12.00");
  StoredW3("E", "C1", 1, "500.00", "");
  W2s();
  // Taken once everything is stored and before the first build, for the comparison at the end of
  // the test.
  const QStringList w3 = Dump("W3"), w2 = Dump("W2");

  // With a state chosen, the form count and the state and local boxes come from the matching W-2s,
  // while wages stay as stored: one form, but 3000.00 in wages.
  ASSERT_TRUE(BuildPrintW3(1, Filing::Paper, "DE"));
  EXPECT_EQ(W3Row(), "C1|1|3000.00|12.00|12.00|DE|DE-77|1200.00|60.00|100.00|1.00|X|555|123-4567|555|765-4321")
      << "W-2 1 names DE on both lines and counts once; the void and the e-filed W-2s count nowhere";
  // With no state chosen the count is the stored 3. State wages cover DE and PA, 1200 + 700 =
  // 1900, and tax is 60 + 7 = 67; the two states turn the state box into "X" with a blank ID.
  ASSERT_TRUE(BuildPrintW3(1, Filing::Paper, ""));
  EXPECT_EQ(W3Row(), "C1|3|3000.00|12.00|12.00|X| |1900.00|67.00|100.00|1.00|X|555|123-4567|555|765-4321");
  ASSERT_TRUE(BuildPrintW3(1, Filing::Efile, "PA"));
  EXPECT_EQ(W3Row(), "C1|0|500.00|||||||||X|555|123-4567|555|765-4321")
      << "no e-filed W-2 names PA, and the payer has no ID there";

  // The paper and e-file rows agree in the boxes that are not summed, so they merge into one: 3 +
  // 1 = 4 forms, 3000 + 500 = 3500 in wages, and 12 plus an empty box stays 12. State wages are
  // 1900 + 400 = 2300 and state tax is 67 + 4 = 71.
  ASSERT_TRUE(BuildPrintW3(1, Filing::All, ""));
  EXPECT_EQ(Rows("SELECT TOT_FORMS, Val(WAGES), Val(SICKPAY), STATEWAGE, STATETAX FROM TempPrintW3"),
            QStringList{"4|3500|12|2300.00|71.00"});
  // quote() shows an empty string as '' and a missing value as NULL, which plain text output could
  // not tell apart.
  EXPECT_EQ(Rows("SELECT quote(FEDTX_WH), quote(DEF_COMP) FROM TempPrintW3"), QStringList{"''|''"})
      << "a box empty on both rows prints empty, not 0.00";
  Exec("UPDATE W3 SET CTRL_NO = 'C2' WHERE FILING = 'E'");
  ASSERT_TRUE(BuildPrintW3(1, Filing::All, ""));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrintW3"), 2) << "rows that differ in a box that is not summed";
  // The control number is put back so that the dump below can match the one taken at the start.
  Exec("UPDATE W3 SET CTRL_NO = 'C1' WHERE FILING = 'E'");

  EXPECT_EQ(Dump("W3"), w3);
  EXPECT_EQ(Dump("W2"), w2);
  // Payer 2 does have a W-2, yet the build succeeds with no row: it takes a stored W-3 to print
  // one here.
  ASSERT_TRUE(BuildPrintW3(2, Filing::Paper, ""));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrintW3"), 0) << "a payer without a stored W-3 prints none";
}

TEST_F(TransmittalsTest, W3StateIdIsThePayersOwnWhenAnotherPayerSharesItsEin) {
  StoredW3("P", "C1", 3, "3000.00", "12.00");
  W2s();
  // The row from SetUp is removed so that the other payer's can be stored first. A lookup by EIN
  // and state alone could then stop at DE-99; the CompanyID has to decide.
  Exec("DELETE FROM StateID");
  Put("StateID", {{"Comp_ID", "12-3456781"}, {"CompName", "Branch"}, {"State", "DE"}, {"StateID", "DE-99"},
                  {"CompanyID", 2}});
  Put("StateID", {{"Comp_ID", "12-3456781"}, {"CompName", "Payer 1"}, {"State", "DE"}, {"StateID", "DE-77"},
                  {"CompanyID", 1}});
  ASSERT_TRUE(BuildPrintW3(1, Filing::Paper, "DE"));
  EXPECT_EQ(Rows("SELECT STATE_1, STATE_LN1 FROM TempPrintW3"), QStringList{"DE|DE-77"});
}

// Box 15 with no state chosen: the one state of the W-2s printed, with the
// ID their lines give it or else the payer's; "X" only for several states.
TEST_F(TransmittalsTest, W3StateBoxIsTheW2sOneStateOrXForSeveral) {
  StoredW3("P", "C1", 3, "3000.00", "12.00");
  StoredW3("E", "C1", 1, "500.00", "");
  W2s();
  struct Case {
    Filing filing;
    const char *lineId;  // the e-filed W-2's state ID
    const char *box;
  };
  // On paper, W-2s 1 and 2 name DE and PA, which gives "X" and a single space as the ID. By e-file
  // W-2 4 alone counts: without an ID on its line the payer's DE-77 fills in, and with one, DE-5
  // wins.
  const Case cases[] = {{Filing::Paper, "", "X| "},
                        {Filing::Efile, "", "DE|DE-77"},
                        {Filing::Efile, "DE-5", "DE|DE-5"}};
  for (const Case &c : cases) {
    // Set anew for each case, so no case depends on the ID the one before it left behind.
    Exec(QStringLiteral("UPDATE W2 SET E_ID_LN1 = '%1' WHERE PERSID = 4").arg(c.lineId));
    ASSERT_TRUE(BuildPrintW3(1, c.filing, ""));
    EXPECT_EQ(Rows("SELECT STATE_1, STATE_LN1 FROM TempPrintW3"), QStringList{c.box}) << c.box;
  }
}

TEST_F(TransmittalsTest, W3OfTheChosenW2s) {
  StoredW3("P", "C1", 3, "3000.00", "12.00");
  W2s();
  // Each key is a payee number with its client ID. The sums now come from the chosen W-2s and not
  // from the stored W-3: wages are 1000 + 2000 + 500 = 3500, although the stored row says 3000.
  ASSERT_TRUE(BuildChosenW3(1, {{1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}}, ""));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PrintW2"), 4) << "the chosen W-2s, the void one too";
  // Deferred compensation is 100 + 30 = 130, and sick pay is the 25 withheld on W-2 4, not the
  // stored 12.00. State wages are 1200 + 700 + 400 = 2300 and state tax is 60 + 7 + 4 = 71.
  EXPECT_EQ(Rows("SELECT CTRL_NO, TOT_FORMS, WAGES, SS_WAGES, DEF_COMP, SICKPAY, SICKPAYTX, STATE_1, STATEWAGE, "
                 "STATETAX, [941_CHKBX], E_FEDID, CONTACT_NAME, AREAPHONE FROM TempPrintW3"),
            QStringList{"C1|3|3500.00||130.00|25.00|25.00|X|2300.00|71.00|X|12-3456781|Pat Doe|555"})
      << "void W-2 3 counts nowhere; box 12 codes D (slot 1) and EE (slot 3) are deferred compensation, DD is not; "
         "box a is the stored W-3's";
  // What the user typed on the W-3 prints: boxes a, h and 13 as stored, box
  // 14 and the State ID where marked typed.
  Exec("UPDATE W3 SET OTHER_EIN = '98-7654320', BOX13 = '8.00', STATE_1 = 'X', STATE_LN1 = 'DE-TYPED', "
       "TYPED = 'SICKPAYTX STATE_LN1'");
  // TYPED lists column names parted by spaces. A column named there prints its stored value, so
  // sick pay changes from the summed 25.00 to the stored 12.00.
  ASSERT_TRUE(BuildChosenW3(1, {{1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}}, ""));
  EXPECT_EQ(Rows("SELECT CTRL_NO, OTHER_EIN, BOX13, SICKPAY, SICKPAYTX, STATE_1, STATE_LN1 FROM TempPrintW3"),
            QStringList{"C1|98-7654320|8.00|12.00|12.00|X|DE-TYPED"});
  ASSERT_TRUE(BuildPrintW3(1, Filing::Paper, ""));
  EXPECT_EQ(Rows("SELECT CTRL_NO, OTHER_EIN, BOX13, SICKPAY, SICKPAYTX, STATE_1, STATE_LN1 FROM TempPrintW3"),
            QStringList{"C1|98-7654320|8.00|12.00|12.00|X|DE-TYPED"});
  // The stored 12.00 and DE-TYPED are still in the row; without the mark they no longer override
  // what the W-2s give.
  Exec("UPDATE W3 SET TYPED = ''");
  ASSERT_TRUE(BuildChosenW3(1, {{1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}}, ""));
  EXPECT_EQ(Rows("SELECT SICKPAYTX, STATE_1, STATE_LN1 FROM TempPrintW3"), QStringList{"25.00|X| "})
      << "not typed: the W-2s' own";

  // W-2 2 names PA alone, so for DE no form counts and the state wages stay empty. Its wages still
  // print in full, and the state box shows the chosen state with the payer's ID.
  ASSERT_TRUE(BuildChosenW3(1, {{2, "0"}}, "DE"));
  EXPECT_EQ(Rows("SELECT TOT_FORMS, WAGES, STATE_1, STATE_LN1, STATEWAGE FROM TempPrintW3"),
            QStringList{"0|2000.00|DE|DE-77|"});
}

// The W-3 of chosen W-2s prints what the W-3 screen shows for them: box 14
// of the view of both methods where they are all the payer's W-2s, of a
// method's row where they are its W-2s, else their own sum; boxes a, h and
// 13 as the view of both shows them (the one row's that holds one, neither
// where they differ).
TEST_F(TransmittalsTest, TheChosenW2sW3PrintsWhatTheScreenShowsForThem) {
  // The control number is held by one row, so it prints as C9 whichever W-2s are chosen.
  StoredW3("P", "", 2, "3000.00", "40.00");
  StoredW3("E", "C9", 1, "500.00", "30.00");
  W2s();
  // Both rows get their sick pay marked as typed, so it can replace the W-2s' sum. Box 13 differs
  // between them, 8.00 against 9.00, and therefore prints empty.
  Exec("UPDATE W3 SET TYPED = 'SICKPAYTX', BOX13 = CASE FILING WHEN 'P' THEN '8.00' ELSE '9.00' END");
  const struct {
    std::vector<ReturnKey> chosen;
    // Control number, box 13 and box 14. The full set gives 40 + 30 = 70. W-2 1 alone is not the
    // whole paper set and has no sick pay, so its box 14 is empty.
    const char *printed;
  } cases[] = {
      {{{1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}}, "C9||70.00"},  // both rows' own, as the view of both
      {{{1, "0"}, {2, "0"}}, "C9||40.00"},                      // the paper row
      {{{1, "0"}, {2, "0"}, {3, "0"}}, "C9||40.00"},            // the void one counts nowhere
      {{{4, "0"}}, "C9||30.00"},                                // the e-file row
      {{{1, "0"}, {4, "0"}}, "C9||25.00"},                      // no view: W-2 4's sick pay
      {{{1, "0"}}, "C9||"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.printed);
    ASSERT_TRUE(BuildChosenW3(1, c.chosen, ""));
    EXPECT_EQ(Rows("SELECT CTRL_NO, BOX13, SICKPAYTX FROM TempPrintW3"), QStringList{c.printed});
  }
}

// Stored text holds a double quote for the apostrophe typed: the print rows
// turn it back, and the stored rows keep it.
TEST_F(TransmittalsTest, TransmittalsPrintTheContactsApostrophe) {
  StoredW3("P", "C1", 3, "3000.00", "12.00");
  W2s();
  Exec("UPDATE W3 SET CONTACT_NAME = 'Marguerite O\"Neil', E_NAME = 'O\"Brien Tools'");
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Marguerite O\"Neil' WHERE COMPANYID = 1");
  Put("1096", {{"COMPFEDID", 1}, {"P_NAME", "O\"Brien Tools"}, {"P_CONTACT", "Marguerite O\"Neil"},
               {"1099MISC", "X"}, {"FILING", "P"}, {"totCount", 1}});
  Put("W3C", {{"COMPFEDID", 1}, {"YR_CORR", "2013"}, {"E_NAME", "O\"Brien Tools"}, {"CONTACT", "Marguerite O\"Neil"}});
  // The dumps hold the double quotes, so comparing them at the end shows that the conversion
  // touches the print rows alone.
  const QStringList w3 = Dump("W3"), t1096 = Dump("1096"), company = Dump("COMPANY");
  const QString contact = QStringLiteral("Marguerite O'Neil");

  // Each of the four builds fills its print row by its own call, so each is checked for the
  // apostrophe separately.
  ASSERT_TRUE(BuildPrintW3(1, Filing::Paper, ""));
  EXPECT_EQ(Rows("SELECT E_NAME, CONTACT_NAME FROM TempPrintW3"), QStringList{"O'Brien Tools|" + contact});
  ASSERT_TRUE(BuildChosenW3(1, {{1, "0"}}, ""));
  EXPECT_EQ(Rows("SELECT CONTACT_NAME FROM TempPrintW3"), QStringList{contact});
  ASSERT_TRUE(BuildPrint1096(1, Filing::Paper, "1099MISC"));
  EXPECT_EQ(Rows("SELECT P_NAME, P_CONTACT FROM TempPrint1096"), QStringList{"O'Brien Tools|" + contact});
  ASSERT_TRUE(BuildPrintW3C(1, "2013", ""));
  EXPECT_EQ(Rows("SELECT E_NAME, CONTACT FROM TempPrintW3C"), QStringList{"O'Brien Tools|" + contact});

  EXPECT_EQ(Dump("W3"), w3);
  EXPECT_EQ(Dump("1096"), t1096);
  EXPECT_EQ(Dump("COMPANY"), company);
}

TEST_F(TransmittalsTest, W3cOfAYearWithTheStateLineOfItsW2cs) {
  // The state columns the W-2c table may not have yet.
  QStringList have;
  // A row of table_info starts with the column's index followed by its name, so section 1 is the
  // name.
  for (const QString &row : Rows("PRAGMA table_info(W2C)")) have << row.section(QLatin1Char('|'), 1, 1);
  for (const char *n : {"1", "2"})
    for (const char *c : {"STATE", "STATE_LN", "STWG", "STTX", "LCWG", "LCTX", "CORR_STWG", "CORR_STTX", "CORR_LCWG",
                          "CORR_LCTX"}) {
      const QString column = QLatin1String(c) + QLatin1String(n);
      // SQLite refuses to add a column that exists and compares column names without regard to
      // case, so the check does the same.
      if (!have.contains(column, Qt::CaseInsensitive))
        Exec(QStringLiteral("ALTER TABLE W2C ADD COLUMN %1 TEXT").arg(column));
    }
  Put("W3C", {{"COMPFEDID", 1}, {"YR_CORR", "2013"}, {"E_FEDIDNO", "12-3456781"}, {"E_NAME", "Payer 1"},
              {"PHONE", "(555) 123-4567"}, {"FAX", ""}});
  // The map is taken by value, so the keys added here stay out of the caller's. YEAR is marked
  // unless the caller sets it, which lets one W-2c below leave it empty.
  const auto w2c = [](int payee, const char *year, QMap<QString, QVariant> more) {
    more.insert("COMPFEDID", 1);
    more.insert("PERSID", payee);
    more.insert("ID_CLIENT", "0");
    more.insert("YR_CORR", year);
    if (!more.contains("YEAR")) more.insert("YEAR", "X");
    Put("W2C", more);
  };
  // Both lines name DE, so the W-3c gets 100 + 10 = 110 as first reported and 150 + 20 = 170 as
  // corrected, from one form.
  w2c(1, "2013", {{"STATE1", "DE"}, {"STATE_LN1", "W2C-DE"}, {"STWG1", "100"}, {"CORR_STWG1", "150"},
                  {"STATE2", "DE"}, {"STWG2", "10"}, {"CORR_STWG2", "20"}, {"LCWG1", "0"}, {"CORR_LCWG1", "5"}});
  // The next four must not reach the DE sums of 2013: another year, a void form, an empty YEAR
  // mark and another state.
  w2c(2, "2012", {{"STATE1", "DE"}, {"STWG1", "1000"}});
  w2c(3, "2013", {{"STATE1", "DE"}, {"STWG1", "500"}, {"VOID", "X"}});
  w2c(4, "2013", {{"STATE1", "DE"}, {"STWG1", "70"}, {"YEAR", ""}});
  w2c(5, "2013", {{"STATE1", "PA"}, {"STWG1", "30"}, {"CORR_STTX1", "3"}});

  // IFNULL makes a missing form count visible as <null>, apart from an empty text.
  const QString row = QStringLiteral(
      "SELECT E_NAME, E_STATE, E_ID_LN1, INCOR_E_STATE, INCOR_STATE_ID, IFNULL(FORMCOUNT, '<null>'), STWGS_LN1, "
      "CORR_STWG, STTX_LN1, CORR_STTX, LOCWG_LN1, CORR_LCWG, PHONE_AREA, PHONE_NUM, FAX_AREA FROM TempPrintW3C");
  // The spaces around DE check that the state is trimmed before it is matched.
  ASSERT_TRUE(BuildPrintW3C(1, "2013", " DE "));
  // The correct ID is the payer's DE-77, while the incorrect one is taken from the W-2c's own
  // line. Boxes without any amount stay empty, but a local wage entered as 0 prints 0.00.
  EXPECT_EQ(Rows(row), QStringList{"Payer 1|DE|DE-77|DE|W2C-DE|1|110.00|170.00|||0.00|5.00|555|123-4567|"});
  // No state chosen: the row prints as the screen stored it, which holds no
  // state line here.
  ASSERT_TRUE(BuildPrintW3C(1, "2013", ""));
  EXPECT_EQ(Rows(row), QStringList{"Payer 1|||||<null>|||||||555|123-4567|"});
  // None of these values can come from the W-2cs, so seeing them in the next row shows that the
  // stored line is printed without summing.
  Exec("UPDATE W3C SET E_STATE = 'DE', E_ID_LN1 = 'DE-TYPED', FORMCOUNT = 2, STWGS_LN1 = '12.00', CORR_STWG = '13.00'");
  ASSERT_TRUE(BuildPrintW3C(1, "2013", ""));
  EXPECT_EQ(Rows(row), QStringList{"Payer 1|DE|DE-TYPED|||2|12.00|13.00|||||555|123-4567|"});
  // No W-3c is stored for 2011. The build still succeeds and leaves no row, not even the one from
  // the call before.
  ASSERT_TRUE(BuildPrintW3C(1, "2011", "DE"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrintW3C"), 0);
}

TEST_F(TransmittalsTest, The1096OfAMethodAndType) {
  // The type is the name of the column that gets the "X", so one helper can store a 1096 for any
  // return type.
  const auto row = [](const char *type, const char *filing, int count, const char *fed, const char *total) {
    Put("1096", {{"COMPFEDID", 1}, {"P_NAME", "Payer 1"}, {"P_PHONE", "(555) 123-4567"}, {"P_FAX", "(555) 765-4321"},
                 {type, "X"}, {"FILING", filing}, {"totCount", count}, {"FEDTAX", fed}, {"TotalAmt", total}});
  };
  row("1099MISC", "P", 3, "10.00", "300.00");
  row("1099MISC", "E", 2, "5.00", "200.00");
  row("1098", "P", 1, "", "50.00");
  // The same type and method for another payer: its 9 must not enter payer 1's counts.
  Put("1096", {{"COMPFEDID", 2}, {"1099MISC", "X"}, {"FILING", "P"}, {"totCount", 9}});
  const QString read = QStringLiteral(
      "SELECT P_NAME, totCount, Val(FEDTAX), Val(TotalAmt), [1099MISC], [1098], P_AREAPHONE, P_PHONENUMBER, "
      "P_AREAFAX, P_FAXNUMBER FROM TempPrint1096 ORDER BY rowid");

  ASSERT_TRUE(BuildPrint1096(1, Filing::Paper, "1099MISC"));
  EXPECT_EQ(Rows(read), QStringList{"Payer 1|3|10|300|X||555|123-4567|555|765-4321"});
  ASSERT_TRUE(BuildPrint1096(1, Filing::Efile, "1099MISC"));
  EXPECT_EQ(Rows(read), QStringList{"Payer 1|2|5|200|X||555|123-4567|555|765-4321"});
  // The rows of both methods become one: 3 + 2 = 5 returns, 10 + 5 = 15 in tax and 300 + 200 = 500
  // in total.
  ASSERT_TRUE(BuildPrint1096(1, Filing::All, "1099MISC"));
  EXPECT_EQ(Rows(read), QStringList{"Payer 1|5|15|500|X||555|123-4567|555|765-4321"});
  ASSERT_TRUE(BuildPrint1096(1, Filing::Paper, ""));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrint1096"), 2) << "no type chosen: every type of the method";
  // The 1098 row is stored for paper alone, so asking for the e-filed one succeeds with an empty
  // table.
  ASSERT_TRUE(BuildPrint1096(1, Filing::Efile, "1098"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempPrint1096"), 0);
}

// A file whose returns call for 1096 rows that are not stored (an earlier
// version wrote it): the paper of each method prints the row the 1096
// screen's view of that method shows, the print screen shows its figures,
// and nothing stored changes.
TEST_F(TransmittalsTest, The1096OfReturnsWithoutAStoredRowIsTheViewsRow) {
  Exec("UPDATE COMPANY SET Fax = '(555) 765-4321', Email = 'pay@example.com' WHERE CompanyID = 1");
  const auto misc = [](int payee, const char *rents, const char *tax, const char *efile) {
    Put("1099MISC", {{"COMPFEDID", 1}, {"PERSID", payee}, {"ID_CLIENT", "1"}, {"FINISHED", -1}, {"EFILE", efile},
                     {"RENTS", rents}, {"FEDTX_WH", tax}});
  };
  // Paper has two returns with 100.25 + 50.50 = 150.75 and e-file has one with 7, so both methods
  // together give 3 and 157.75.
  misc(1, "100.25", "10", "N");
  misc(2, "50.50", "", "N");
  misc(3, "7", "1", "Y");
  const QStringList stored1096 = Dump("1096"), returns = Dump("1099MISC"), company = Dump("COMPANY");
  // The same columns are read from the view's table and from the print table, so the two results
  // can be compared as text.
  const QString boxes = QStringLiteral(
      "SELECT P_NAME, P_ADDRLN1, P_CSZ, P_CONTACT, P_PHONE, P_FAX, P_EMAIL, FEDERALID, totCount, Val(FEDTAX), "
      "Val(TotalAmt), CHKFINAL, [1099MISC] FROM %1");
  struct Case {
    Filing method;
    const char *filing;  // the 1096 screen's method
    const char *count, *amount;
  };
  for (const Case &c : {Case{Filing::Paper, "P", "2", "150.75"}, Case{Filing::Efile, "E", "1", "7"},
                        Case{Filing::All, "A", "3", "157.75"}}) {
    SCOPED_TRACE(c.filing);
    // The view of both methods is built by a different call from the view of one method, which
    // needs the filing letter.
    const MOD1096::View view = c.method == Filing::All ? MOD1096::Build1096Type(1, "1099MISC")
                                                       : MOD1096::Load1096Type(1, "1099MISC", c.filing);
    ASSERT_EQ(view, MOD1096::View::Rows);
    // Read before the print builds run and kept as text, so it stays the reference for both
    // comparisons below.
    const QStringList shown = Rows(boxes.arg("Temp1096"));
    ASSERT_EQ(shown.size(), 1);
    ASSERT_TRUE(BuildPrint1096(1, c.method, "1099MISC"));
    EXPECT_EQ(Rows(boxes.arg("TempPrint1096")), shown) << "the paper prints the view's boxes";
    ASSERT_TRUE(BuildPrint1096(1, c.method, ""));
    EXPECT_EQ(Rows(boxes.arg("TempPrint1096")), shown) << "every type of the method: the one the returns call for";
    const auto figures = Figures1096(1, "1099MISC", c.method);
    // Must hold before figures is dereferenced in the checks that follow.
    ASSERT_TRUE(figures);
    EXPECT_TRUE(figures->found) << "the print screen offers the 1096 to print";
    EXPECT_EQ(figures->count, c.count);
    // Going through a double drops the trailing zeros, so the check is on the amount and not on
    // how it is written.
    EXPECT_EQ(QString::number(figures->amount.toDouble()), c.amount);
  }
  // The chosen recipients' 1096 prints the view's contact too.
  ASSERT_TRUE(ClearPrintSet());
  ASSERT_TRUE(GatherReturns("1099MISC", 1, {{1, "1"}}, SetKind::ByMethod, Filing::Paper));
  ASSERT_TRUE(BuildPrintSet1096("1099MISC", 1, false));
  EXPECT_EQ(Rows("SELECT totCount, P_FAX, P_AREAFAX, P_EMAIL FROM TempPrint1096"),
            QStringList{"1|(555) 765-4321|555|pay@example.com"});
  ASSERT_TRUE(ClearPrintSet());
  EXPECT_EQ(Dump("1096"), stored1096) << "printing stores no 1096 row";
  EXPECT_EQ(Dump("1099MISC"), returns);
  EXPECT_EQ(Dump("COMPANY"), company);
}

}  // namespace

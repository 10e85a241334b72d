// What the print screen reads and writes below its windows: the recipient
// lists, alignment offsets and their twips, the transmittal figures and
// the print set of a partial or corrected 1096.
#include "print/alignment.h"
#include "print/efilechecks.h"
#include "print/payeelists.h"
#include "print/printset.h"
#include "print/screentotals.h"
#include "printfixture.h"
#include "registeredforms.h"

using namespace print;

namespace {

class PrintScreenData : public PrintFixture {
 protected:
  static void Payee(int id, const char *ssn, const char *first, const char *last, const char *name2,
                    const char *form = "1099MISC") {
    // NAMELIST holds the last name behind an O and a double quote, the stored form of an
    // apostrophe, so a listed name must come out as O'Zed. The last pair sets the payee's switch
    // for one form type; a payee without it is not listed for that type.
    Put("PERSON", {{"CompanyID", 1}, {"PersID", id}, {"SSN", ssn}, {"FNAME", first}, {"LNAME", last},
                   {"NAME2", name2}, {"NAMELIST", QStringLiteral("%1 %2 O\"%3").arg(ssn, first, last)}, {form, -1}});
  }
  // A finished paper return of payer 1 with its number given.
  static void Ret(const char *table, int payee, const char *id, QMap<QString, QVariant> more = {}) {
    // The key columns replace the caller's values; the loop then fills FINISHED, PRINTED and EFILE
    // only where the caller left them out, so a return is finished, unprinted and on paper unless
    // the test says otherwise.
    more.insert("COMPFEDID", 1);
    more.insert("PERSID", payee);
    more.insert("ID_CLIENT", id);
    for (const auto &[k, v] : {std::pair{"FINISHED", QVariant(-1)}, {"PRINTED", QVariant(0)}, {"EFILE", QVariant("N")}})
      if (!more.contains(k)) more.insert(k, v);
    Put(table, more);
  }
  // Reduces the items to their keys in list order, so one comparison checks both which returns are
  // listed and how they are sorted.
  static QStringList Keys(const std::vector<PayeeItem> &items) {
    QStringList k;
    for (const auto &i : items) k << QStringLiteral("%1,%2").arg(i.payee).arg(i.idClient);
    return k;
  }
};

// Copy A's e-file notice names where Copy A goes: the W-2 and its W-3 to
// the SSA, the 1099s and their 1096 to the IRS; a type the program does
// not e-file gets no notice.
TEST(EfileAgency, CopyAGoesToTheAgencyThatTakesTheEfile) {
  const struct {
    const char *code, *agency;
  } cases[] = {{"W2", "SSA"},     {"W3", "SSA"}, {"1099MISC", "IRS"}, {"1096", "IRS"}, {"1098", "IRS"},
               {"W2C", ""},       {"W3C", ""},   {"1099A", ""},       {"W2G", ""},     {"", ""}};
  for (const auto &c : cases) EXPECT_EQ(EfileAgency(QString::fromLatin1(c.code)), QString::fromLatin1(c.agency)) << c.code;
}

TEST_F(PrintScreenData, ListsHoldTheRightReturnsInTheChosenOrder) {
  Payee(1, "333-33-3333", "Cy", "Able", "Zoo");
  Payee(2, "111-11-1111", "Bo", "Moe", "Acme");
  Payee(3, "222-22-2222", "Al", "Zed", "Mid");
  Put("PERSON", {{"CompanyID", 1}, {"PersID", 4}, {"SSN", "444-44-4444"}});  // its 1099-MISC switch is off
  Ret("1099MISC", 1, "1", {});
  Ret("1099MISC", 1, "2", {{"CORRECTED", "X"}});
  Ret("1099MISC", 2, "1", {});
  Ret("1099MISC", 3, "1", {{"FINISHED", 0}});             // not offered
  Ret("1099MISC", 3, "2", {{"FINISHED", 0}, {"PRINTED", -1}});  // printed: listed
  Ret("1099MISC", 4, "1", {});

  PayeeListChoice c{QStringLiteral("1099MISC"), 1, false, {}, QStringLiteral("TIN")};
  struct Case {
    const char *sort;
    QStringList keys;
  };
  // Payee 2 leads by TIN (111 before 333), by first name (Bo before Cy) and by company (Acme
  // before Zoo); only the last names, Able before Moe, put payee 1 first. The text "Select Sort
  // Option" sorts as TIN does. Payee 1's two returns stay in ID_CLIENT order, the corrected one
  // included.
  for (const Case &s : {Case{"TIN", {"2,1", "1,1", "1,2"}}, Case{"Select Sort Option", {"2,1", "1,1", "1,2"}},
                        Case{"First Name", {"2,1", "1,1", "1,2"}}, Case{"Last Name", {"1,1", "1,2", "2,1"}},
                        Case{"Company Name", {"2,1", "1,1", "1,2"}}}) {
    c.sort = QString::fromLatin1(s.sort);
    const auto items = ListPayees(c, PayeeList::NotPrinted);
    ASSERT_TRUE(items);
    EXPECT_EQ(Keys(*items), s.keys) << s.sort;
  }
  const auto printed = ListPayees(c, PayeeList::Printed);
  ASSERT_TRUE(printed);
  EXPECT_EQ(Keys(*printed), QStringList{"3,2"});
  // c.sort is still "Company Name" from the loop, so no account stands in front. The item's text
  // ends in its key, and the stored double quote shows as an apostrophe.
  EXPECT_EQ(printed->front().text, QStringLiteral("  222-22-2222 Al O'Zed\t\t\t            3,2"));
  c.corrected = true;
  EXPECT_EQ(Keys(*ListPayees(c, PayeeList::NotPrinted)), QStringList{"1,2"});
  // The W-2 family lists nothing with "Correction", and counts W-2s by their mark.
  Payee(5, "555-55-5555", "Di", "Roe", "", "W2");
  AddW2(1, 5, {{"ID_CLIENT", "1"}});
  AddW2(1, 5, {{"ID_CLIENT", "2"}, {"YEAR", ""}});
  EXPECT_TRUE(ListPayees({QStringLiteral("W2"), 1, true, {}, QStringLiteral("TIN")}, PayeeList::NotPrinted)->empty());
  // Choosing the W-3 lists the W-2s behind it. The one with an empty YEAR does not count, so 5,2
  // is absent.
  EXPECT_EQ(Keys(*ListPayees({QStringLiteral("W3"), 1, false, {}, QStringLiteral("TIN")}, PayeeList::NotPrinted)),
            QStringList{"5,1"});
  // The e-filed lists, with the account first when sorted by "ID Number".
  Exec("UPDATE [1099MISC] SET EFILE = 'Y', ACCT_NO = 'A-7' WHERE PERSID = 2");
  const auto efiled = ListPayees({QStringLiteral("1099MISC"), 1, false, {}, QStringLiteral("ID Number")}, PayeeList::Efiled);
  ASSERT_EQ(efiled->size(), 1u);
  EXPECT_TRUE(efiled->front().text.startsWith(QStringLiteral("A-7") + QString(19, ' ') + "111-11-1111"));
}

TEST_F(PrintScreenData, OffsetTextsConvertToTwips) {
  struct Case {
    const char *text;
    std::optional<int> line, column, second;
  };
  // A line is 200 twips and a column 120, with down and right positive: 0.25 Line Down is 50 and
  // 0.25 Column Right is 30. Two entries break the rule, so a plain multiplication would not
  // match: 1.75 lines is 360, not 350, and 2.00 lines is 420, not 400. A text that is not an
  // entry, down to its capitals, gives no value, which differs from the 0 of 0.00 Line.
  const Case cases[] = {
      {"0.25 Line Down", 50, {}, 50},      {"1.50 Lines Down", 300, {}, {}}, {"1.75 Lines Down", 360, {}, {}},
      {"2.00 Lines Up", -420, {}, {}},     {"1.00 Line Up", -200, {}, -200}, {"0.00 Line", 0, {}, 0},
      {"1.25 Lines Down", 250, {}, {}},    {"0.25 Column Right", {}, 30, {}}, {"3.00 Columns Left", {}, -360, {}},
      {"1.00 Column Left", {}, -120, {}},  {"0.00 Column", {}, 0, {}},       {"0.25 line down", {}, {}, {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(LineTwips(c.text), c.line) << c.text;
    EXPECT_EQ(ColumnTwips(c.text), c.column) << c.text;
    EXPECT_EQ(SecondFormTwips(c.text), c.second) << c.text;
  }
  EXPECT_EQ(LineEntries(LineRange::Lines075),
            (QStringList{"0.75 Line Up", "0.50 Line Up", "0.25 Line Up", "0.00 Line", "0.25 Line Down",
                         "0.50 Line Down", "0.75 Line Down"}));
  // Quarter steps up to 1.75 lines give seven entries up, seven down and the zero; the second
  // form's one line gives four, four and the zero.
  EXPECT_EQ(LineEntries(LineRange::Lines175).size(), 15);
  EXPECT_EQ(ColumnEntries().front(), "2.00 Columns Left");
  EXPECT_EQ(SecondFormEntries().size(), 9);
}

// The layouts stand where the official forms have their boxes: the lists'
// values are the whole offset, on every form and layout of pre-printed
// paper; the second-form list steps the later forms of a sheet.
TEST_F(PrintScreenData, TwipsAreTheListsOwnOffsets) {
  struct Case {
    const char *form;
    bool box1096, blank, twoUpEnabled, twoUp, threeUp, ssa;
    const char *up, *column, *second;
    int down, next, right;
  };
  // The second-form offset depends on the sheet: 1.00 Line Down gives 200 on a two-up W-2 and
  // nothing on the 1098, the W-2c or a 1096, while 0.50 on the three-up 1099-A gives 50, half of
  // its 100. The SSA flag and blank paper set all three results to 0 even with offsets chosen. The
  // 1096 still takes its up-down offset.
  const Case cases[] = {
      {"1099MISC", false, false, true, true, false, false, "0.00 Line", "0.00 Column", "0.00 Line", 0, 0, 0},
      {"1099MISC", false, false, true, true, false, false, "0.25 Line Down", "0.00 Column", "0.25 Line Up", 50, -50, 0},
      {"W2", false, false, true, true, false, false, "0.50 Line Up", "1.00 Column Left", "0.00 Line", -100, 0, -120},
      {"W2", false, false, true, true, false, false, "0.00 Line", "0.00 Column", "1.00 Line Down", 0, 200, 0},
      // The W-2's reduced sheets take no second-form offset.
      {"W2", false, false, true, false, true, false, "0.25 Line Down", "0.25 Column Right", "0.50 Line Down", 50, 0, 30},
      {"W2", false, false, true, true, false, true, "0.25 Line Down", "0.25 Column Right", "0.50 Line Down", 0, 0, 0},
      {"1099B", false, false, true, true, false, false, "1.50 Lines Down", "0.00 Column", "0.00 Line", 300, 0, 0},
      // Three to a sheet: half the second-form value between forms.
      {"1099A", false, false, false, false, true, false, "0.00 Line", "0.00 Column", "0.50 Line Down", 0, 50, 0},
      {"W2G", false, false, true, false, true, false, "0.00 Line", "0.00 Column", "0.25 Line Up", 0, -25, 0},
      // A form two to a sheet that has no second-form rule still moves.
      {"1098", false, false, true, true, false, false, "0.75 Line Up", "2.00 Columns Right", "1.00 Line Down", -150, 0, 240},
      {"W2C", false, false, false, true, false, false, "0.25 Line Up", "0.00 Column", "1.00 Line Down", -50, 0, 0},
      {"W3C", false, false, false, false, false, false, "0.25 Line Down", "0.00 Column", "0.00 Line", 50, 0, 0},
      {"W3", false, false, false, true, false, false, "0.00 Line", "0.50 Column Left", "0.00 Line", 0, 0, -60},
      {"W3", false, false, false, true, false, true, "0.25 Line Down", "0.50 Column Left", "0.00 Line", 0, 0, 0},
      {"1099INT", true, false, true, true, false, false, "0.25 Line Down", "0.00 Column", "1.00 Line Down", 50, 0, 0},
      {"1099MISC", false, true, true, true, false, false, "0.25 Line Down", "1.00 Column Left", "0.25 Line Up", 0, 0, 0},
  };
  for (const Case &c : cases) {
    AlignmentInput in{c.form, c.box1096, c.blank, c.twoUpEnabled, c.twoUp, c.threeUp, c.ssa, c.up,
                      c.column, c.second};
    const AlignmentTwips t = AlignmentToTwips(in);
    EXPECT_EQ(t.down, c.down) << c.form << " " << c.up << " " << c.second;
    EXPECT_EQ(t.nextForm, c.next) << c.form << " " << c.up << " " << c.second;
    EXPECT_EQ(t.right, c.right) << c.form << " " << c.column;
  }
  // None of the three texts is an entry of its list; 1.25 Lines Down is valid for a line but too
  // far for the second form. Each gets its own flag, and the line and second-form offsets fall to
  // 0.
  AlignmentInput bad{"1099MISC", false, false, true, true, false, false, "7 Lines", "3 Columns", "1.25 Lines Down"};
  const AlignmentTwips t = AlignmentToTwips(bad);
  EXPECT_TRUE(t.badUpDown && t.badLeftRight && t.badSecondForm);
  EXPECT_EQ(t.down, 0);
  EXPECT_EQ(t.nextForm, 0);
}

TEST_F(PrintScreenData, AlignmentRowsAreKeptPerFormAndPulledIntoRange) {
  Exec("UPDATE FormAlignment SET UpDown = '1.25 Lines Down' WHERE FormName = '1098'");
  Exec("DELETE FROM FormAlignment WHERE FormName = 'W2G'");
  // A form without a row gets one; the others keep their offsets.
  const auto w2g = LoadFormAlignment("W2G");
  ASSERT_TRUE(w2g);
  EXPECT_EQ(w2g->upDown, "0.00 Line");
  EXPECT_EQ(Text("SELECT UpDown FROM FormAlignment WHERE FormName = '1098'"), "1.25 Lines Down");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM FormAlignment"), registeredforms::kForms + 1) << "a row a form, the marker";

  ASSERT_TRUE(SaveFormAlignment("1099R", "0.50 Line Up", "1.00 Column Right", std::nullopt));
  EXPECT_EQ(Text("SELECT UpDown || '|' || LeftRight || '|' || SecondForm FROM FormAlignment WHERE FormName = '1099R'"),
            "0.50 Line Up|1.00 Column Right|0.00 Line");

  struct Case {
    const char *form, *up, *second, *left, *wantUp, *wantSecond, *wantLeft;
  };
  // Each form has its own up-down limit: 0.75 line on the 1099-MISC, 1.00 on the 1099-R, 1.75 on
  // the W-2 and 1.50 on the 1096. A value beyond it goes to the nearest end in the same direction,
  // so 2.00 Lines Up becomes 1.00 Line Up on the 1099-R. Second-form values stop at one line and
  // columns at two. The W-3's 1.25 is in range and stays.
  const Case cases[] = {
      {"1099MISC", "1.00 Line Down", "1.50 Lines Up", "3.00 Columns Left", "0.75 Line Down", "1.00 Line Up",
       "2.00 Columns Left"},
      {"1099R", "2.00 Lines Up", "0.25 Line Up", "2.25 Columns Right", "1.00 Line Up", "0.25 Line Up",
       "2.00 Columns Right"},
      {"W2", "2.00 Lines Up", "0.00 Line", "0.00 Column", "1.75 Lines Up", "0.00 Line", "0.00 Column"},
      {"1096", "1.75 Lines Down", "0.00 Line", "0.00 Column", "1.50 Lines Down", "0.00 Line", "0.00 Column"},
      {"W3", "1.25 Lines Down", "0.00 Line", "0.00 Column", "1.25 Lines Down", "0.00 Line", "0.00 Column"},
  };
  for (const Case &c : cases)
    Exec("UPDATE FormAlignment SET UpDown = ?, SecondForm = ?, LeftRight = ? WHERE FormName = ?",
         {c.up, c.second, c.left, c.form});
  ASSERT_TRUE(MigrateFormAlignment());
  ASSERT_TRUE(MigrateFormAlignment());  // a second run changes nothing
  for (const Case &c : cases)
    EXPECT_EQ(Text("SELECT UpDown || '|' || SecondForm || '|' || LeftRight FROM FormAlignment WHERE FormName = ?",
                   {c.form}),
              QStringLiteral("%1|%2|%3").arg(c.wantUp, c.wantSecond, c.wantLeft))
        << c.form;
}

TEST_F(PrintScreenData, PrintSetOf1096CountsTheGatheredReturns) {
  Ret("1099MISC", 1, "1", {{"RENTS", "100"}, {"FEDTX_WH", "10"}, {"P_NAME", "Payer One"}});
  Ret("1099MISC", 2, "1", {{"RENTS", "50.25"}, {"EFILE", "Y"}});
  Ret("1099MISC", 3, "1", {{"RENTS", "7"}, {"VOID", "X"}, {"CORRECTED", "X"}});
  Ret("1099MISC", 4, "1", {{"RENTS", "9"}, {"CORRECTED", "X"}});
  // Payee 3's return is void, payee 4 is not among the keys and payee 9 has no return, so only 100
  // and 50.25 can reach a total.
  const std::vector<ReturnKey> keys{{1, "1"}, {2, "1"}, {3, "1"}, {9, "1"}};
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Marguerite O\"Neil' WHERE COMPANYID = 1");
  const QStringList stored = Dump("1099MISC");

  struct Case {
    Filing method;
    const char *row;
  };
  for (const Case &c : {Case{Filing::Paper, "1|10.00|100.00"}, Case{Filing::Efile, "1|0.00|50.25"},
                        Case{Filing::All, "2|10.00|150.25"}}) {
    // The set is emptied, gathered and then built, in that order, so that each case counts its own
    // returns only. Paper takes payee 1, Efile payee 2 and All both: 100 + 50.25 = 150.25.
    ASSERT_TRUE(ClearPrintSet());
    ASSERT_TRUE(GatherReturns("1099MISC", 1, keys, SetKind::ByMethod, c.method));
    ASSERT_TRUE(BuildPrintSet1096("1099MISC", 1, false));
    EXPECT_EQ(Rows("SELECT totCount, FEDTAX, TotalAmt FROM TempPrint1096"), QStringList{c.row});
  }
  EXPECT_EQ(Text("SELECT [1099MISC] || '|' || [1099INT] || '|' || P_PHONENUMBER FROM TempPrint1096"), "X||123-4567");
  EXPECT_EQ(Text("SELECT P_CONTACT FROM TempPrint1096"), "Marguerite O'Neil") << "the stored double quote printed back";

  // The corrected 1096 as the screen shows it: void returns count in no total.
  const auto corrected = CorrectedFigures1096(1, "1099MISC");
  ASSERT_TRUE(corrected);
  EXPECT_TRUE(corrected->found);
  EXPECT_EQ(corrected->count, "1");
  EXPECT_EQ(corrected->amount, "9.00");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Print99MISC"), 0);
  EXPECT_EQ(Dump("1099MISC"), stored);
  // No 1099-INT is stored here: the call still returns a value, with found false, which is a
  // different answer from an empty optional.
  EXPECT_FALSE(CorrectedFigures1096(1, "1099INT")->found);
}

}  // namespace

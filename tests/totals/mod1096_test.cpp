#include "totals/mod1096.h"

#include "totalsfixture.h"
#include "testrows.h"

using namespace MOD1096;

namespace {

class Form1096Test : public TotalsFixture {
 protected:
  // The stored paper row of a type, or of any method with filing empty.
  QStringList Stored(const QString &code, const QString &columns, const QString &filing = "P") {
    return Rows(QStringLiteral("SELECT %1 FROM [1096] WHERE COMPFEDID = 1 AND \"%2\" = 'X' AND FILING = ?")
                    .arg(columns, code),
                {filing});
  }
};

// For a few types: one paper return of each kind that counts or not, and
// the paper and all-methods rows checked against hand sums.
TEST_F(Form1096Test, TotalsOfAFewTypesFromTheTypeTable) {
  struct Case {
    const char *code;
    QMap<QString, QVariant> a, b;  // two counted paper returns
    const char *paper;             // totCount|FEDTAX|TotalAmt of the paper row
    const char *all;               // the same with the e-filed return (a copy of a)
  };
  const Case cases[] = {
      {"1099MISC",
       {{"RENTS", "100.10"}, {"ROYALTY", "5"}, {"ATTORNEYPAID", "12.5"}, {"FEDTX_WH", "10"}},
       {{"NONEE_COM", "1000"}, {"MED_PMTS", ""}, {"FEDTX_WH", "2.25"}, {"OTHER_INC", "abc"}},
       "2|12.25|1117.60", "3|22.25|1235.20"},
      {"W2G", {{"Box1", "500"}, {"Box2", "125"}}, {{"Box1", "20.05"}}, "2|125.00|520.05", "3|250.00|1020.05"},
      // Box 5 takes nothing of the 1098-T, 1099-A and 1099-G (the 1096's
      // instructions ask for no entry there); box 4 takes the 1099-G's
      // withholding.
      {"1098T", {{"TUITION", "1000"}, {"Grants", "50"}}, {{"BOX7", "10"}}, "2|0.00|0.00", "3|0.00|0.00"},
      {"1099A", {{"BALANCE", "900"}, {"MARKET", "800"}}, {{"BALANCE", "5"}}, "2|0.00|0.00", "3|0.00|0.00"},
      {"1099G", {{"UNEMPLOY", "1000"}, {"FEDTAX", "420"}}, {{"FEDTAX", "0.5"}}, "2|420.50|0.00", "3|840.50|0.00"},
      {"1099C", {{"DEBTAMT", "1234.5"}}, {{"DEBTAMT", "-34.5"}}, "2|0.00|1200.00", "3|0.00|2434.50"},
      {"5498", {{"IRA_CONTRI", "5500"}, {"TXT14A", "0.01"}}, {{"RMDAMOUNT", "99.99"}}, "2|0.00|5600.00",
       "3|0.00|11100.01"},
  };
  for (const auto &c : cases) {
    const QString code = QString::fromLatin1(c.code);
    AddReturn(code, 1, 1, c.a);
    AddReturn(code, 1, 2, c.b);
    QMap<QString, QVariant> efiled = c.a;
    efiled.insert("EFILE", "Y");
    AddReturn(code, 1, 3, efiled);
    QMap<QString, QVariant> voided = c.a;
    voided.insert("VOID", "X");
    AddReturn(code, 1, 4, voided);
    QMap<QString, QVariant> unfinished = c.a;
    unfinished.insert("FINISHED", 0);
    AddReturn(code, 1, 5, unfinished);
    AddReturn(code, 2, 1, c.a);  // another payer's

    EXPECT_EQ(Build1096(1, code), MOD1096::Stored::Created) << c.code;
    EXPECT_EQ(Stored(code, "totCount, FEDTAX, TotalAmt"), QStringList{c.paper}) << c.code;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Temp1096"), 0) << "the paper build leaves the work table empty";

    EXPECT_EQ(Build1096Type(1, code), View::Rows) << c.code;
    EXPECT_EQ(Rows("SELECT totCount, FEDTAX, TotalAmt, COALESCE(FILING, 'none') FROM Temp1096"),
              QStringList{QString::fromLatin1(c.all) + "|none"})
        << c.code;
  }
  // One row per payer and type, payer data from the payer record, one type marked.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096] WHERE COMPFEDID = 1"), 7);
  EXPECT_EQ(Stored("W2G", "FEDERALID, P_NAME, P_ADDRLN1, P_CSZ, P_CONTACT, P_PHONE, P_EMAIL, CHKFINAL, [1099MISC], "
                          "[1099H]"),
            QStringList{"12-3456781|Payer 1|1 Main St|Springfield, IL 62701|Pat Doe|(555) 123-4567|pat@example.com|||"});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096] WHERE COMPFEDID = 2"), 0);
}

TEST_F(Form1096Test, ThePaperRowFollowsTheReturnsAndKeepsTheUsersMarks) {
  AddReturn("1099INT", 1, 1, {{"INTEREST", "10"}, {"P_NAME", "Another Spelling"}});
  ASSERT_EQ(Build1096(1, "1099INT"), MOD1096::Stored::Created);
  Exec("UPDATE [1096] SET CHKFINAL = 'X', FEDERALID = 'kept', P_SSN = 'kept'");
  // An e-file row of the same type is never touched by the paper build.
  testrows::AddTransmittal("1096", 1, "E", {{"1099INT", "X"}, {"totCount", 7}});

  AddReturn("1099INT", 1, 2, {{"INTEREST", "5.5"}, {"INT_BOND", "1"}});
  EXPECT_EQ(Build1096(1, "1099INT"), MOD1096::Stored::Updated);
  EXPECT_EQ(Stored("1099INT", "totCount, TotalAmt, CHKFINAL, FEDERALID, P_SSN, P_NAME"),
            QStringList{"2|16.50|X|kept|kept|Payer 1"});

  Exec("UPDATE [1099INT] SET VOID = 'X' WHERE PERSID = 1");
  Exec("UPDATE [1099INT] SET EFILE = 'Y' WHERE PERSID = 2");
  EXPECT_EQ(Build1096(1, "1099INT"), MOD1096::Stored::Deleted);
  EXPECT_EQ(Build1096(1, "1099INT"), MOD1096::Stored::Unchanged);
  EXPECT_EQ(Rows("SELECT FILING, totCount FROM [1096]"), QStringList{"E|7"});

  EXPECT_EQ(Build1096(1, "W3"), MOD1096::Stored::NoType);
  EXPECT_EQ(Build1096(0, "1099INT"), MOD1096::Stored::NoPayer);
  EXPECT_EQ(Build1096Type(1, "1097BTC"), View::NoRows);
  EXPECT_EQ(Build1096Type(1, "1098"), View::NoRows);
}

// A return whose e-file mark is neither 'Y' nor 'N' (an earlier version's
// file holds '' and '0') is not e-filed: the paper row counts it as the
// view of all methods does.
TEST_F(Form1096Test, AnEfileMarkOtherThanYIsNotEfiled) {
  AddReturn("1099MISC", 1, 1, {{"RENTS", "100"}, {"EFILE", ""}});
  AddReturn("1099MISC", 1, 2, {{"RENTS", "20"}, {"EFILE", "0"}});
  ASSERT_EQ(Build1096Type(1, "1099MISC"), View::Rows);
  EXPECT_EQ(Rows("SELECT totCount, TotalAmt FROM Temp1096"), QStringList{"2|120.00"});
  EXPECT_EQ(Build1096(1, "1099MISC"), Stored::Created);
  EXPECT_EQ(Build1096Efile(1, "1099MISC"), Stored::Unchanged);
  EXPECT_EQ(Stored("1099MISC", "totCount || '|' || TotalAmt"), QStringList{"2|120.00"});
}

TEST_F(Form1096Test, AFailedStepLeavesTheStoredRowAsItWas) {
  AddReturn("1099MISC", 1, 1, {{"RENTS", "10"}});
  ASSERT_EQ(Build1096(1, "1099MISC"), MOD1096::Stored::Created);
  Exec("UPDATE [1096] SET CHKFINAL = 'X', P_CONTACT = 'Typed', totCount = 9");
  const QStringList before = Rows("SELECT * FROM [1096]");
  const struct {
    const char *table, *what, *label;
  } failures[] = {
      {"Temp1096", "INSERT", "Insert Temp1096"},  // never read as "no returns"
      {"1096", "UPDATE", "Update 1096"},
  };
  for (const auto &f : failures) {
    MakeFail(f.table, f.what);
    EXPECT_EQ(Build1096(1, "1099MISC"), MOD1096::Stored::Failed) << f.table;
    EXPECT_EQ(Rows("SELECT * FROM [1096]"), before) << f.table;
    EXPECT_EQ(Logged(f.label), 1) << f.table;
    Exec(QStringLiteral("DROP TRIGGER \"fail_%1_%2\"").arg(f.table, f.what));
  }
  Exec("ALTER TABLE Temp1096 RENAME TO Temp1096Gone");
  EXPECT_EQ(Build1096(1, "1099MISC"), MOD1096::Stored::Failed);
  EXPECT_EQ(Build1096Type(1, "1099MISC"), View::Failed);
  EXPECT_EQ(Rows("SELECT * FROM [1096]"), before);
}

TEST_F(Form1096Test, StoredRowsOfAMethodLoadIntoTheWorkTable) {
  testrows::AddTransmittal("1096", 1, "P", {{"P_NAME", "Paper"}, {"1098", "X"}, {"totCount", 1}});
  testrows::AddTransmittal("1096", 1, "E", {{"P_NAME", "Efile"}, {"1098", "X"}, {"totCount", 2}});
  EXPECT_EQ(Load1096Type(1, "1098", "E"), View::Rows);
  EXPECT_EQ(Rows("SELECT P_NAME, totCount, FILING FROM Temp1096"), QStringList{"Efile|2|E"});
  EXPECT_EQ(Load1096Type(1, "1099A", "P"), View::NoRows);
  EXPECT_EQ(Load1096Type(1, "1098C", "P"), View::NoRows) << "a type without a column loads nothing";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SQLErrors"), 0);
}

// The views are built in the work table alone, as an earlier version's
// file shows them: no paper row for returns that call for one, no e-mail
// on the payer record nor on the row shown, one on another 1096 row. The
// save stores what the view showed, and the final mark saved on one view
// shows on every other.
TEST_F(Form1096Test, TheViewsWriteNoRowAndTheSaveMakesWhatTheyShowed) {
  Exec("UPDATE COMPANY SET Email = NULL WHERE CompanyID = 1");
  AddReturn("1099MISC", 1, 1, {{"RENTS", "100"}, {"FEDTX_WH", "7"}});
  AddReturn("1099MISC", 1, 2, {{"RENTS", "50"}, {"EFILE", "Y"}});
  testrows::AddTransmittal("1096", 1, "P", {{"P_EMAIL", ""}, {"1098", "X"}});
  testrows::AddTransmittal("1096", 1, "E", {{"P_EMAIL", "a@b.com"}, {"1099A", "X"}});
  testrows::AddTransmittal("1096", 2, "P", {{"P_EMAIL", "other@b.com"}, {"1099A", "X"}});
  const QStringList stored = Rows("SELECT * FROM [1096] ORDER BY rowid");
  const QString view = "SELECT totCount, FEDTAX, TotalAmt, CHKFINAL, P_EMAIL, COALESCE(FILING, 'none') FROM Temp1096";
  const struct {
    const char *filing;
    const char *shown;
  } views[] = {{"A", "2|7.00|150.00||a@b.com|none"}, {"P", "1|7.00|100.00||a@b.com|P"}, {"E", "1|0.00|50.00||a@b.com|E"}};
  for (const auto &c : views) {
    SCOPED_TRACE(c.filing);
    const QString filing = QString::fromLatin1(c.filing);
    EXPECT_EQ(filing == "A" ? Build1096Type(1, "1099MISC") : Load1096Type(1, "1099MISC", filing), View::Rows);
    EXPECT_EQ(Rows(view), QStringList{c.shown});
    EXPECT_EQ(Rows("SELECT * FROM [1096] ORDER BY rowid"), stored) << "showing wrote a stored row";
  }

  // The paper view saved with the final mark: its row is made as shown.
  ASSERT_EQ(Load1096Type(1, "1099MISC", "P"), View::Rows);
  Values1096 v{1, "1099MISC", "P",
               {{"P_NAME", "Payer 1"}, {"P_CONTACT", "Pat Doe"}, {"P_PHONE", "(555) 123-4567"}, {"P_EMAIL", "a@b.com"},
                {"FEDERALID", "12-3456781"}, {"totCount", "1"}, {"FEDTAX", "7.00"}, {"TotalAmt", "100.00"},
                {"CHKFINAL", "X"}},
               {{"1099MISC", "X"}},
               {"Pat Doe", "(555) 123-4567", {}, "a@b.com", {}, {}}};  // the contact as the screen shows it
  EXPECT_EQ(Save1096(v), Saved::Full);
  EXPECT_EQ(Stored("1099MISC", "totCount, FEDTAX, TotalAmt, CHKFINAL, P_EMAIL"), QStringList{"1|7.00|100.00|X|a@b.com"});
  EXPECT_EQ(Rows("SELECT P_EMAIL FROM [1096] ORDER BY COMPFEDID, rowid"),
            (QStringList{"a@b.com", "a@b.com", "a@b.com", "other@b.com"}));
  // Every view shows the mark saved; the e-file row is made at its own save.
  for (const char *filing : {"A", "P", "E"}) {
    const QString f = QString::fromLatin1(filing);
    ASSERT_EQ(f == "A" ? Build1096Type(1, "1099MISC") : Load1096Type(1, "1099MISC", f), View::Rows) << filing;
    EXPECT_EQ(Text("SELECT CHKFINAL FROM Temp1096"), "X") << filing;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096] WHERE [1099MISC] = 'X'"), 1);

  // All methods saved where no row is stored: each method's row its returns
  // call for is made, with the mark.
  AddReturn("1099INT", 1, 1, {{"INTEREST", "10"}});
  AddReturn("1099INT", 1, 2, {{"INTEREST", "20"}, {"EFILE", "Y"}});
  ASSERT_EQ(Build1096Type(1, "1099INT"), View::Rows);
  v.formCode = "1099INT";
  v.filing = "A";
  v.typeBoxes = {{"1099INT", "X"}};
  EXPECT_EQ(Save1096(v), Saved::Full);
  EXPECT_EQ(Rows("SELECT FILING, totCount, TotalAmt, CHKFINAL FROM [1096] WHERE [1099INT] = 'X' ORDER BY FILING"),
            (QStringList{"E|1|20.00|X", "P|1|10.00|X"}));
}

TEST_F(Form1096Test, PayeeListsShowTheTypesRecipientsInTheChosenOrder) {
  AddPerson(1, 7, "123-45-6789", "Ann", "Smith", "Smith Trading");
  AddPerson(1, 8, "98-7654321", "", "", "O\"Neil Corp");
  AddPerson(1, 9, "111-22-3333", "Bo", "O\"Hara");
  AddPerson(2, 1, "555-55-5555", "Other", "Payer");
  Exec("UPDATE PERSON SET [1099MISC] = -1, [1098E] = -1 WHERE PersID IN (7, 8)");
  Exec("UPDATE PERSON SET CHKSSN = 0 WHERE PersID = 8");

  auto lists = FillPayeeList1096(1, "1099MISC", "TIN");
  EXPECT_TRUE(lists.changed);
  EXPECT_EQ(lists.upper, QStringList{"111-22-3333 :  O'Hara, Bo\t\t\t\t\t9"});
  EXPECT_EQ(lists.lower, (QStringList{"123-45-6789 :  Smith, Ann\tSmith Trading\t\t\t\t7",
                                      "98-7654321 :   O'Neil Corp\t\t\t\t\t8"}));
  lists = FillPayeeList1096(1, "1099MISC", "Last Name");
  EXPECT_EQ(lists.lower.first().right(1), "8") << "an empty last name sorts first";

  // Individuals only, and no second name line, for the SSN-only types.
  lists = FillPayeeList1096(1, "1098E", "Company Name");
  EXPECT_EQ(lists.upper, QStringList{"111-22-3333 :  O'Hara, Bo\t\t\t\t9"});
  EXPECT_EQ(lists.lower, QStringList{"123-45-6789 :  Smith, Ann\t\t\t\t7"});

  EXPECT_FALSE(FillPayeeList1096(1, "1098C", "TIN").changed);
  EXPECT_FALSE(FillPayeeList1096(1, "", "TIN").changed);
  lists = FillPayeeList1096(1, "1096", "TIN");
  EXPECT_TRUE(lists.changed);
  EXPECT_TRUE(lists.upper.isEmpty() && lists.lower.isEmpty());
}

class Save1096Test : public Form1096Test {
 protected:
  void SetUp() override {
    Form1096Test::SetUp();
    testrows::AddTransmittal("1096", 1, "P", {{"1099R", "X"}, {"totCount", 2}, {"TotalAmt", "10.00"}});
    testrows::AddTransmittal("1096", 1, "E", {{"1099R", "X"}, {"totCount", 3}, {"TotalAmt", "20.00"}});
    testrows::AddTransmittal("1096", 1, "P", {{"1098", "X"}, {"totCount", 1}});
    testrows::AddTransmittal("1096", 2, "P", {{"1099R", "X"}, {"totCount", 4}});
    testrows::AddTransmittal("W3", 1, "P");
    AddReturn("1098E", 1, 1, {});
    AddReturn("1098T", 1, 1, {});
  }
  Values1096 Shown(const QString &filing) {
    Values1096 v;
    v.companyId = 1;
    v.formCode = "1099R";
    v.filing = filing;
    v.boxes = {{"P_NAME", "Payer 1"},         {"P_CONTACT", "Jo O'Brien"}, {"P_PHONE", "(555) 999-0000"},
               {"P_EMAIL", "jo@example.com"},   {"FEDERALID", "12-3456781"}, {"totCount", "2"},
               {"FEDTAX", "1,000.00"},          {"TotalAmt", "12,345.67"},  {"CHKFINAL", "X"}};
    v.typeBoxes.insert("1099R", "X");
    // Shown on the screen: the contact, telephone and e-mail.
    v.contact = {"Jo O'Brien", "(555) 999-0000", {}, "jo@example.com", {}, {}};
    return v;
  }
};

TEST_F(Save1096Test, TheRowOfTheMethodShownIsWrittenWithTheContactCopies) {
  EXPECT_EQ(Save1096(Shown("P")), Saved::Full);
  EXPECT_EQ(Rows("SELECT FILING, totCount, FEDTAX, TotalAmt, CHKFINAL, P_CONTACT FROM [1096] WHERE COMPFEDID = 1 "
                 "AND [1099R] = 'X' ORDER BY FILING"),
            (QStringList{"E|3||20.00|X|Jo O\"Brien", "P|2|1000.00|12345.67|X|Jo O\"Brien"}));
  EXPECT_EQ(Rows("SELECT P_CONTACT, P_PHONE, P_EMAIL FROM [1096] WHERE [1098] = 'X'"),
            QStringList{"Jo O\"Brien|(555) 999-0000|jo@example.com"});
  EXPECT_EQ(Rows("SELECT CONTACT_NAME, PHONE, EMAIL FROM W3"), QStringList{"Jo O\"Brien|(555) 999-0000|jo@example.com"});
  EXPECT_EQ(Rows("SELECT CONTACTNAME, Telephone, Email FROM COMPANY WHERE CompanyID = 1"),
            QStringList{"Jo O\"Brien|(555) 999-0000|jo@example.com"});
  EXPECT_EQ(Text("SELECT P_PHONE FROM [1098E]"), "(555) 999-0000");
  EXPECT_EQ(Text("SELECT P_PHONE FROM [1098T]"), "(555) 999-0000");
  EXPECT_EQ(Rows("SELECT totCount, P_CONTACT FROM [1096] WHERE COMPFEDID = 2"), QStringList{"4|"});

  // All methods: the final mark reaches both rows; their totals stay.
  Values1096 all = Shown("A");
  all.boxes["CHKFINAL"] = "";
  all.boxes["totCount"] = "5";
  EXPECT_EQ(Save1096(all), Saved::Full);
  EXPECT_EQ(Rows("SELECT FILING, totCount, TotalAmt, CHKFINAL FROM [1096] WHERE COMPFEDID = 1 AND [1099R] = 'X' "
                 "ORDER BY FILING"),
            (QStringList{"E|3|20.00|", "P|2|12345.67|"}));

  // An empty e-mail box leaves the payer record's address, and every copy
  // of it.
  Values1096 noMail = Shown("P");
  noMail.boxes["P_EMAIL"].clear();
  noMail.contact.email = QString();
  EXPECT_EQ(Save1096(noMail), Saved::Full);
  EXPECT_EQ(Text("SELECT Email FROM COMPANY WHERE CompanyID = 1"), "jo@example.com");
  EXPECT_EQ(Text("SELECT EMAIL FROM W3"), "jo@example.com");
}

TEST_F(Save1096Test, NothingIsKeptWhenTheRowIsGoneOrAStatementFails) {
  const QStringList company = Rows("SELECT * FROM COMPANY");
  Exec("DELETE FROM [1096] WHERE FILING = 'E'");
  const QStringList withoutE = Rows("SELECT * FROM [1096]");
  Values1096 untyped = Shown("E");
  untyped.contact = {};
  EXPECT_EQ(Save1096(untyped), Saved::NotFound);
  EXPECT_EQ(Rows("SELECT * FROM [1096]"), withoutE);
  EXPECT_EQ(Rows("SELECT * FROM COMPANY"), company);

  MakeFail("1098T", "UPDATE");
  EXPECT_EQ(Save1096(Shown("P")), Saved::Failed);
  EXPECT_EQ(Rows("SELECT * FROM [1096]"), withoutE);
  EXPECT_EQ(Rows("SELECT * FROM COMPANY"), company);
  EXPECT_EQ(Logged("Update 1098T Company Info"), 1);

  // The row gone, a contact typed: the contact is the payer's, and kept
  // (with the final mark, which is the payer's for the type).
  Exec("DROP TRIGGER \"fail_1098T_UPDATE\"");
  EXPECT_EQ(Save1096(Shown("E")), Saved::Full);
  EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY WHERE CompanyID = 1"), "Jo O\"Brien");
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Pat Doe' WHERE CompanyID = 1");

  // No 1096 shown (no form count): the contact copies alone.
  Values1096 empty = Shown("P");
  empty.boxes["totCount"].clear();
  EXPECT_EQ(Save1096(empty), Saved::ContactOnly);
  EXPECT_EQ(Text("SELECT totCount FROM [1096] WHERE [1099R] = 'X' AND FILING = 'P' AND COMPFEDID = 1"), "2");
  EXPECT_EQ(Text("SELECT P_CONTACT FROM [1096] WHERE [1099R] = 'X' AND FILING = 'P' AND COMPFEDID = 1"),
            "Jo O\"Brien");
}

}  // namespace

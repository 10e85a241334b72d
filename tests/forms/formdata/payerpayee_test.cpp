// Payer and payee details from an entry screen into the other return tables.
#include "forms/formdata/payerpayee.h"

#include "formdatafixture.h"
#include "testrows.h"

using namespace formdata;
using namespace formtable;

namespace {

class PayerPayeeTest : public FormDataTest {
 protected:
  void SetUp() override {
    FormDataTest::SetUp();
    AddOtherPayerTables();
    AddRowsEverywhere(1, 1);
    AddRowsEverywhere(1, 2);  // another payee of the same payer
    AddRowsEverywhere(2, 1);  // payee 1 of another payer is someone else
    Exec("UPDATE W2 SET EE_ADDR1 = 'old 1', EE_ADDR2 = 'old 2'");
    for (const char *t : {"1099MISC", "1099A", "1098E"})
      Exec(QStringLiteral("UPDATE \"%1\" SET P_CSZ = 'old csz', P_PHONE = 'old phone', FEDERALID = 'old id', "
                          "R_NAME2 = 'old name2'")
               .arg(QLatin1String(t)));
  }
  QString Get(const char *column, const char *table, int payer = 1, int payee = 1) {
    return Text(QStringLiteral("SELECT IFNULL(%1, '<null>') FROM \"%2\" WHERE COMPFEDID = ? AND PERSID = ?")
                    .arg(QLatin1String(column), QLatin1String(table)),
                {payer, payee});
  }
};

TEST_F(PayerPayeeTest, A1099MiscSaveReachesEveryOtherReturnOfThePayerAndPayee) {
  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("1099MISC"), Sample(1, 1)));

  // The payer, in every table, for every payee of the payer.
  const char *payerNames[][2] = {{"W2", "E_NAME"},    {"W2G", "E_NAME"},     {"1099MISC", "P_NAME"},
                                 {"1099C", "C_NAME"}, {"1099LTC", "PA_NAME"}, {"1099H", "P_NAME"},
                                 {"5498MSA", "P_NAME"}};
  for (const auto &t : payerNames)
    for (int payee : {1, 2}) EXPECT_EQ(Get(t[1], t[0], 1, payee), "O\"Neil Farms") << t[0] << payee;
  EXPECT_EQ(Get("P_NAME2", "1099A"), "Bob\"s Branch");
  EXPECT_EQ(Get("P_ADDRLN1", "1098"), "1 Main\"s St");
  EXPECT_EQ(Get("P_ADDRLN2", "1099MISC", 1, 2), "Suite 2");
  for (const char *t : {"1099MISC", "1099A"}) {
    EXPECT_EQ(Get("P_CSZ", t), "old csz") << t;
    EXPECT_EQ(Get("P_PHONE", t), "old phone") << t;
    EXPECT_EQ(Get("FEDERALID", t), "old id") << t;
  }

  // The payee: the W-2 keeps its street lines and takes the city line.
  EXPECT_EQ(Get("EE_SSN || EE_FNAME || EE_LNAME || EE_MNAME || EE_SUFFIX", "W2"), "123-45-6789JaneO\"BrienQJ'r");
  EXPECT_EQ(Get("EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY", "W2"), "old 1|old 2|Dover, DE 19901");
  EXPECT_EQ(Get("EE_ADDR1 || '|' || EE_CSZ", "W2G"), "5 Oak\"s Way Apt 2|Dover, DE 19901");
  EXPECT_EQ(Get("R_ADDR1", "1099R"), "5 Oak\"s Way Apt 2");
  EXPECT_EQ(Get("D_NAME2 || '|' || D_ADDR", "1099C"), "Jane\"s Shop|5 Oak\"s Way Apt 2");
  EXPECT_EQ(Get("PO_NAME2 || '|' || PO_CSZ", "1099LTC"), "Jane\"s Shop|Dover, DE 19901");
  EXPECT_EQ(Get("R_NAME2", "1099A"), "Jane\"s Shop");
  EXPECT_EQ(Get("R_NAME2", "1098E"), "old name2") << "1098-E rows keep their second name line";
  EXPECT_EQ(Get("R_LNAME", "1099H"), "O\"Brien");
  EXPECT_EQ(Get("R_LNAME", "1099MISC"), "<null>") << "the saved return writes its own payee columns";

  // Not reached: W-2c, 3921, 3922, other payees and other payers.
  EXPECT_EQ(Get("EE_LNAME", "W2C"), "<null>");
  EXPECT_EQ(Get("E_NAME", "W2C"), "<null>");
  EXPECT_EQ(Get("P_NAME", "3921"), "<null>");
  EXPECT_EQ(Get("R_LNAME", "3922"), "<null>");
  EXPECT_EQ(Get("R_LNAME", "1099A", 1, 2), "<null>");
  EXPECT_EQ(Get("P_NAME", "1099A", 2, 1), "<null>");
  EXPECT_EQ(Get("R_LNAME", "1099A", 2, 1), "<null>");
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PayerPayeeTest, MembersDifferAsTheirRowsSay) {
  ScreenValues v = Sample(1, 1);
  v.FedID = QStringLiteral("98-7654321");

  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("W2"), v));
  EXPECT_EQ(Get("FEDERALID || '|' || EE_ADDR1 || '|' || EE_ADDR2", "W2"), "98-7654321|5 Oak\"s Way Apt 2|Rear")
      << "the W-2's own rows take its EIN and both street lines";
  EXPECT_EQ(Get("R_NAME2", "1099A"), "old name2") << "no W-2 statement sets a second name line";
  EXPECT_EQ(Get("FEDERALID", "1099A"), "old id") << "the EIN goes only into the W-2's own rows";

  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("3921"), v));
  EXPECT_EQ(Get("P_NAME || '|' || R_ADDR1", "3922"), "O\"Neil Farms|5 Oak\"s Way Apt 2") << "3921 keeps 3922 in step";
  EXPECT_EQ(Get("EE_ADDR1", "W2"), "5 Oak\"s Way Apt 2");

  Exec("UPDATE W2 SET EE_SUFFIX = 'old', EE_ADDR1 = 'old 1'");
  Exec("UPDATE [1099G] SET P_NAME2 = 'old'");
  Exec("UPDATE [1099MSA] SET P_NAME2 = 'old'");
  Exec("UPDATE [1099A] SET R_SUFFIX = 'old'");
  v.Payer2 = QStringLiteral("New Branch");
  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("W2G"), v));
  EXPECT_EQ(Get("EE_SUFFIX || '|' || EE_ADDR1", "W2"), "old|5 Oak\"s Way Apt 2");
  EXPECT_EQ(Get("R_SUFFIX", "1099A"), "old") << "no W-2G statement sets a suffix";
  EXPECT_EQ(Get("P_NAME2", "1099G") + Get("P_NAME2", "1099MSA"), "New BranchNew Branch")
      << "the W-2G's second payer line reaches every table";
  EXPECT_EQ(Get("P_NAME2", "1099A"), "New Branch");

  v.Payer2 = QStringLiteral("Third Branch");
  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("1099G"), v));
  EXPECT_EQ(Get("P_NAME2", "1099A"), "Third Branch") << "the 1099-G's second payer line reaches every table";
  EXPECT_EQ(Get("E_NAME2", "W2"), "Third Branch");

  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("5498"), v));
  EXPECT_EQ(Get("FEDERALID", "1099Q"), "98-7654321");
  EXPECT_EQ(Get("FEDERALID", "1099A"), "old id");
  EXPECT_EQ(Errors(), 0);
}

// Which types give the payee's W-2 rows the street of their screen: each
// type's save, the W-2 row's street and city line, and the other tables
// every type reaches with the street.
TEST_F(PayerPayeeTest, EachTypesSaveGivesTheW2ItsStreetOrNot) {
  const struct {
    const char *code;
    bool w2Street;
  } cases[] = {
      {"W2G", true},       {"1098", true},      {"1098E", true},     {"1098T", false},   {"1099A", true},
      {"1099B", false},    {"1099C", false},    {"1099CAP", true},   {"1099DIV", false}, {"1099G", false},
      {"1099INT", false},  {"1099LTC", false},  {"1099MISC", false}, {"1099MSA", false}, {"1099OID", false},
      {"1099PATR", false}, {"1099Q", false},    {"1099R", true},     {"1099S", true},    {"3921", true},
      {"3922", true},      {"5498", false},     {"5498ESA", true},   {"5498MSA", true},
  };
  // Where the street goes in tables of other shapes.
  const char *streets[][2] = {{"W2G", "EE_ADDR1"}, {"1099R", "R_ADDR1"}, {"1099C", "D_ADDR"}, {"1099LTC", "PO_ADDR"},
                              {"1098", "R_ADDR"}};
  ScreenValues v = Sample(1, 1);
  v.Address = QStringLiteral("9 Pine Rd");
  v.CSZ = QStringLiteral("Salem, OR 97301");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    Exec("UPDATE W2 SET EE_ADDR1 = 'old 1', EE_ADDR2 = 'old 2', EMP_CITY = 'old city'");
    for (const auto &t : streets) Exec(QStringLiteral("UPDATE \"%1\" SET %2 = 'old'").arg(t[0], t[1]));
    ASSERT_TRUE(UpdatePayerPayee(*DataEntry(c.code), v));
    EXPECT_EQ(Get("EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY", "W2"),
              c.w2Street ? "9 Pine Rd||Salem, OR 97301" : "old 1|old 2|Salem, OR 97301");
    for (const auto &t : streets) {
      if (QLatin1String(t[0]) != QLatin1String(c.code)) {
        EXPECT_EQ(Get(t[1], t[0]), "9 Pine Rd") << t[0];
      }
    }
  }
  EXPECT_EQ(Errors(), 0);
}

// A screen with one street line shows the payee's two lines joined; the
// W-2 takes the payee's own two lines when the line is them, so its
// address follows the payee's as a whole: a new street without a second
// line empties the old one, a row that held its second line twice is
// mended, and a line that is not the payee's empties the second line
// rather than standing above an old one.
TEST_F(PayerPayeeTest, TheW2FollowsThePayeesWholeAddress) {
  const struct {
    const char *w2Line1, *w2Line2, *person1, *person2, *shown, *after;
  } cases[] = {
      {"12 Elm Street", "Apt 4B", "12 Elm Street", "Apt 4B", "12 Elm Street Apt 4B", "12 Elm Street|Apt 4B"},
      {"12 Elm Street Apt 4B", "Apt 4B", "12 Elm Street", "Apt 4B", "12 Elm Street Apt 4B", "12 Elm Street|Apt 4B"},
      {"12 Elm Street", "Apt 4B", "9 Pine Rd", "", "9 Pine Rd", "9 Pine Rd|"},
      {"12 Elm Street", "Apt 4B", "9 Pine Rd", "Unit 7", "9 Pine Rd Unit 7", "9 Pine Rd|Unit 7"},
      {"12 Elm Street", "Apt 4B", "12 Elm Street", "Apt 4B", "9 Pine Rd", "9 Pine Rd|"},  // not the payee's
      {"12 Elm Street", "", "12 Elm Street", "", "12 Elm Street", "12 Elm Street|"},
      {"old", "old", "5 Oak\"s Way", "Unit 2", "5 Oak's Way Unit 2", "5 Oak\"s Way|Unit 2"},
      // A second line alone is the payee's street, on the first line.
      {"12 Elm Street", "Apt 4B", "", "Apt 4B", "Apt 4B", "Apt 4B|"},
  };
  testrows::AddPayee(1, 1, {{"SSN", "123-45-6789"}});
  ScreenValues v = Sample(1, 1);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    Exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = ?, EE_ADDR2 = ? WHERE PERSID = 1"),
         {QLatin1String(c.w2Line1), QLatin1String(c.w2Line2)});
    Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = ?, ADDRESS2 = ? WHERE CompanyID = 1 AND PersID = 1"),
         {QString::fromUtf8(c.person1), QString::fromUtf8(c.person2)});
    v.Address = QString::fromUtf8(c.shown);
    for (const char *code : {"1099S", "3921", "1099R", "1098", "1099A"}) {
      ASSERT_TRUE(UpdatePayerPayee(*DataEntry(code), v)) << code;
      EXPECT_EQ(Get("EE_ADDR1 || '|' || EE_ADDR2", "W2"), QLatin1String(c.after)) << code;
    }
    EXPECT_EQ(Get("EE_ADDR1", "W2", 1, 2), "old 1") << "only the payee's rows";
  }
}

TEST_F(PayerPayeeTest, AFailingStatementUndoesEveryTable) {
  MakeFail("1099R");
  EXPECT_FALSE(UpdatePayerPayee(*DataEntry("1099MISC"), Sample(1, 1)));
  EXPECT_EQ(Get("E_NAME", "W2"), "<null>");
  EXPECT_EQ(Get("P_NAME", "1099MISC"), "<null>");
  EXPECT_EQ(Get("R_LNAME", "5498"), "<null>");
  EXPECT_EQ(Logged("Update Company"), 1);
}

}  // namespace

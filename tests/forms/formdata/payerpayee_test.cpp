// Payer and payee details from an entry screen into the other return tables.
#include "forms/formdata/payerpayee.h"

#include "formdatafixture.h"

using namespace formdata;
using namespace formtable;

namespace {

// Stores return rows for two payees of payer 1 and one of payer 2, saves payer details from one
// form's screen with UpdatePayerPayee, and reads single columns back to see which tables the save
// reached. Columns not yet written read as "<null>" or as the 'old' text set beforehand, so an
// untouched column can be told from a written one. Which columns spread to other tables depends on
// the form the save comes from.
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
  // Null is turned into "<null>" so that it differs from stored empty text. Without keys given, it
  // reads payee 1 of payer 1.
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
  // The 1099-MISC is listed too: its save leaves the city line, phone and EIN alone even in its
  // own table.
  for (const char *t : {"1099MISC", "1099A"}) {
    EXPECT_EQ(Get("P_CSZ", t), "old csz") << t;
    EXPECT_EQ(Get("P_PHONE", t), "old phone") << t;
    EXPECT_EQ(Get("FEDERALID", t), "old id") << t;
  }

  // The recipient's copies are his one save's, judged over his returns
  // first: this statement writes none of them.
  EXPECT_EQ(Get("EE_LNAME", "W2"), "<null>");
  EXPECT_EQ(Get("R_LNAME", "1099H"), "<null>");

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
  // The steps below build on one another over the same rows. This EIN differs from the 'old id'
  // set beforehand, so each table shows whether a step wrote it.
  v.FedID = QStringLiteral("98-7654321");

  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("W2"), v));
  EXPECT_EQ(Get("FEDERALID", "W2"), "98-7654321") << "the W-2's own rows take its EIN";
  EXPECT_EQ(Get("FEDERALID", "1099A"), "old id") << "the EIN goes only into the W-2's own rows";

  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("3921"), v));
  EXPECT_EQ(Get("P_NAME", "3922"), "O\"Neil Farms") << "3921 keeps 3922 in step";

  Exec("UPDATE [1099G] SET P_NAME2 = 'old'");
  Exec("UPDATE [1099MSA] SET P_NAME2 = 'old'");
  v.Payer2 = QStringLiteral("New Branch");
  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("W2G"), v));
  EXPECT_EQ(Get("P_NAME2", "1099G") + Get("P_NAME2", "1099MSA"), "New BranchNew Branch")
      << "the W-2G's second payer line reaches every table";
  EXPECT_EQ(Get("P_NAME2", "1099A"), "New Branch");

  // A new name is needed here: the 1099-A already holds "New Branch" from the W-2G's save, so
  // repeating it would pass even if nothing were written.
  v.Payer2 = QStringLiteral("Third Branch");
  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("1099G"), v));
  EXPECT_EQ(Get("P_NAME2", "1099A"), "Third Branch") << "the 1099-G's second payer line reaches every table";
  EXPECT_EQ(Get("E_NAME2", "W2"), "Third Branch");

  ASSERT_TRUE(UpdatePayerPayee(*DataEntry("5498"), v));
  // From the 5498 the EIN reaches the 1099-Q but still not the 1099-A, which has kept 'old id'
  // through every step.
  EXPECT_EQ(Get("FEDERALID", "1099Q"), "98-7654321");
  EXPECT_EQ(Get("FEDERALID", "1099A"), "old id");
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PayerPayeeTest, AFailingStatementUndoesEveryTable) {
  // One table's failure must leave the others unwritten. The W2 and the 1099-MISC were both
  // reached by the same save in the first test, so their nulls here show that nothing of it
  // remains.
  MakeFail("1099R");
  EXPECT_FALSE(UpdatePayerPayee(*DataEntry("1099MISC"), Sample(1, 1)));
  EXPECT_EQ(Get("E_NAME", "W2"), "<null>");
  EXPECT_EQ(Get("P_NAME", "1099MISC"), "<null>");
  EXPECT_EQ(Get("R_LNAME", "5498"), "<null>");
  EXPECT_EQ(Logged("Update Company"), 1);
}

}  // namespace

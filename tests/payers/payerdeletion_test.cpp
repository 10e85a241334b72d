#include "payers/payerdeletion.h"

#include <map>

#include "payerfixture.h"
#include "payers/payerrecord.h"
#include "payers/returntables.h"

using namespace payers;

namespace {

class PayerDeletionTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddOtherPayerTables();
    PayerRecord first = SamplePayer(1);
    first.Name = QStringLiteral("O'Hara & Sons");
    AddPayer(first);
    AddPayer(SamplePayer(2));
    for (int payer : {1, 2}) {
      AddPerson(payer, 1, "123-45-6789", "Ann", "Lee");
      AddPerson(payer, 2, "987-65-4321", "Bo", "Ng");
      AddRowsEverywhere(payer, 1);
      AddRowsEverywhere(payer, 2);
    }
  }

  // Rows of the payer in every table that holds a payer key, whatever part
  // of the program owns it. LogDeleted keeps the record of the deletion.
  std::map<QString, qint64> RowsOf(int companyId) {
    std::map<QString, qint64> rows;
    for (const auto &table : Db().tableNames()) {
      if (table == QLatin1String("LogDeleted")) continue;
      // Work and staging tables are refilled by each run that uses them.
      const bool errorList = table == QLatin1String("TempPayerErr") || table == QLatin1String("TempPayeeErr");
      if ((table.startsWith(QLatin1String("Temp")) && !errorList) || table.startsWith(QLatin1String("y14")) ||
          table == QLatin1String("ImportPayees") || table.startsWith(QLatin1String("v2013")) ||
          table == QLatin1String("RVXrollover"))
        continue;
      if (table.startsWith(QLatin1String("Print"))) continue;  // work tables, emptied by every print run
      for (const auto &col : Db().columns(table)) {
        if (col.name.compare("COMPFEDID", Qt::CaseInsensitive) != 0 &&
            col.name.compare("CompanyID", Qt::CaseInsensitive) != 0)
          continue;
        rows[table] = Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?").arg(table, col.name),
                            {companyId});
      }
    }
    return rows;
  }
};

TEST_F(PayerDeletionTest, DeletingAPayerLeavesNoRowOfItAnywhereAndKeepsTheOthers) {
  const auto before2 = RowsOf(2);
  const auto before1 = RowsOf(1);
  ASSERT_GE(before1.size(), 36u) << "every return table, the payer's own tables and the other parts' tables";
  for (const auto &[table, n] : before1) EXPECT_GT(n, 0) << table.toStdString() << " has rows to delete";

  ASSERT_TRUE(DeletePayer(1).ok());
  for (const auto &[table, n] : RowsOf(1)) EXPECT_EQ(n, 0) << table.toStdString();
  EXPECT_EQ(RowsOf(2), before2);
  EXPECT_EQ(Text("SELECT CompanyName FROM LogDeleted WHERE CompanyID = 1"), "O\"Hara & Sons");
  EXPECT_EQ(Text("SELECT OfficeCode FROM LogDeleted WHERE CompanyID = 1"), "0001");
  EXPECT_FALSE(Text("SELECT DateDeleted FROM LogDeleted WHERE CompanyID = 1").isEmpty());
  EXPECT_EQ(DeletePayer(1).status, result::Status::NotFound);
}

// A roll-over wipes every payer by the tables that hold a payer's rows:
// each table naming a payer is one of them, so that nothing of a payer
// reaches the next one given his number.
TEST_F(PayerDeletionTest, EveryTableNamingAPayerIsOneAWipeOfEveryPayerEmpties) {
  QStringList wiped = PayerHeldTables() << QStringLiteral("COMPANY");
  for (const auto &t : returntables::All()) wiped << t.code;
  for (const auto &[table, n] : RowsOf(1))
    EXPECT_TRUE(wiped.contains(table, Qt::CaseInsensitive)) << table.toStdString() << " holds a payer's rows";
}

TEST_F(PayerDeletionTest, AFailureDeletesNothing) {
  const auto before = RowsOf(1);
  MakeFail("PERSON", "DELETE");
  EXPECT_EQ(DeletePayer(1).status, result::Status::Failed);
  EXPECT_EQ(RowsOf(1), before);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LogDeleted"), 0);
  EXPECT_EQ(Logged("Delete Payee Info"), 1);
}

TEST_F(PayerDeletionTest, TablesAnOlderDatabaseLacksAreSkipped) {
  Exec("DROP TABLE EfileLog");
  Exec("DROP TABLE [1099H]");
  ASSERT_TRUE(DeletePayer(1).ok());
  for (const auto &[table, n] : RowsOf(1)) EXPECT_EQ(n, 0) << table.toStdString();
}

}  // namespace

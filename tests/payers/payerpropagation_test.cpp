/*
 * Checks that saving an edited payer carries his name, TIN, address and contact into the return
 * rows stored under his key, and into no other payer's. Two payers get the same set of rows, payer
 * 1 is saved through UpdatePayer, and the tables are then read back directly. The kind of TIN
 * decides what happens to the W-2 data: an EIN updates it, an SSN removes W-2, W-3 and W-3c rows,
 * and an applied-for number leaves it as it was. The last tests cover a table that fails and a
 * table that is absent.
 */
#include "payers/payerpropagation.h"

#include "forms/table/menu.h"
#include "payerfixture.h"
#include "payers/payerrecord.h"
#include "work/factguard.h"

using namespace payers;

namespace {

class PayerPropagationTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddOtherPayerTables();
    AddPayer(SamplePayer(1));
    AddPayer(SamplePayer(2));
    AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
    // Same payee number and SSN as under payer 1, so that a write which forgets the payer key
    // shows up in payer 2's rows.
    AddPerson(2, 1, "123-45-6789", "Ann", "Lee");
    // Switches W2 on for both payers' payees, so that the SSN test can see it go off for one and
    // stay on for the other.
    Exec("UPDATE PERSON SET W2 = -1");
    AddRowsEverywhere(1, 1);
    AddRowsEverywhere(2, 1);
  }
  // The edited payer 1: a new name with an apostrophe, type 944, kind 501c.
  PayerRecord Edited() {
    // Starts from the stored record, so the TIN, city and contact keep their saved values; payer 1
    // must already be stored.
    PayerRecord rec = LoadPayer(1).record;
    rec.Name = QStringLiteral("Joe's Diner");
    rec.Name2 = QStringLiteral("West");
    rec.Address1 = QStringLiteral("9 Elm");
    rec.Telephone = QStringLiteral("(555) 222-3333");
    rec.Type = QStringLiteral("944 (Annual)");
    rec.Kind = QStringLiteral("501c non-govt.");
    return rec;
  }
  // These tests drive the module's own writer, as its save does.
  const work::FactWriter writer_{work::Scope::Arranging};
};

TEST_F(PayerPropagationTest, AnEinPayerReachesEveryTableOfItsOwn) {
  // Old values go into both payers' 1096 rows: payer 1's must be emptied by the save, payer 2's
  // fax must survive it.
  Exec("UPDATE [1096] SET P_FAX = '555', P_SSN = 'old'");
  // Boxes left from an earlier payer type; a save that only sets the new box would leave them
  // ticked.
  Exec("UPDATE W3 SET [941_CHKBX] = 'X', [MIL_CHKBX] = 'X'");
  // The second argument is the name stored before the edit, which the record itself no longer
  // carries.
  ASSERT_TRUE(UpdatePayer(Edited(), QStringLiteral("Payer 1")).ok());

  const QString tin = SamplePayer(1).Comp_ID;
  // The apostrophe of Joe's Diner is stored as a double quote, here and in the return rows.
  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 1"), "Joe\"s Diner");
  const char *namesByTable[][2] = {{"W2", "E_NAME"},        {"W2C", "E_NAME"},    {"W2G", "E_NAME"},
                                   {"W3", "E_NAME"},        {"W3C", "E_NAME"},    {"1099MISC", "P_NAME"},
                                   {"1099C", "C_NAME"},     {"1099LTC", "PA_NAME"}, {"5498MSA", "P_NAME"},
                                   {"1096", "P_NAME"}};
  for (const auto &t : namesByTable) {
    // Quoted because names such as 1099MISC begin with a digit, which SQL does not accept bare.
    const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(t[0]));
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1").arg(QLatin1String(t[1]), table)),
              "Joe\"s Diner")
        << t[0];
    // The rows were inserted without a name, and Text gives "" for NULL, so "" means that nothing
    // was written.
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 2").arg(QLatin1String(t[1]), table)), "")
        << t[0] << ": the other payer's rows stay";
  }
  EXPECT_EQ(Text("SELECT FederalID FROM W2 WHERE COMPFEDID = 1"), tin);
  EXPECT_EQ(Text("SELECT E_FEDIDNO FROM W2C WHERE COMPFEDID = 1"), tin);
  EXPECT_EQ(Text("SELECT E_CSZ FROM W2 WHERE COMPFEDID = 1"), "Springfield, IL 62701");
  EXPECT_EQ(Text("SELECT E_PHONE FROM W2G WHERE COMPFEDID = 1"), "(555) 222-3333");
  EXPECT_EQ(Text("SELECT C_PHONE FROM [1099C] WHERE COMPFEDID = 1"), "(555) 222-3333");
  EXPECT_EQ(Text("SELECT FEDERALID FROM [1099MISC] WHERE COMPFEDID = 1"), tin);

  // W-3 and W-3c boxes: 944 is CHKSEC218 on the W-3c; the other boxes are emptied.
  EXPECT_EQ(Text("SELECT [944_CHKBX] || '/' || [941_CHKBX] || '/' || [MIL_CHKBX] || '/' || [501cNonGovt] FROM W3 "
                 "WHERE COMPFEDID = 1"),
            "X///X");
  // Joining with a NULL gives NULL in SQL and would read back as "", so this also proves that the
  // CHK941 box holds an empty text and not NULL.
  EXPECT_EQ(Text("SELECT CHKSEC218 || '/' || CHK941 || '/' || [501cNonGovt] FROM W3C WHERE COMPFEDID = 1"), "X//X");
  EXPECT_EQ(Text("SELECT CONTACT_NAME FROM W3 WHERE COMPFEDID = 1"), "Pat Doe");
  EXPECT_EQ(Text("SELECT CONTACT FROM W3C WHERE COMPFEDID = 1"), "Pat Doe");

  // The 1096: contact, e-mail, telephone, the fax always emptied.
  EXPECT_EQ(Text("SELECT P_CONTACT || '/' || P_EMAIL || '/' || P_PHONE || '/' || P_FAX || '/' || P_SSN FROM [1096] "
                 "WHERE COMPFEDID = 1"),
            "Pat Doe/pat@example.com/(555) 222-3333//");
  EXPECT_EQ(Text("SELECT P_FAX FROM [1096] WHERE COMPFEDID = 2"), "555");
}

TEST_F(PayerPropagationTest, EachTableOfTheFormTableIsUpdatedOnceButTheTableOnlyOnes) {
  CountUpdates();
  ASSERT_TRUE(UpdatePayer(Edited(), QStringLiteral("Payer 1")).ok());
  for (const formtable::Entry &e : formtable::Every()) {
    const QString table = sql::quoteIdentifier(e.code);
    const qint64 rows = Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(table));
    // The trigger counts updated rows, so equality means one update per row: with one row, a
    // second UPDATE of the same table would give 2 and fail. Table-only entries must stay at 0.
    EXPECT_EQ(Updates(e.code), e.tableOnly ? 0 : rows) << e.code.toStdString();
    if (e.tableOnly) continue;
    // The name column is built from the form's own prefix: E_ gives E_NAME, P_ gives P_NAME.
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1")
                       .arg(sql::quoteIdentifier(e.payerPrefix() + QStringLiteral("NAME")), table)),
              "Joe\"s Diner")
        << e.code.toStdString();
  }
  EXPECT_EQ(Updates(QStringLiteral("1099H")), 0);
}

TEST_F(PayerPropagationTest, AnSsnPayerLosesItsW2DataButNotItsOtherReturns) {
  PayerRecord rec = Edited();
  rec.SetTin(QStringLiteral("123-45-6780"), false);
  ASSERT_TRUE(UpdatePayer(rec, QStringLiteral("Payer 1")).ok());

  // W2C is left out on purpose: its rows outlive the change to an SSN, as checked below.
  for (const char *table : {"W2", "W3", "W3C"}) {
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(QLatin1String(table))), 0)
        << table;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 2").arg(QLatin1String(table))), 1)
        << table;
  }
  // Count reads the switch itself here, not a number of rows: 0 is off, -1 is on.
  EXPECT_EQ(Count("SELECT W2 FROM PERSON WHERE CompanyID = 1"), 0);
  EXPECT_EQ(Count("SELECT W2 FROM PERSON WHERE CompanyID = 2"), -1) << "only this payer's payees";
  // The name is still NULL, as inserted: the row is neither deleted nor given the new name.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C WHERE COMPFEDID = 1 AND E_NAME IS NULL"), 1) << "W-2c rows are kept";
  EXPECT_EQ(Text("SELECT FEDERALID FROM W2G WHERE COMPFEDID = 1"), "123-45-6780");
  EXPECT_EQ(Text("SELECT FEDERALID FROM [1099R] WHERE COMPFEDID = 1"), "123-45-6780");
  EXPECT_EQ(Text("SELECT P_SSN FROM [1096] WHERE COMPFEDID = 1"), "123-45-6780");
}

TEST_F(PayerPropagationTest, AnAppliedForPayerKeepsItsW2DataAndGivesTheOthersTheText) {
  // A marker, so that a row left alone can be told from one that was rewritten or emptied.
  Exec("UPDATE W2 SET E_NAME = 'kept'");
  Exec("UPDATE W3 SET E_NAME = 'kept'");
  PayerRecord rec = Edited();
  rec.SetTin(kAppliedFor, true);
  ASSERT_TRUE(UpdatePayer(rec, QStringLiteral("Payer 1")).ok());
  EXPECT_EQ(Text("SELECT E_SSN FROM COMPANY WHERE CompanyID = 1"), kAppliedFor);
  EXPECT_EQ(Text("SELECT E_NAME FROM W2 WHERE COMPFEDID = 1"), "kept");
  EXPECT_EQ(Text("SELECT E_NAME FROM W3 WHERE COMPFEDID = 1"), "kept");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1"), 1);
  EXPECT_EQ(Text("SELECT FEDERALID FROM W2G WHERE COMPFEDID = 1"), kAppliedFor);
  EXPECT_EQ(Text("SELECT FEDERALID FROM [1096] WHERE COMPFEDID = 1"), kAppliedFor);
}

TEST_F(PayerPropagationTest, AFailingTableUndoesTheWholeSave) {
  // The save breaks off at 1099R, when other tables may already be written; COMPANY and those
  // tables must all read as before.
  MakeFail("1099R");
  const auto result = UpdatePayer(Edited(), QStringLiteral("Payer 1"));
  EXPECT_EQ(result.status, result::Status::Failed);
  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 1"), "Payer 1");
  for (const char *table : {"1099A", "1099MISC", "5498MSA", "1096"})
    EXPECT_EQ(Text(QStringLiteral("SELECT P_NAME FROM \"%1\" WHERE COMPFEDID = 1").arg(QLatin1String(table))), "")
        << table;
  EXPECT_EQ(Text("SELECT E_NAME FROM W2 WHERE COMPFEDID = 1"), "");
  // A log row written inside the transaction would have vanished with the rollback.
  EXPECT_EQ(Logged("Update 1099R Company Info"), 1) << "the failure is logged after the undo";
}

TEST_F(PayerPropagationTest, AnOlderDatabaseWithoutATableIsStillUpdated) {
  Exec("DROP TABLE [1099CAP]");
  ASSERT_TRUE(UpdatePayer(Edited(), QStringLiteral("Payer 1")).ok());
  // Another table has the new name, so the absent one was passed over and did not end or undo the
  // save.
  EXPECT_EQ(Text("SELECT P_NAME FROM [1099DIV] WHERE COMPFEDID = 1"), "Joe\"s Diner");
}

}  // namespace

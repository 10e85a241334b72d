/*
 * Checks that a payer's state ID number is kept per payer and state, and that saving it fills the
 * number beside that state in his return rows. SetUp gives two payers one EIN and the same
 * returns, so a write that went by EIN would change the wrong payer's rows. Saving replaces an
 * earlier number, deleting takes back less than saving wrote, and a failed save undoes all of it.
 * One test takes its tables and columns from the form table, so it follows the forms listed there.
 */
#include "payers/stateids.h"

#include "forms/table/table.h"
#include "payerfixture.h"
#include "platform/sqltable.h"

using namespace payers;

namespace {

class StateIdTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    // Two payers under one EIN (two locations), both with returns in CA and NY.
    AddPayer(SamplePayer(1));
    PayerRecord branch = SamplePayer(2);
    branch.Comp_ID = SamplePayer(1).Comp_ID;
    // Needed for the row to be stored: two payers with one TIN may not share a location code.
    branch.OfficeCode = QStringLiteral("0002");
    AddPayer(branch);
    for (int payer : {1, 2}) {
      // Payee 1 has CA on line one and NY on line two, and payee 2 has them the other way round,
      // so a number put on a fixed line would show. The text 'old' marks numbers that were not
      // touched.
      Exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, STATE_LN1, E_ID_LN1, STATE_LN2, E_ID_LN2) "
           "VALUES (?, 1, '1', 'CA', 'old', 'NY', 'old')",
           {payer});
      Exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, STATE_LN1, E_ID_LN1, STATE_LN2, E_ID_LN2) "
           "VALUES (?, 2, '1', 'NY', 'old', 'CA', 'old')",
           {payer});
      // The lower-case 'ca' must still be matched by a number saved for CA.
      Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, P_STATE1, P_STATE2) VALUES (?, 1, '1', 'ca', 'NY')",
           {payer});
      Exec("INSERT INTO [1099B] (COMPFEDID, PERSID, ID_CLIENT, BOX14_1, BOX14_2) VALUES (?, 1, '1', 'NY', 'CA')",
           {payer});
      Exec("INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT, Box13a) VALUES (?, 1, '1', 'CA')", {payer});
      Exec("INSERT INTO [1099R] (COMPFEDID, PERSID, ID_CLIENT, TXTSTATE_1) VALUES (?, 1, '1', 'CA')", {payer});
    }
  }
};

TEST_F(StateIdTest, ANumberBelongsToThePayerKeyAndReachesItsReturns) {
  const QString tin = SamplePayer(1).Comp_ID;
  ASSERT_TRUE(SaveStateID(1, tin, QStringLiteral("Payer 1"), QStringLiteral("CA"), QStringLiteral("123-4567-8")).ok());
  ASSERT_TRUE(SaveStateID(1, tin, QStringLiteral("Payer 1"), QStringLiteral("NY"), QStringLiteral("NY'1")).ok());
  // CA is saved a second time, so 999 takes the place of 123-4567-8 in the list and in the
  // returns.
  ASSERT_TRUE(SaveStateID(1, tin, QStringLiteral("Payer 1"), QStringLiteral("CA"), QStringLiteral("999")).ok());

  const auto list = ListStateIDs(1);
  ASSERT_EQ(list.status, result::Status::Ok);
  // Must stop the test when it fails, because rows[0] and rows[1] are read next.
  ASSERT_EQ(list.rows.size(), 2) << "saving a state again replaces its number";
  EXPECT_EQ(list.rows[0].State, "CA");
  EXPECT_EQ(list.rows[0].StateID, "999");
  EXPECT_EQ(list.rows[1].StateID, "NY\"1");
  EXPECT_EQ(ListStateIDs(2).rows.size(), 0) << "the other payer under the same EIN has no numbers";
  EXPECT_EQ(LookupStateID(1, QStringLiteral("ca")).stateId, "999");
  EXPECT_EQ(LookupStateID(2, QStringLiteral("CA")).status, result::Status::NotFound);

  // The number follows the state and not the line: payee 1 reads CA then NY, so 999 then NY"1, and
  // payee 2 reads the reverse.
  EXPECT_EQ(Text("SELECT E_ID_LN1 || '/' || E_ID_LN2 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "999/NY\"1");
  EXPECT_EQ(Text("SELECT E_ID_LN1 || '/' || E_ID_LN2 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 2"), "NY\"1/999");
  EXPECT_EQ(Text("SELECT P_STATEID1 || '/' || P_STATEID2 FROM [1099MISC] WHERE COMPFEDID = 1"), "999/NY\"1");
  EXPECT_EQ(Text("SELECT BOX15_1 || '/' || BOX15_2 FROM [1099B] WHERE COMPFEDID = 1"), "NY\"1/999");
  EXPECT_EQ(Text("SELECT Box13b FROM W2G WHERE COMPFEDID = 1"), "999");
  EXPECT_EQ(Text("SELECT TXTSTATELN_1 FROM [1099R] WHERE COMPFEDID = 1"), "999");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 2 AND E_ID_LN1 = 'old' AND E_ID_LN2 = 'old'"), 2)
      << "the other payer sharing the EIN keeps its own numbers";
}

TEST_F(StateIdTest, EveryStateLineOfEveryReturnTypeTakesTheNumber) {
  QStringList types;
  // Adds one row for each state line, with only that line's state filled in. SetUp uses payees 1
  // and 2, so payee 9 picks out just these rows.
  for (const formtable::Entry &e : formtable::All())
    for (const formtable::StateLine &line : e.stateLines)
      Exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, %2) VALUES (1, 9, '1', 'WI')")
               .arg(sql::quoteIdentifier(e.code), sql::quoteIdentifier(line.state)));
  ASSERT_TRUE(SaveStateID(1, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("WI"), QStringLiteral("W-9")).ok());
  for (const formtable::Entry &e : formtable::All()) {
    if (!e.stateLines.empty()) types << e.code;
    // A form with two state lines has two rows, but only one has WI in this line's column, so the
    // joined text is a single W-9. A second match would read "W-9,W-9", and a missed one would be
    // empty.
    for (const formtable::StateLine &line : e.stateLines)
      EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(%1) FROM %2 WHERE PERSID = 9 AND %3 = 'WI'")
                         .arg(sql::quoteIdentifier(line.id), sql::quoteIdentifier(e.code),
                              sql::quoteIdentifier(line.state))),
                "W-9")
          << e.code.toStdString() << " " << line.state.toStdString();
  }
  // The forms known here, with state lines and without; a type added later
  // with lines of its own is checked above with them.
  const QStringList kWith{"1099B", "1099DIV", "1099G", "1099INT", "1099MISC", "1099OID", "1099R", "W2", "W2G"};
  const QStringList kWithout{"W2C",     "1098",     "1098E", "1098T", "1099A", "1099C", "1099CAP",
                             "1099LTC", "1099MSA",  "1099PATR", "1099Q", "1099S", "3921", "3922",
                             "5498",    "5498ESA", "5498MSA", "W3",    "W3C",   "1096"};
  // Drops codes found in neither list, so a form added later does not break the comparison. A form
  // from kWithout that gains state lines stays in and makes it fail.
  types.removeIf([&](const QString &code) { return !kWith.contains(code) && !kWithout.contains(code); });
  // The comparison goes by position, and kWith is written in sorted order.
  types.sort();
  EXPECT_EQ(types, kWith);
}

TEST_F(StateIdTest, DeletingANumberClearsLineOneOfTheW2sOnly) {
  const QString tin = SamplePayer(1).Comp_ID;
  ASSERT_TRUE(SaveStateID(1, tin, QStringLiteral("Payer 1"), QStringLiteral("CA"), QStringLiteral("777")).ok());
  // State and number must both match the stored entry: CA is there, but with 777.
  EXPECT_EQ(DeleteStateID(1, QStringLiteral("CA"), QStringLiteral("778")).status, result::Status::NotFound)
      << "a number that is not stored deletes nothing";
  EXPECT_EQ(Text("SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "777");

  ASSERT_TRUE(DeleteStateID(1, QStringLiteral("CA"), QStringLiteral("777")).ok());
  EXPECT_EQ(LookupStateID(1, QStringLiteral("CA")).status, result::Status::NotFound);
  EXPECT_EQ(Text("SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "");
  // Payee 2 has CA on line two, which keeps its number, as does the 1099-MISC below.
  EXPECT_EQ(Text("SELECT E_ID_LN2 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 2"), "777");
  EXPECT_EQ(Text("SELECT P_STATEID1 FROM [1099MISC] WHERE COMPFEDID = 1"), "777");
  EXPECT_EQ(Text("SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 2 AND PERSID = 1"), "old");
}

TEST_F(StateIdTest, AFailedWriteKeepsNothing) {
  // Payer 1 has a W2G row for CA, so saving a CA number is sure to reach the trigger. The StateID
  // entry and the W-2 lines must then be undone together.
  MakeFail("W2G");
  EXPECT_EQ(SaveStateID(1, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("CA"), QStringLiteral("1")).status,
            result::Status::Failed);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID"), 0);
  EXPECT_EQ(Text("SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "old");
}

}  // namespace

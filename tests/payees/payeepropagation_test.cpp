/*
 * Saves an edited payee and reads the return tables to see his names, address and account number
 * arrive there. UpdatePayee is tested as one unit that writes the person and his copies together
 * or not at all, while PropagatePayee is called directly to test the copying by itself. The
 * fixture's second payer has a payee with the same number and TIN, so a copy that went by the
 * payee's number alone would show. PlacedNames, at the end, needs no database.
 */
#include "payees/payeepropagation.h"

#include "../payers/payerfixture.h"
#include "data/stored.h"
#include "payees/nameplacing.h"
#include "forms/table/menu.h"
#include "registeredforms.h"
#include "work/factguard.h"

using namespace payees;

namespace {

class PayeePropagationTest : public PayerFixture {
 protected:
  // Both payers get payee 1 with rows in the return tables, so an update must match COMPFEDID as
  // well as PERSID.
  void SetUp() override {
    PayerFixture::SetUp();
    AddOtherPayerTables();
    AddPayer(SamplePayer(1));
    AddPayer(SamplePayer(2));
    for (int payer : {1, 2}) {
      AddPerson(payer, 1, "123-45-6789", "Ann", "Lee");
      AddRowsEverywhere(payer, 1);
    }
    // A second return of the payee that already has an account number, and printed, e-filed returns.
    Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, ACCT_NO, PRINTED, EFILE) VALUES (1, 1, '2', 'KEEP', "
         "-1, 'Y')");
    // An empty number is one the save may fill; return 2 has KEEP and must not be filled. The W2
    // rows are emptied for both payers.
    Exec("UPDATE [1099MISC] SET ACCT_NO = '' WHERE ID_CLIENT = '1'");
    Exec("UPDATE W2 SET CONTR_NO = ''");
  }
  // Starts from the stored record, so fields not set here keep their values. The apostrophe, the
  // second address line and the 25-character account number each take another form in the return
  // tables.
  PayeeRecord Edited() {
    PayeeRecord r = LoadPayee(1, 1).record;
    r.FName = QStringLiteral("Annie");
    r.LName = QStringLiteral("O'Lee");
    r.Name2 = QStringLiteral("Shop");
    r.Address1 = QStringLiteral("5 Oak");
    r.Address2 = QStringLiteral("Apt 2");
    r.City = QStringLiteral("Dover");
    r.State = QStringLiteral("DE");
    r.Zip = QStringLiteral("19901");
    r.ControlID = QStringLiteral("ACCOUNT-NUMBER-25-CHARSXX");
    return r;
  }
  // These tests drive the module's own writer, as its save does.
  const work::FactWriter writer_{work::Scope::Arranging};
};

TEST_F(PayeePropagationTest, ASavedEditReachesEveryReturnTableButTheW2c) {
  ASSERT_TRUE(UpdatePayee(Edited(), QStringLiteral("123-45-6789")).ok());

  // The W2 has a column for each address line and joins city, state and ZIP into one; of the
  // 25-character number it keeps the first 7, ACCOUNT.
  EXPECT_EQ(Text("SELECT EE_FNAME || '|' || EE_LNAME || '|' || EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY || '|' "
                 "|| CONTR_NO FROM W2 WHERE COMPFEDID = 1"),
            "Annie|O\"Lee|5 Oak|Apt 2|Dover, DE 19901|ACCOUNT");
  // Here both address lines share one column. The suffix must be an empty string: a NULL would
  // read as the word null.
  EXPECT_EQ(Text("SELECT EE_ADDR1 || '|' || EE_CSZ || '|' || IFNULL(EE_SUFFIX, 'null') FROM W2G WHERE COMPFEDID = 1"),
            "5 Oak Apt 2|Dover, DE 19901|");
  // This table keeps 20 characters of the number, ending at ACCOUNT-NUMBER-25-CH.
  EXPECT_EQ(Text("SELECT R_LNAME || '|' || R_NAME2 || '|' || R_ADDR || '|' || ACCT_NO FROM [1099MISC] "
                 "WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"),
            "O\"Lee|Shop|5 Oak Apt 2|ACCOUNT-NUMBER-25-CH");
  EXPECT_EQ(Text("SELECT ACCT_NO || '|' || PRINTED || '|' || EFILE || '|' || R_FNAME FROM [1099MISC] "
                 "WHERE ID_CLIENT = '2'"),
            "KEEP|-1|Y|Annie")
      << "a return with its own account number keeps it; its flags stay";
  EXPECT_EQ(Text("SELECT D_LNAME || '|' || D_ADDR FROM [1099C] WHERE COMPFEDID = 1"), "O\"Lee|5 Oak Apt 2");
  EXPECT_EQ(Text("SELECT PO_FNAME || '|' || PO_CSZ FROM [1099LTC] WHERE COMPFEDID = 1"), "Annie|Dover, DE 19901");
  EXPECT_EQ(Text("SELECT R_ADDR1 FROM [1099R] WHERE COMPFEDID = 1"), "5 Oak Apt 2");
  EXPECT_EQ(Text("SELECT R_SSN FROM [5498MSA] WHERE COMPFEDID = 1"), "123-45-6789");
  // The word old stands for NULL: the fixture's row has no name, and one that the save had reached
  // would read O"Lee.
  EXPECT_EQ(Text("SELECT IFNULL(EE_LNAME, 'old') FROM W2C WHERE COMPFEDID = 1"), "old");
  EXPECT_EQ(Text("SELECT R_LNAME || '|' || R_ADDR FROM [1099H] WHERE COMPFEDID = 1"), "O\"Lee|5 Oak Apt 2")
      << "the table-only 1099-H keeps his copy too";
  EXPECT_EQ(Text("SELECT IFNULL(R_LNAME, 'old') FROM [1099MISC] WHERE COMPFEDID = 2"), "old")
      << "payee 1 of the other payer is someone else";
}

TEST_F(PayeePropagationTest, EachReturnTableButTheW2cIsUpdatedOnce) {
  CountUpdates();
  PayeeRecord r = Edited();
  // Filling the account number would update rows a second time and spoil the counts below.
  r.ControlID.clear();  // only the name and address statements
  ASSERT_TRUE(UpdatePayee(r, QStringLiteral("123-45-6789")).ok());
  int reached = 0;
  for (const formtable::Entry &e : formtable::Every()) {
    const bool reaches = !e.transmittal && !e.byPersId;
    const QString table = sql::quoteIdentifier(e.code);
    // One update is expected for each of the payee's rows, so two 1099MISC returns call for 2 and
    // a second pass over them would make 4. Tables that are not reached expect 0.
    const qint64 rows =
        reaches ? Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = 1").arg(table)) : 0;
    EXPECT_EQ(Updates(e.code), rows) << e.code.toStdString();
    if (!reaches) continue;
    ++reached;
    // The last-name column is the table's own prefix with LNAME, as D_LNAME in 1099C.
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1")
                       .arg(sql::quoteIdentifier(e.payeePrefix() + QStringLiteral("LNAME")), table)),
              "O\"Lee")
        << e.code.toStdString();
  }
  // Without this count a loop that skipped every table would still pass.
  EXPECT_EQ(reached, registeredforms::kReturnTypes - 1) << "every return type but the W-2c, the 1099-H among them";
}

TEST_F(PayeePropagationTest, ABlankAccountNumberFillsNothing) {
  PayeeRecord r = Edited();
  // A number of blanks alone is as good as none: the empty boxes stay empty.
  r.ControlID = QStringLiteral("   ");
  ASSERT_TRUE(UpdatePayee(r, QStringLiteral("123-45-6789")).ok());
  EXPECT_EQ(Text("SELECT CONTR_NO FROM W2 WHERE COMPFEDID = 1"), "");
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"), "");
}

TEST_F(PayeePropagationTest, AFailingTableUndoesTheWholeSave) {
  // The save fails at one return table; the person and the copies in the other tables must read as
  // they did before it.
  MakeFail("3921");
  EXPECT_EQ(UpdatePayee(Edited(), QStringLiteral("123-45-6789")).status, result::Status::Failed);
  EXPECT_EQ(Text("SELECT FNAME FROM PERSON WHERE CompanyID = 1"), "Ann");
  EXPECT_EQ(Text("SELECT IFNULL(EE_FNAME, '') FROM W2 WHERE COMPFEDID = 1"), "");
  EXPECT_EQ(Text("SELECT IFNULL(R_FNAME, '') FROM [1099MISC] WHERE COMPFEDID = 1 AND ID_CLIENT = '1'"), "");
  EXPECT_EQ(Logged("Update 3921 Employee Info"), 1);
}

// A run that saves payee after payee reads the table names once; once it
// has ended they are read again, so a table dropped since is not written.
TEST_F(PayeePropagationTest, TheTableNamesKeptForARunAreReadAgainAfterIt) {
  {
    const stored::TableNamesScope run;
    ASSERT_TRUE(PropagatePayee(Edited()));
    ASSERT_TRUE(PropagatePayee(Edited()));
  }
  // The inner block has ended the run by now. With the names still kept, the next call would write
  // to the dropped table and fail.
  Exec("DROP TABLE [1099MISC]");
  PayeeRecord again = Edited();
  // A new first name, since Annie is already in the W2 from the run above.
  again.FName = QStringLiteral("Anna");
  EXPECT_TRUE(PropagatePayee(again));
  EXPECT_EQ(Text("SELECT EE_FNAME FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "Anna");
}

}  // namespace

// A business named in the last-name box alone moves to the second name
// line where its TIN is laid out as an EIN: a dash third, whatever blanks
// stand around the TIN; a TIN too short to hold a third character, or an
// SSN, leaves the names as they are.
TEST(PlacedNames, OnlyATinWithADashThirdMovesALastNameAlone) {
  // The third character is looked at after the outer blanks are trimmed: " 12-" has its dash there
  // and moves, "12 -3456789" has a blank there and stays, and "1-2" has its dash second.
  const struct {
    const char *tin;
    bool moved;
  } cases[] = {
      {"12-3456789", true}, {"  12-3456789 ", true}, {"12-", true},        {" 12-", true},
      {"123-45-6789", false}, {"12", false},         {"1-2", false},      {"", false},
      {"  ", false},          {"12 -3456789", false}, {"123456789", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tin);
    const ReturnNames placed = PlacedNames(true, QString::fromLatin1(c.tin), {QString(), QStringLiteral("Acme"), QString()});
    // A null QString equals an empty one, so this holds whichever of the two the emptied box is.
    EXPECT_EQ(placed.name2, c.moved ? QStringLiteral("Acme") : QString());
    EXPECT_EQ(placed.last, c.moved ? QString() : QStringLiteral("Acme"));
  }
  // A form without the second name line, or a first name given: as they are.
  EXPECT_EQ(PlacedNames(false, QStringLiteral("12-3456789"), {QString(), QStringLiteral("Acme"), QString()}).last,
            QStringLiteral("Acme"));
  EXPECT_EQ(PlacedNames(true, QStringLiteral("12-3456789"), {QStringLiteral("Jo"), QStringLiteral("Acme"), QString()}).last,
            QStringLiteral("Acme"));
}

/*
 * Runs the account number functions against a database holding one payer, one payee and his
 * returns. A number is saved through SaveAccountNumber or, as the payee's ControlID, through
 * UpdatePayee, then read back both from the module's list and from the return's own column, since
 * a save has to keep the two in step. The tests start from the rows SetUp puts in and compare the
 * list as strings made by Numbers.
 */
#include "payees/accountnumbers.h"

#include <algorithm>

#include "../payers/payerfixture.h"
#include "payees/payeerecord.h"
#include "registeredforms.h"
#include "work/factguard.h"

using namespace payees;

namespace {

// writer_ is a member, so it is open before SetUp runs and until the fixture is gone; the inserts
// below and the tests' saves run inside its scope.
class AccountNumberTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddPayer(SamplePayer(1));
    AddPerson(1, 3, "123-45-6789", "Ann", "Lee");
    // As text these sort 1, 10, 2 and as numbers 1, 2, 10, so a listing shows which order it
    // follows.
    for (const char *client : {"1", "2", "10"})
      Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, ACCT_NO) VALUES (1, 3, ?, 'old')", {client});
    Exec("INSERT INTO [1099MSA] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 3, '1')");
    Exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 3, '1')");
  }
  // Gives each entry as number@return: A-100 of return 1 reads A-100@1, and an entry without a
  // return number ends in a bare @. A failed listing is recorded and the test goes on.
  QStringList Numbers(const QString &taxForm) {
    QStringList out;
    const auto list = ListAccountNumbers(1, 3, taxForm);
    EXPECT_EQ(list.status, result::Status::Ok);
    for (const auto &e : list.entries) out << e.number + QLatin1Char('@') + e.clientId;
    return out;
  }
  // These tests drive the module's own writer, as its save does.
  const work::FactWriter writer_{work::Scope::Arranging};
};

TEST_F(AccountNumberTest, NumbersRoundTripPerReturnAndReachTheirReturn) {
  ASSERT_TRUE(SaveAccountNumber(1, 3, "1099MISC", "", "A-100").ok()) << "no return number: return 1";
  ASSERT_TRUE(SaveAccountNumber(1, 3, "1099MISC", "2", "B-200").ok());
  ASSERT_TRUE(SaveAccountNumber(1, 3, "1099MISC", "10", "C-1'0").ok());
  EXPECT_EQ(Numbers("1099MISC"), (QStringList{"A-100@1", "C-1\"0@10", "B-200@2"})) << "return numbers sort as text";
  EXPECT_EQ(ClientIdOf(1, 3, "1099MISC", "B-200").clientId, "2");
  EXPECT_EQ(ClientIdOf(1, 3, "1099MISC", "none").status, result::Status::NotFound);

  // Return 2 already has B-200: the second save replaces it and the list stays at three entries.
  ASSERT_TRUE(SaveAccountNumber(1, 3, "1099MISC", "2", "B-300").ok());
  EXPECT_EQ(Numbers("1099MISC"), (QStringList{"A-100@1", "C-1\"0@10", "B-300@2"}));
  EXPECT_EQ(Text("SELECT group_concat(ID_CLIENT || '=' || ACCT_NO, ' ') FROM (SELECT * FROM [1099MISC] "
                 "ORDER BY ID_CLIENT)"),
            "1=A-100 10=C-1\"0 2=B-300");

  ASSERT_TRUE(SaveAccountNumber(1, 3, "1099MISC", "2", "").ok()) << "an emptied number removes the row";
  EXPECT_EQ(Numbers("1099MISC"), (QStringList{"A-100@1", "C-1\"0@10"}));
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE ID_CLIENT = '2'"), "");
}

TEST_F(AccountNumberTest, SaIsStoredUnderItsTableCodeAndTheW2UsesItsControlNumber) {
  EXPECT_EQ(TaxFormList().size(), registeredforms::kReturnTypes - 3 + 1)
      << "the blank choice and every return type but the W-2c, the W-2G and the 1099-H";
  // The types known here, as the list shows them: the W-2 first, the others
  // by their names (a type added later takes its place among them).
  QStringList known = TaxFormList();
  const QStringList kKnown{"",        "W2",      "1098",    "1098E",    "1098T",   "1099A",  "1099B",
                                        "1099C",   "1099CAP", "1099DIV", "1099G",    "1099INT", "1099LTC", "1099MISC",
                                        "1099OID", "1099PATR", "1099Q",  "1099R",    "1099S",   "1099SA", "3921",
                                        "3922",    "5498",    "5498ESA", "5498SA"};
  // Dropping the types not in kKnown lets a new one join the list, while a known type that is
  // missing or out of place still fails the comparison.
  known.removeIf([&](const QString &t) { return !kKnown.contains(t); });
  EXPECT_EQ(known, kKnown) << "the list as the payee screen shows it";
  EXPECT_TRUE(std::is_sorted(TaxFormList().begin() + 2, TaxFormList().end()));
  EXPECT_EQ(StoredTaxForm("1099SA"), "1099MSA");
  EXPECT_EQ(StoredTaxForm("5498SA"), "5498MSA");
  EXPECT_EQ(StoredTaxForm("W2C"), "") << "not offered";
  // The caller says 1099SA throughout; ControlID and the return table use 1099MSA, so the listing
  // must translate the name too.
  ASSERT_TRUE(SaveAccountNumber(1, 3, "1099SA", "", "SA-1").ok());
  EXPECT_EQ(Text("SELECT TaxForm FROM ControlID"), "1099MSA");
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MSA]"), "SA-1");
  EXPECT_EQ(Numbers("1099SA"), (QStringList{"SA-1@1"}));
  ASSERT_TRUE(SaveAccountNumber(1, 3, "W2", "", "CN-0042").ok());
  EXPECT_EQ(Text("SELECT Contr_No FROM W2"), "CN-0042");
  EXPECT_EQ(SaveAccountNumber(1, 3, "W2C", "", "x").status, result::Status::Failed);
}

TEST_F(AccountNumberTest, TheBlankTypeIsThePayeesGeneralNumber) {
  PayeeRecord r = LoadPayee(1, 3).record;
  r.Address1 = QStringLiteral("1 A St");
  r.ControlID = QStringLiteral("GEN-7");
  // Without a form the ControlID box is saved as the payee's own number and the ControlID table
  // stays empty.
  ASSERT_TRUE(UpdatePayee(r, r.SSN).ok());
  EXPECT_EQ(Numbers(""), (QStringList{"GEN-7@"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ControlID"), 0);

  r.ControlID = QStringLiteral("M-9");  // with a type chosen the box holds that type's number
  ASSERT_TRUE(UpdatePayee(r, r.SSN, QStringLiteral("1099MISC"), QStringLiteral("2")).ok());
  EXPECT_EQ(Numbers(""), (QStringList{"GEN-7@"})) << "the general number stays";
  EXPECT_EQ(Numbers("1099MISC"), (QStringList{"M-9@2"}));
  EXPECT_EQ(Text("SELECT ACCT_NO FROM [1099MISC] WHERE ID_CLIENT = '2'"), "M-9");
}

}  // namespace

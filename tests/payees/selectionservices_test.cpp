/*
 * Checks, against a small test database, how a typed TIN is looked up and how the lists of payees
 * for a W-2c are filled, and apart from that the helpers that keep the blink phase and its
 * counter. The fixture stores payers 1 and 2, and each database test adds its own people under
 * them. A table renamed at the end of a test makes the query fail, to tell a failure from an empty
 * answer.
 */
#include "payees/selectionservices.h"

#include "../payers/payerfixture.h"
#include "payees/blink.h"

using namespace payees;

namespace {

class SelectionServicesTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    payers::PayerRecord p = SamplePayer(1);
    p.Name = QStringLiteral("Acme's");
    p.Type = QStringLiteral("943");
    p.E_SSN = QStringLiteral("");
    AddPayer(p);
    AddPayer(SamplePayer(2));
  }
};

TEST_F(SelectionServicesTest, ATypedTinIsKnownByThePayerOfTheScreenOrByAnyPayer) {
  AddPerson(2, 1, "123-45-6789", "Ann", "Lee");
  // The TIN is stored under payer 2 alone, so the same number is new to payer 1's 1099-MISC and
  // known to payer 2's W-2.
  EXPECT_EQ(CountPayeeBySSN(QStringLiteral("1099MISC"), QStringLiteral("1"), QStringLiteral("123-45-6789")), false);
  EXPECT_EQ(CountPayeeBySSN(QStringLiteral("W2"), QStringLiteral("2"), QStringLiteral("123-45-6789")), true);
  EXPECT_EQ(CountPayeeBySSN(QStringLiteral("1096"), QStringLiteral("1"), QStringLiteral("123-45-6789")), true)
      << "a transmittal counts every payer";
  EXPECT_EQ(CountPayeeBySSN(QStringLiteral("W2"), QString(), QStringLiteral("123-45-6789")), std::nullopt)
      << "a return type without its payer cannot tell";
  Exec("ALTER TABLE PERSON RENAME TO PersonAway");
  EXPECT_EQ(CountPayeeBySSN(QStringLiteral("W2"), QStringLiteral("2"), QStringLiteral("123-45-6789")), std::nullopt)
      << "a failed count is no \"new payee\"";
}

TEST_F(SelectionServicesTest, TheW2cCandidatesFollowTheW2AccountNumberAndLeaveThePayeesOwn) {
  AddPerson(1, 1, "333-33-3333", "Cy", "D\"Arcy");
  AddPerson(1, 2, "111-11-1111", "Al", "Bo");
  AddPerson(1, 3, "222-22-2222", "Di", "Ek");
  AddPerson(1, 4, "12-3456789", "Co", "Inc");
  AddPerson(1, 5, "12-9999999", "Ed", "Fox");
  AddPerson(2, 1, "444-44-4444", "Xo", "Yu");
  Exec("UPDATE PERSON SET W2C = -1 WHERE PersID = 5 AND CompanyID = 1");
  // One shared value on all five payees of payer 1 lets the count further down show that filling
  // the lists did not write over it.
  Exec("UPDATE PERSON SET ControlID = 'GENERAL' WHERE CompanyID = 1");
  // Payee 3's number belongs to return 2, so for return 1 he counts as having none and comes
  // before A (payee 1) and B (payee 2).
  Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 1, '1', 'W2', 'A'), "
       "(1, 2, '1', 'W2', 'B'), (1, 3, '2', 'W2', 'A')");

  const auto lists = FillW2CCandidateList(QStringLiteral("1"));
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->status, result::Status::Ok);
  QStringList pool;
  for (const auto &i : lists->pool) pool << i.text;
  EXPECT_EQ(pool, QStringList({"  222-22-2222 :  Ek, Di\t\t\t\t3", "  333-33-3333 :  D'Arcy, Cy\t\t\t\t1",
                               "  111-11-1111 :  Bo, Al\t\t\t\t2"}))
      << "no W-2 number of return 1 sorts first; EIN payees are not candidates";
  ASSERT_EQ(lists->finished.size(), 1);
  EXPECT_EQ(lists->finished[0].persId, 5) << "a payee with a W-2c, whatever its TIN";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE ControlID = 'GENERAL'"), 5)
      << "the payees' own account numbers stay";
  EXPECT_EQ(FillW2CCandidateList(QString()), std::nullopt);
  Exec("ALTER TABLE ControlID RENAME TO ControlAway");
  EXPECT_EQ(FillW2CCandidateList(QStringLiteral("1"))->status, result::Status::Failed);
}

TEST(BlinkPhase, ToggleFlagAnswersThePhaseAndFlipsIt) {
  // The answer is the phase before the flip: -1 gives true and becomes 0, and 0 gives false and
  // becomes -1. A value that is neither, such as 5, gives false and stays.
  qint16 flag = -1;
  EXPECT_TRUE(ToggleFlag(flag));
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(ToggleFlag(flag));
  EXPECT_EQ(flag, -1);
  qint16 odd = 5;
  EXPECT_FALSE(ToggleFlag(odd));
  EXPECT_EQ(odd, 5);
  BlinkTicks = 32766;
  EXPECT_EQ(CountBlinkTick(), 32767);
  EXPECT_EQ(CountBlinkTick(), 32767) << "the counter stops at its largest value";
  // The counter is shared by the whole program, so it is set back for whatever runs next.
  BlinkTicks = 0;
}

}  // namespace

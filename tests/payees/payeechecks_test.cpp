/*
 * Exercises the searches for a payee by TIN and names, and for names and address by TIN alone,
 * against two payers of whom only the first has a payee. Each search has an answer of its own for
 * a query that failed, kept apart from finding nothing.
 */
#include "payees/payeechecks.h"

#include "../payers/payerfixture.h"

using namespace payees;

namespace {

class PayeeChecksTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddPayer(SamplePayer(1));
    AddPayer(SamplePayer(2));
    PayeeRecord r;
    r.CompanyID = 1;
    r.PersID = 1;
    r.SSN = QStringLiteral("123-45-6789");
    r.FName = QStringLiteral("Ann");
    r.LName = QStringLiteral("O'Lee");
    r.Address1 = QStringLiteral("5 Oak");
    r.City = QStringLiteral("Toronto");
    r.CountryCode = QStringLiteral("CA");
    r.CountryName = QStringLiteral("CANADA");
    r.Province = QStringLiteral("ON");
    r.PostalCode = QStringLiteral("M5V 1A1");
    ASSERT_TRUE(InsertPayee(r).ok());
  }
  // The last name differs from the entered O'Lee in letter case and a trailing blank, so each
  // Conflict below also shows that neither matters.
  static PayeeRecord Typed(int companyId, int persId, const char *first) {
    PayeeRecord r;
    r.CompanyID = companyId;
    r.PersID = persId;
    r.SSN = QStringLiteral("123-45-6789");
    r.FName = QString::fromLatin1(first);
    r.LName = QStringLiteral("o'lee ");
    return r;
  }
};

TEST_F(PayeeChecksTest, ASecondPayeeWithTheTinAndNamesIsADuplicateUnderOnePayerOnly) {
  EXPECT_EQ(CountSamePayee(Typed(1, 0, "ANN"), false), result::Check::Conflict) << "letter case and apostrophe as stored";
  EXPECT_EQ(CountSamePayee(Typed(1, 0, "Anna"), false), result::Check::Clear);
  EXPECT_EQ(CountSamePayee(Typed(2, 0, "Ann"), false), result::Check::Clear) << "another payer may have the TIN";
  // PersID 1 is the stored payee himself, left out when the flag is true; for PersID 2 the same
  // stored row belongs to someone else and counts.
  EXPECT_EQ(CountSamePayee(Typed(1, 1, "Ann"), true), result::Check::Clear) << "the payee being saved is not counted";
  EXPECT_EQ(CountSamePayee(Typed(1, 2, "Ann"), true), result::Check::Conflict);

  EXPECT_EQ(CountPayeeBySSN(1, "123-45-6789"), true);
  EXPECT_EQ(CountPayeeBySSN(2, "123-45-6789"), false);
  EXPECT_EQ(CountPayeeBySSN(std::nullopt, "123-45-6789"), true);
}

TEST_F(PayeeChecksTest, AFailedQueryIsNeverNoDuplicate) {
  // With PERSON renamed away the queries fail: the yes-or-no search then answers nullopt, which a
  // caller must not take for false.
  Exec("ALTER TABLE PERSON RENAME TO PersonGone");
  EXPECT_EQ(CountSamePayee(Typed(1, 0, "Ann"), false), result::Check::Failed);
  EXPECT_EQ(CountPayeeBySSN(1, "123-45-6789"), std::nullopt);
  EXPECT_EQ(LookupTin("123-45-6789").status, result::Status::Failed);
}

TEST_F(PayeeChecksTest, ATinKnownElsewhereFillsNamesAndAddress) {
  auto known = LookupTin("123-45-6789");
  ASSERT_EQ(known.status, result::Status::Ok);
  EXPECT_EQ(known.source, TinSource::Payee);
  EXPECT_EQ(known.fill.LName, "O'Lee");
  EXPECT_EQ(known.fill.Province, "ON");
  EXPECT_EQ(known.fill.CountryCode, "CA");
  EXPECT_EQ(known.fill.SSN, "") << "the typed TIN is not replaced";

  // The pool row holds the apostrophe as a double quote; the lookup turns D"Arcy back into D'Arcy.
  Exec("INSERT INTO Recipient (TempID, SSN, FirstName, LastName, Address1, City, State, Zip) "
       "VALUES (4, '555-44-3333', 'Cy', 'D\"Arcy', '1 Elm', 'Erie', 'PA', '16501')");
  const auto pool = LookupTin("555-44-3333");
  EXPECT_EQ(pool.source, TinSource::Pool);
  EXPECT_EQ(pool.fill.LName, "D'Arcy");
  EXPECT_EQ(pool.fill.Zip, "16501");
  EXPECT_EQ(LookupTin("999-88-7777").source, TinSource::Unknown);
}

}  // namespace

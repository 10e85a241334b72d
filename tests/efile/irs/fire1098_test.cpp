// Form 1098 and 1098-T filings built into the IRS file and compared,
// record by record and character by character, with records made by hand.
#include <gtest/gtest.h>

#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "firetestdata.h"
#include "testrows.h"
#include "work/records.h"

namespace {

class Fire1098Test : public FireTest {
 protected:
  void SetUp() override {
    FireTest::SetUp();
    payee(1, 1, QStringLiteral("1098"), QStringLiteral("Dayton"), QStringLiteral("oh"), QStringLiteral("45402"));
    payee(1, 2, QStringLiteral("1098"), QStringLiteral("Ottawa"), QString(), QString(), QStringLiteral("ca"),
          QStringLiteral("on"), QStringLiteral("k1a 0b1"));
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE PERSON SET COUNTRYNAME = 'Canada' WHERE CompanyID = 1 AND PersID = 2"));
    }
    payee(2, 1, QStringLiteral("1098"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501-1234"));
    testrows::AddPayee(1, 3, {{"1098", 0}});
    auto ret = [&](int payer, int pers, const char *id, const char *tin, const char *first, const char *mi,
                   const char *last, const char *name2, const char *addr, const char *acct, const char *interest,
                   const char *points, const char *overpaid, const char *insurance, const char *desc,
                   const char *corrected = "", const char *voided = "", int finished = -1, const char *efile = "N") {
      testrows::AddReturnFor("1098", payer, pers, id, {tin, first, last, addr},
                             {{"R_MNAME", mi}, {"R_NAME2", name2}, {"ACCT_NO", acct}, {"INTEREST", interest},
                              {"POINTPAID", points}, {"OVERPAID", overpaid}, {"INSURANCE", insurance}, {"DESC1", desc},
                              {"CORRECTED", corrected}, {"VOID", voided}, {"FINISHED", finished}, {"EFILE", efile}});
    };
    ret(1, 1, "2", "401-22-7788", "John", "Q", "O\"Neil", "", "12 O\"Hara St.", "ab-12", "1234.56", "100", "7.5",
        "1200.00", "Property tax");
    ret(1, 1, "10", "401-22-7788", "John", "Q", "O\"Neil", "", "12 O\"Hara St.", "", "0.5", "", "", "", "");
    ret(1, 2, "1", "52-1834670", "", "", "", "Maple (Canada) Ltd.", "1 Rue Main", "", "25", "", "", "", "");
    // Not sent: corrected, voided, unfinished, already e-filed, payee not flagged.
    ret(1, 1, "3", "401-22-7788", "John", "", "Neil", "", "", "", "9", "", "", "", "", "X");
    ret(1, 1, "4", "401-22-7788", "John", "", "Neil", "", "", "", "9", "", "", "", "", "", "X");
    ret(1, 1, "5", "401-22-7788", "John", "", "Neil", "", "", "", "9", "", "", "", "", "", "", 0);
    ret(1, 1, "6", "401-22-7788", "John", "", "Neil", "", "", "", "9", "", "", "", "", "", "", -1, "Y");
    ret(1, 3, "1", "555-55-5555", "Pat", "", "Roe", "", "", "", "9", "", "", "", "");
    ret(2, 1, "1", "APPLIED FOR", "Ann", "", "Lee", "", "4 Elm", "", "10", "", "", "", "");
  }
};

TEST_F(Fire1098Test, TheFileMatchesTheRecordsMadeByHand) {
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1, 2}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  EXPECT_EQ(b.payees, 4);
  EXPECT_EQ(b.payersBuilt, (QList<qint64>{1, 2}));
  EXPECT_EQ(b.notices.join(QLatin1Char('|')).count(QLatin1String("corrected")), 1) << "the corrected return left out";
  EXPECT_TRUE(b.text.endsWith(QStringLiteral("\r\n")));
  const QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 10);
  QString kinds;
  for (const auto &line : l) {
    EXPECT_EQ(line.size(), 750);
    kinds += line.left(1);
  }
  EXPECT_EQ(kinds, QStringLiteral("TABBBCABCF"));

  EXPECT_LINE(l[0], record(750, {{1, "T2014 0123456785AB12"}, {30, "Pat Doe"}, {110, "Sample Filing Service"},
                                 {190, "100 Main St"}, {230, "Springfield"}, {270, "IL627011234"}, {296, "00000004"},
                                 {304, "Pat Doe"}, {344, "2175550100"}, {359, "efile@example.com"}, {500, "00000001"},
                                 {518, "I"}, {650, "Pat Doe"}, {690, "2175550100"}}));
  // The payer record announces the amount codes of the form's amounts
  // (boxes 1 to 4).
  EXPECT_LINE(l[1], record(750, {{1, "A2014"}, {12, "311234567"}, {26, "3 1234 "}, {53, "ACME MORTGAGE"}, {133, "0"},
                                 {134, "12 OAK ST SUITE 4"}, {174, "DAYTON"}, {214, "OH45402"}, {225, "9375550100"},
                                 {500, "00000002"}}));
  // Payee records in the order of TIN, then return number as text ("10"
  // before "2").
  EXPECT_LINE(l[2], record(750, {{1, "B2014"}, {11, "2401227788"}, {55, "000000000050" + z(12 * 15)},
                                 {248, "JOHN Q ONEIL"}, {368, "12 O'HARA ST."}, {448, "DAYTON"}, {488, "OH45402"},
                                 {500, "00000003"}}));
  EXPECT_LINE(l[3], record(750, {{1, "B2014"}, {11, "2401227788AB-12"},
                                 {55, "000000123456000000010000000000000750000000120000" + z(12 * 12)},
                                 {248, "JOHN Q ONEIL"}, {368, "12 O'HARA ST."}, {448, "DAYTON"}, {488, "OH45402"},
                                 {500, "00000004"}, {663, "PROPERTY TAX"}}));
  // A business named on its second line only, with a foreign address: its
  // city, province, postal code and country across the city, state and ZIP
  // code fields.
  EXPECT_LINE(l[4], record(750, {{1, "B2014"}, {11, "1521834670"}, {55, "000000002500" + z(12 * 15)},
                                 {247, "1MAPLE CANADA LTD"}, {368, "1 RUE MAIN"}, {448, "OTTAWA ON K1A 0B1 CANADA"},
                                 {500, "00000005"}}));
  EXPECT_LINE(l[5], record(750, {{1, "C00000003"},
                                 {16, amt("126006", 18) + amt("10000", 18) + amt("750", 18) + amt("120000", 18) + z(18 * 12)},
                                 {500, "00000006"}}));
  // The second payer: its SSN, a foreign address (its city, province,
  // postal code and country across the city, state and ZIP code); the
  // payee applied for a TIN.
  EXPECT_LINE(l[6], record(750, {{1, "A2014"}, {12, "222334444"}, {26, "3 1234 "}, {52, "1BETA BANK"}, {133, "0"},
                                 {134, "9 BAY RD"}, {174, "TORONTO ON M5H 2N2 CANADA"}, {500, "00000007"}}));
  EXPECT_LINE(l[7], record(750, {{1, "B2014"}, {55, "000000001000" + z(12 * 15)}, {248, "ANN LEE"}, {368, "4 ELM"},
                                 {448, "ERIE"}, {488, "PA165011234"}, {500, "00000008"}}));
  EXPECT_LINE(l[8], record(750, {{1, "C00000001"}, {16, amt("1000", 18) + z(18 * 15)}, {500, "00000009"}}));
  EXPECT_LINE(l[9], record(750, {{1, "F00000002" + z(21)}, {50, "00000004"}, {500, "00000010"}}));

  // The returns the text carries, for the e-filed mark after the upload;
  // nothing is marked by the build.
  ASSERT_EQ(b.returns.size(), 4);
  EXPECT_EQ(b.returns[0].persId, 1);
  EXPECT_EQ(b.returns[0].idClient, QStringLiteral("10"));
  EXPECT_EQ(b.returns[3].companyId, 2);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [1098] WHERE EFILE = 'Y'")).toInt(), 1);
  // The work rows keep decimal amounts and the run's marks; the twins the
  // record's values, matched to their returns by real keys.
  EXPECT_EQ(column(QStringLiteral("SELECT Amount1 FROM IRS_1098 WHERE CompanyID = 1 ORDER BY Rec_Sequence_Num")),
            (QStringList{"0.50", "1234.56", "25.00"}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRS_1098 WHERE CRLF = 'OO' AND Agency = 'IRS'")).toInt(), 4);
  EXPECT_EQ(column(QStringLiteral("SELECT Total_Payees FROM IRS_F ORDER BY CompanyID")), (QStringList{"00000003", "00000001"}));
  EXPECT_EQ(column(QStringLiteral("SELECT RTRIM(Payee_Name1) || '|' || RTRIM(Payee_City) || '|' || "
                                   "RTRIM(Payee_State || Payee_Zip || Blank2 || Blank3 || Blank5) FROM Efile_IRS_1098 "
                                   "WHERE PersID = 2")),
            (QStringList{"MAPLE CANADA LTD|OTTAWA ON K1A 0B1 CANADA|"}));
}

TEST_F(Fire1098Test, OnePayersChosenReturnsAndPayersWithNothingToSend) {
  // Single-payer mode: only the chosen returns.
  auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {{1, QStringLiteral("2")}, {2, QStringLiteral("1")}}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[2].mid(499, 8), QStringLiteral("00000003"));
  EXPECT_EQ(l[2].mid(10, 10), QStringLiteral("2401227788"));
  EXPECT_EQ(l[3].mid(10, 10), QStringLiteral("1521834670"));
  EXPECT_EQ(l[4].left(9), QStringLiteral("C00000002"));
  EXPECT_EQ(l[5].left(9), QStringLiteral("F00000001"));
  EXPECT_EQ(l[5].mid(49, 8), QStringLiteral("00000002"));
  EXPECT_EQ(l[0].mid(295, 8), QStringLiteral("00000002"));

  // A payer without a return to send gets no block and a notice; with no
  // payer left there is no file.
  testrows::AddPayer(3, {{"Name", "Idle Co"}});
  b = efiletexts::BuildFire({QStringLiteral("1098"), {3, 2}, {}});
  ASSERT_TRUE(b.status.ok());
  EXPECT_EQ(b.notices, (QStringList{"Idle Co has no 1098 to e-file."}));
  EXPECT_EQ(lines(b.text).size(), 5);
  b = efiletexts::BuildFire({QStringLiteral("1098"), {3}, {}});
  EXPECT_EQ(b.status.status, result::Status::Refused);
  EXPECT_EQ(S(b.status.message()), "Idle Co has no 1098 to e-file.");
  EXPECT_TRUE(b.text.isEmpty());
  EXPECT_TRUE(b.returns.isEmpty());

  // A payer whose returns are all void is told so.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1098] SET VOID = 'X' WHERE COMPFEDID = 2"));
  }
  const int voided = scalar(QStringLiteral("SELECT COUNT(*) FROM [1098] WHERE COMPFEDID = 2")).toInt();
  ASSERT_GT(voided, 0);
  b = efiletexts::BuildFire({QStringLiteral("1098"), {2}, {}});
  EXPECT_EQ(b.status.status, result::Status::Refused);
  const QString why = voided == 1 ? QStringLiteral("its 1098 is void")
                                  : QStringLiteral("its %1 1098 returns are void").arg(voided);
  EXPECT_EQ(b.status.message(), QStringLiteral("Beta Bank has no 1098 to e-file: %1.").arg(why));
}

class Fire1098TTest : public FireTest {};

TEST_F(Fire1098TTest, TheFileMatchesTheRecordsMadeByHand) {
  payee(1, 1, QStringLiteral("1098T"), QStringLiteral("Dayton"), QStringLiteral("OH"), QStringLiteral("45402-1234"));
  const struct {
    const char *id, *acct, *tuition, *related, *box3, *grants, *box5, *box7, *halfTime, *graduate, *box6, *method;
  } returns[] = {
      {"1", "s-1", "5000", "", "", "1500.00", "", "12.34", "X", "", "X", ""},
      {"2", "", "", "4000", "1.5", "", "2", "", "", "X", "X", "X"},
  };
  for (const auto &r : returns)
    testrows::AddReturnFor("1098T", 1, 1, r.id, {"000-22-7788", "Eve", "Park", "7 Elm"},
                           {{"R_MNAME", "M"}, {"ACCT_NO", r.acct}, {"TUITION", r.tuition}, {"RELATEDPAY", r.related},
                            {"BOX3", r.box3}, {"Grants", r.grants}, {"BOX5", r.box5}, {"BOX7", r.box7},
                            {"HALFTIME", r.halfTime}, {"GRADUATE", r.graduate}, {"BOX6", r.box6},
                            {"METHOD2006", r.method}, {"EFILE", "N"}});
  const auto b = efiletexts::BuildFire({QStringLiteral("1098T"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 6);
  EXPECT_LINE(l[1], record(750, {{1, "A2014"}, {12, "311234567"}, {26, "8 123457"}, {53, "ACME MORTGAGE"}, {133, "0"},
                                 {134, "12 OAK ST SUITE 4"}, {174, "DAYTON"}, {214, "OH45402"}, {225, "9375550100"},
                                 {500, "00000002"}}));
  // An SSN beginning 000 is written as no TIN.
  EXPECT_LINE(l[2], record(750, {{1, "B2014"}, {21, "S-1"},
                                 {55, amt("500000", 12) + z(24) + amt("150000", 12) + z(24) + amt("1234", 12) + z(12 * 9)},
                                 {248, "EVE M PARK"}, {368, "7 ELM"}, {448, "DAYTON"}, {488, "OH454021234"},
                                 {500, "00000003"}, {547, "1 1 "}}));
  EXPECT_LINE(l[3], record(750, {{1, "B2014"},
                                 {55, z(12) + amt("400000", 12) + amt("150", 12) + z(12) + amt("200", 12) + z(12 * 11)},
                                 {248, "EVE M PARK"}, {368, "7 ELM"}, {448, "DAYTON"}, {488, "OH454021234"},
                                 {500, "00000004"}, {547, " 111"}}));
  EXPECT_LINE(l[4], record(750, {{1, "C00000002"},
                                 {16, amt("500000", 18) + amt("400000", 18) + amt("150", 18) + amt("150000", 18) +
                                          amt("200", 18) + z(18) + amt("1234", 18) + z(18 * 9)},
                                 {500, "00000005"}}));
  EXPECT_LINE(l[5], record(750, {{1, "F00000001" + z(21)}, {50, "00000002"}, {500, "00000006"}}));
}

// Chosen by payer, a payer's corrected returns are left out with a word;
// a payer with nothing else to send is left out, saying why. A corrected
// return is never checked: a TIN no payee record could hold refuses nothing.
TEST_F(Fire1098Test, CorrectedReturnsLeftOutAreNamedInTheNotices) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1098] SET CORRECTED = 'X' WHERE COMPFEDID = 2"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1098] SET R_SSN = '12-34' WHERE COMPFEDID = 1 AND ID_CLIENT = '3'"));
  }
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1, 2}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  EXPECT_EQ(b.payersBuilt, (QList<qint64>{1}));
  EXPECT_EQ(b.notices,
            (QStringList{"Acme Mortgage: its corrected 1098 is not e-filed, as the IRS file carries first filings only; "
                         "print and mail it.",
                         "Beta Bank has no 1098 to e-file: its corrected 1098 is not e-filed, as the IRS file carries "
                         "first filings only; print and mail it."}));
  // Chosen one by one, the returns are those listed as ready: no word.
  const auto one = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {ReturnKey{1, QStringLiteral("2")}}});
  ASSERT_TRUE(one.status.ok()) << S(one.status.message());
  EXPECT_TRUE(one.notices.isEmpty());
}

}  // namespace

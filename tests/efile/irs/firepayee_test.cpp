// How the payee record names and places a payee: individuals and
// businesses, TIN types, domestic and foreign addresses, as a table of
// cases built through the whole run.
#include <gtest/gtest.h>

#include <QVariant>

#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "firetestdata.h"
#include "testrows.h"
#include "work/records.h"

namespace {

class FirePayeeTest : public FireTest {};

TEST_F(FirePayeeTest, PayeesAreNamedAndPlacedAsTheRecordTakesThem) {
  const struct {
    const char *tin, *first, *middle, *last, *name2, *city, *state, *zip, *country, *province, *postal;
    // Positions 7-20 (name control, TIN type, TIN), 247 (foreign mark) and
    // the two name lines.
    const char *tinPart, *foreign, *name1, *name2Line;
  } cases[] = {
      // An individual by SSN; no name control is derived.
      {"401-22-7788", "Ann", "", "Lee", "", "Erie", "pa", "16501-0000", "", "", "", "    2401227788", " ", "ANN LEE", ""},
      // A business by EIN named on its second line only: the name moves up.
      {"52-1834670", "", "", "", "Acme (USA) Inc.", "Erie", "PA", "16501", "", "", "", "    1521834670", " ",
       "ACME USA INC", ""},
      // A business with both lines keeps both.
      {"52-1834670", "Acme", "", "", "c/o Pat O\"Hara", "Erie", "PA", "16501", "", "", "", "    1521834670", " ",
       "ACME", "C O PAT OHARA"},
      // A foreign payee who applied for a TIN.
      {"APPLIED FOR", "Luc", "", "Roy", "", "Ottawa", "", "", "ca", "on", "k1a 0b1", "              ", "1", "LUC ROY",
       ""},
  };
  int persId = 0;
  for (const auto &c : cases) {
    ++persId;
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("DELETE FROM [1098]"));
    }
    payee(1, persId, QStringLiteral("1098"), QString::fromLatin1(c.city), QString::fromLatin1(c.state),
          QString::fromLatin1(c.zip), QString::fromLatin1(c.country), QString::fromLatin1(c.province),
          QString::fromLatin1(c.postal));
    testrows::AddReturnFor("1098", 1, persId, "1", {c.tin, c.first, c.last, "1 Main"},
                           {{"R_MNAME", c.middle}, {"R_NAME2", c.name2}, {"INTEREST", "1"}, {"EFILE", "N"}});
    const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    const QString line = lines(b.text).value(2);
    ASSERT_EQ(line.size(), 750);
    EXPECT_LINE(line.mid(6, 14), QString::fromLatin1(c.tinPart)) << c.tin;
    EXPECT_LINE(line.mid(246, 81), QString::fromLatin1(c.foreign) + QString::fromLatin1(c.name1).leftJustified(40) +
                                       QString::fromLatin1(c.name2Line).leftJustified(40))
        << c.first << c.name2;
    const QString blanks40(40, QLatin1Char(' '));
    if (QString::fromLatin1(c.country).isEmpty()) {
      // Domestic: city, state and ZIP code in their fields, the foreign
      // fields blank.
      EXPECT_LINE(line.mid(327, 171), blanks40 + QStringLiteral("1 MAIN").leftJustified(40) + blanks40 +
                                          QStringLiteral("ERIE").leftJustified(40) + "PA16501    ");
      EXPECT_LINE(line.mid(507, 36), QString(36, QLatin1Char(' ')));
    } else {
      // Foreign: city, province, postal code and country (its code, for a
      // payee without the country's name) one after another across the
      // city, state and ZIP code fields (448-498); the blanks stay blank.
      EXPECT_LINE(line.mid(327, 171), blanks40 + QStringLiteral("1 MAIN").leftJustified(40) + blanks40 +
                                          QStringLiteral("OTTAWA ON K1A 0B1 CA").leftJustified(51));
      EXPECT_LINE(line.mid(507, 36), QString(36, QLatin1Char(' ')));
    }
  }
}

// Each value is read as the row stores it (text, a number, or a text with
// accents) and shaped as the record's rules say: names keep only their
// letters, digits, blanks, hyphens and ampersands, typed texts are trimmed
// with their stored double quotes back to apostrophes, and amounts come in
// any of the forms a return holds.
TEST_F(FirePayeeTest, StoredValuesAreShapedAsTheRecordsRulesSayHoweverTheyAreStored) {
  const struct {
    const char *first, *middle, *last, *street, *account, *city;
    QVariant interest;
    const char *name1, *address, *accountField, *cityField, *amount;
  } cases[] = {
      // Blanks around and inside, lower case, an apostrophe and a hyphen;
      // a thousands separator and one decimal.
      {"  ann ", "", "o'neil-smith", "  5 elm rd ", "a-1 \"x\"", "erie", QStringLiteral("1,234.5"), "ANN ONEIL-SMITH",
       "5 ELM RD", "A-1 'X'", "ERIE", "000000123450"},
      // Punctuation a name line leaves out; a stored double quote in a
      // street; a dollar sign and blanks around the amount.
      {"Jo\"Ann", "Q.", "St. John, Jr.", "1 O\"Hara Way", "", "Erie", QStringLiteral(" $12 "), "JOANN Q ST JOHN JR",
       "1 O'HARA WAY", "", "ERIE", "000000001200"},
      // Accents taken off, an amount stored as a whole number.
      {"Jos\u00e9", "", "N\u00fa\u00f1ez", "5 Rue \u00c9mile", "\u00e9-9", "Montr\u00e9al", 42, "JOSE NUNEZ",
       "5 RUE EMILE", "E-9", "MONTREAL", "000000004200"},
      // An amount stored as a decimal number; a tab a name line leaves out.
      {"Al\t", "", "Doe", "1 Main", "7", "Erie", 3.5, "AL DOE", "1 MAIN", "7", "ERIE", "000000000350"},
  };
  int persId = 0;
  for (const auto &c : cases) {
    ++persId;
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("DELETE FROM [1098]"));
    }
    payee(1, persId, QStringLiteral("1098"), QString::fromUtf8(c.city), QStringLiteral("PA"), QStringLiteral("16501"));
    testrows::AddReturnFor("1098", 1, persId, "1", {"401-22-7788", c.first, c.last, c.street},
                           {{"R_MNAME", c.middle}, {"ACCT_NO", c.account}, {"EFILE", "N"}});
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE [1098] SET INTEREST = ?"), {c.interest});
    }
    const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    const QString line = lines(b.text).value(2);
    ASSERT_EQ(line.size(), 750);
    EXPECT_LINE(line.mid(20, 20), QString::fromUtf8(c.accountField).leftJustified(20)) << c.account;
    EXPECT_LINE(line.mid(54, 12), QString::fromLatin1(c.amount)) << S(c.interest.toString());
    EXPECT_LINE(line.mid(247, 40), QString::fromUtf8(c.name1).leftJustified(40)) << c.first << c.last;
    EXPECT_LINE(line.mid(367, 40), QString::fromUtf8(c.address).leftJustified(40)) << c.street;
    EXPECT_LINE(line.mid(447, 40), QString::fromUtf8(c.cityField).leftJustified(40)) << c.city;
  }
}

// The payee records of a payer follow its payees' TINs (none first), then
// the return numbers as texts, then the order the returns were read in.
TEST_F(FirePayeeTest, PayeesAreInTheOrderOfTheirTinsThenOfTheirReturnNumbers) {
  const struct {
    int persId;
    const char *idClient, *tin;
  } stored[] = {
      {1, "2", "300-00-0001"}, {2, "1", "200-00-0009"}, {1, "10", "300-00-0001"},
      {3, "1", "APPLIED FOR"}, {1, "1", "300-00-0001"}, {4, "1", "99-0000001"},
  };
  for (const int persId : {1, 2, 3, 4})
    payee(1, persId, QStringLiteral("1098"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"));
  for (const auto &r : stored)
    testrows::AddReturnFor("1098", 1, r.persId, r.idClient, {r.tin, "Al", "Doe", "1 Main"},
                           {{"INTEREST", "1"}, {"EFILE", "N"}});
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  QStringList order;
  for (const auto &r : b.returns) order << QStringLiteral("%1/%2").arg(r.persId).arg(r.idClient);
  EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("3/1 2/1 1/1 1/10 1/2 4/1"));
}

}  // namespace

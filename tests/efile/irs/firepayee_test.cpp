// How the payee record names and places a payee: individuals and
// businesses, TIN types, domestic and foreign addresses, as a table of
// cases built through the whole run.
#include <gtest/gtest.h>

#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "firetestdata.h"
#include "testrows.h"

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
       "ACME", "CO PAT OHARA"},
      // A foreign payee who applied for a TIN.
      {"APPLIED FOR", "Luc", "", "Roy", "", "Ottawa", "", "", "ca", "on", "k1a 0b1", "              ", "1", "LUC ROY",
       ""},
  };
  int persId = 0;
  for (const auto &c : cases) {
    ++persId;
    exec(QStringLiteral("DELETE FROM [1098]"));
    payee(1, persId, QStringLiteral("1098"), QString::fromLatin1(c.city), QString::fromLatin1(c.state),
          QString::fromLatin1(c.zip), QString::fromLatin1(c.country), QString::fromLatin1(c.province),
          QString::fromLatin1(c.postal));
    testrows::AddReturnFor("1098", 1, persId, "1", {c.tin, c.first, c.last, "1 Main"},
                           {{"R_MNAME", c.middle}, {"R_NAME2", c.name2}, {"INTEREST", "1"}, {"EFILE", "N"}});
    const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message);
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
  ASSERT_TRUE(b.status.ok()) << S(b.status.message);
  QStringList order;
  for (const auto &r : b.returns) order << QStringLiteral("%1/%2").arg(r.persId).arg(r.idClient);
  EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("3/1 2/1 1/1 1/10 1/2 4/1"));
}

}  // namespace

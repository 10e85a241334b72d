// The country list and the IRS state codes.
#include <gtest/gtest.h>

#include "efile/referencerows.h"
#include "efile/tablesetup.h"
#include "efilefixture.h"

namespace {

// Runs the fills of the country list and the state table against a test database and reads the
// rows back with plain SQL. The country tests share one check of the finished list, so a fresh
// fill and a replaced older list are held to the same rows. The two tables keep opposite rules: a
// current country list is left alone with a user's edits in it, while the state table is written
// anew at each setup.
class ReferenceRowsTest : public EfileTest {
 protected:
  static void expectTheFullCountryList() {
    EXPECT_EQ(count(QStringLiteral("SSA_Country")), 240);
    // The numbers are text padded to three digits, so ordering them as text is also numeric order:
    // 001 comes first and 240 last.
    const QStringList ids = column(QStringLiteral("SELECT IDNumber FROM SSA_Country ORDER BY IDNumber"));
    // Stops here on a wrong size, since first() and last() need a list that is not empty; it
    // leaves this helper alone, and the calling test runs on.
    ASSERT_EQ(ids.size(), 240);
    EXPECT_EQ(ids.first(), "001");
    EXPECT_EQ(ids.last(), "240");
    // The name is stored with a double quote where its apostrophe would stand.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CountryName FROM SSA_Country WHERE IDNumber = '053'")),
              QStringLiteral("COTE D\"IVOIRE"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CountryCode FROM SSA_Country WHERE IDNumber = '053'")), "CI");
    // List order, as the payer and payee screens show it.
    EXPECT_EQ(column(QStringLiteral("SELECT CountryName FROM SSA_Country WHERE IDNumber IN ('198', '199', '227', "
                                    "'228') ORDER BY IDNumber")),
              (QStringList{"SOUTH SUDAN", "SOUTH GEORGIA AND SOUTH S.S.", "UNITED KINGDOM", "U.S. MINOR ISLANDS"}));
    EXPECT_EQ(column(QStringLiteral("SELECT CountryCode FROM SSA_Country WHERE IDNumber IN ('062', '227', '235') "
                                    "ORDER BY IDNumber")),
              (QStringList{"TP", "GB", "VI"}));
    // COUNT(DISTINCT) passes over nulls, so 240 here means that each row has a code and no two
    // rows share one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT CountryCode) FROM SSA_Country")), 240);
  }
};

TEST_F(ReferenceRowsTest, AFreshDatabaseGetsTheCountryListOnce) {
  ASSERT_TRUE(efile::CountryListNeedsReplacing());
  ASSERT_TRUE(efile::FillSSACountry());
  expectTheFullCountryList();
  // Later activations find the list and leave it, a user's change included.
  exec(QStringLiteral("UPDATE SSA_Country SET CountryName = 'CANADA (ON)' WHERE CountryCode = 'CA'"));
  EXPECT_FALSE(efile::CountryListNeedsReplacing());
  // Success also covers having nothing to do: the fill returns true and the edited name stays.
  ASSERT_TRUE(efile::FillSSACountry());
  EXPECT_EQ(scalar(QStringLiteral("SELECT CountryName FROM SSA_Country WHERE CountryCode = 'CA'")), "CANADA (ON)");
}

TEST_F(ReferenceRowsTest, TheOlderListIsReplaced) {
  // These rows use numbers 001 and 002, which the new list uses too, so the old rows have to go
  // before or while the new ones are written.
  exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES "
                      "('Akrotiri Sovereign Base Area', 'AX', '001'), ('Zaire', 'ZR', '002')"));
  ASSERT_TRUE(efile::FillSSACountry());
  expectTheFullCountryList();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SSA_Country WHERE CountryCode IN ('AX', 'ZR')")), 0);
}

// A file of an earlier release has the list without its index of codes:
// an activation gives it the index, with the list as it was, or while it
// replaces it.
TEST_F(ReferenceRowsTest, AListWithoutItsIndexOfCodesGetsIt) {
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "the list in place" : "no list yet");
    // The first pass leaves 240 rows behind; without this the second pass would not start from an
    // empty table.
    exec(QStringLiteral("DELETE FROM SSA_Country"));
    if (listed) {
      ASSERT_TRUE(efile::FillSSACountry());
    }
    exec(QStringLiteral("DROP INDEX IF EXISTS SSA_Country_Code"));
    ASSERT_TRUE(efile::FillSSACountry());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                    "'SSA_Country_Code'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SSA_Country")), 240);
  }
}

TEST_F(ReferenceRowsTest, TheStateTableHoldsTheProgramsThirtyThreeStates) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  EXPECT_EQ(count(QStringLiteral("IRS_Postal")), 33);
  EXPECT_EQ(scalar(QStringLiteral("SELECT StateCode FROM IRS_Postal WHERE State = 'CO'")), "07");
  EXPECT_EQ(scalar(QStringLiteral("SELECT StateCode FROM IRS_Postal WHERE State = 'CT'")), "08");
  EXPECT_EQ(scalar(QStringLiteral("SELECT StateCode FROM IRS_Postal WHERE State = 'WI'")), "55");
  // A state outside the table gives null, not an empty or zero code.
  EXPECT_TRUE(scalar(QStringLiteral("SELECT StateCode FROM IRS_Postal WHERE State = 'TX'")).isNull());
  EXPECT_TRUE(scalar(QStringLiteral("SELECT StateCode FROM IRS_Postal WHERE State = 'AK'")).isNull());
  // Whatever was changed in it, the next opening writes the same rows.
  exec(QStringLiteral("UPDATE IRS_Postal SET StateCode = '99' WHERE State = 'CO'"));
  // This makes 34 rows, so the count of 33 below shows that setup removes foreign rows as well as
  // restoring changed ones.
  exec(QStringLiteral("INSERT INTO IRS_Postal (Name, State, StateCode) VALUES ('Texas', 'TX', '48')"));
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  EXPECT_EQ(count(QStringLiteral("IRS_Postal")), 33);
  EXPECT_EQ(scalar(QStringLiteral("SELECT StateCode FROM IRS_Postal WHERE State = 'CO'")), "07");
}

}  // namespace

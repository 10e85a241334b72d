// A file whose recipients' TINs older roads stored with the digits alone
// or with blanks for the hyphens opens with every such TIN written as the
// screens write it, in his record and in his returns' copies.
#include <gtest/gtest.h>

#include "data/dbobj.h"
#include "data/tinupkeep.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "programfolder_fixture.h"

namespace {

// The return tables' TIN copies are the form table's, as the test
// programs hand them to the upkeep (tests/support/writecheck.cpp).
class TinUpkeepTest : public ProgramFolderTest {
 protected:
  // The rows of one column, one a line.
  static std::string Column(const QString &sql) {
    QStringList out;
    for (auto c = db().GetDBHandle()->query(sql::Hold::Compared, sql); !c->eof(); c->moveNext())
      out << c->value(0).toString();
    return out.join(QLatin1Char('\n')).toStdString();
  }
  static std::string Lines(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }
};

TEST(TinAsScreensWriteIt, GivesTheScreensFormOrNothing) {
  const struct {
    const char *stored;
    qint64 flag;
    const char *written;
  } cases[] = {
      {"400333003", -1, "400-33-3003"}, {"477000001", 0, "47-7000001"}, {"400333003", 1, ""},
      {"400 33 3004", 0, "400-33-3004"}, {"47 7000002", -1, "47-7000002"}, {"400-33-3005", -1, ""},
      {"47-7000003", 0, ""},            {"APPLIED FOR", 0, ""},         {"4003330", -1, ""},
      {"400 33 300", -1, ""},           {"12 34 5678", -1, ""},         {"", -1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Globals::TinAsScreensWriteIt(QString::fromLatin1(c.stored), c.flag), QString::fromLatin1(c.written))
        << c.stored << " flag " << c.flag;
}

// Each recipient held in another form takes the screens' form and the flag
// it gives; his returns' copies in any form of it follow, those of his
// payer's other recipients and of another payer's do not; two of a payer
// that end with one TIN stay two; the pool's blanks forms are mended.
TEST_F(TinUpkeepTest, AnOlderFilesTinsOpenInTheScreensFormInHisRecordAndHisReturns) {
  reopenAfter({
      "INSERT INTO COMPANY (CompanyID, Comp_ID, Name) VALUES (1, '12-3456781', 'Acme'), (2, '12-3456782', 'Beta')",
      "INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, LNAME) VALUES "
      "(1, 1, '400333003', -1, 'Digits'), (1, 2, '477000001', 0, 'Ein'), (1, 3, '400 33 3004', 0, 'Blanks'), "
      "(1, 4, '47 7000002', -1, 'EinBlanks'), (1, 5, '400-33-3003', -1, 'Twin'), (1, 6, 'APPLIED FOR', 0, 'Applied'), "
      "(1, 7, '400333006', 1, 'Unknown'), (2, 1, '400333003', -1, 'OtherPayer')",
      "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN) VALUES "
      "(1, 1, '1', '400333003'), (1, 1, '2', '400 33 3003'), (1, 5, '1', '400333003'), (1, 3, '1', '400 33 3004'), "
      "(1, 7, '1', '400333006')",
      "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN) VALUES (1, 2, '1', '477000001'), (2, 1, '1', '400333003')",
      "INSERT INTO Recipient (TempID, SSN) VALUES (1, '400 33 3007'), (2, '400333008')",
  });
  ASSERT_TRUE(db().IsOpen());
  EXPECT_EQ(Column("SELECT CompanyID || '|' || PersID || '|' || SSN || '|' || CHKSSN FROM PERSON "
                   "ORDER BY CompanyID, PersID"),
            Lines({"1|1|400-33-3003|-1", "1|2|47-7000001|0", "1|3|400-33-3004|-1", "1|4|47-7000002|0",
                         "1|5|400-33-3003|-1", "1|6|APPLIED FOR|0", "1|7|400333006|1", "2|1|400-33-3003|-1"}));
  EXPECT_EQ(Column("SELECT PERSID || '|' || ID_CLIENT || '|' || R_SSN FROM [1099MISC] ORDER BY PERSID, ID_CLIENT"),
            Lines({"1|1|400-33-3003", "1|2|400-33-3003", "3|1|400-33-3004", "5|1|400333003",
                         "7|1|400333006"}))
      << "the returns of another recipient of the payer are not his";
  EXPECT_EQ(Column("SELECT COMPFEDID || '|' || EE_SSN FROM W2 ORDER BY COMPFEDID"),
            Lines({"1|47-7000001", "2|400-33-3003"}));
  EXPECT_EQ(Column("SELECT SSN FROM Recipient ORDER BY TempID"), Lines({"400-33-3007", "400333008"}));

  // Opened again, nothing is left to change.
  reopenAfter({});
  EXPECT_EQ(Column("SELECT COUNT(*) FROM PERSON WHERE SSN GLOB '*[0-9] [0-9]*' OR SSN GLOB "
                   "'[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'"),
            "1");
}

// A file without the index of the TINs (an older release's, opened where the
// program's schema is not at hand to make it) is read whole, and mended alike.
TEST_F(TinUpkeepTest, AFileWithoutItsTinIndexIsMendedAlike) {
  reopenAfter({"DROP INDEX PERSON_SSN", "DROP INDEX Recipient_SSN",
               "INSERT INTO COMPANY (CompanyID, Comp_ID, Name) VALUES (1, '12-3456781', 'Acme')",
               "INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, LNAME) VALUES (1, 1, '400333003', -1, 'Digits'), "
               "(1, 2, '47 7000002', 0, 'Blanks')",
               "INSERT INTO Recipient (TempID, SSN) VALUES (1, '400 33 3007')"});
  ASSERT_TRUE(db().IsOpen());
  EXPECT_EQ(Column("SELECT SSN FROM PERSON ORDER BY PersID"), Lines({"400-33-3003", "47-7000002"}));
  EXPECT_EQ(Column("SELECT SSN FROM Recipient"), "400-33-3007");
}

}  // namespace

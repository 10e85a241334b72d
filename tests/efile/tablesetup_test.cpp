// The set-up of the e-file tables at each opening of the e-file screen, the
// default submitter and transmitter rows, the account table and the start-up
// fill of the e-file log.
#include <gtest/gtest.h>

#include <QMap>

#include "data/statements.h"
#include "data/appinfo.h"
#include "efile/defaultrows.h"
#include "efile/efilelog.h"
#include "efile/recordlayout.h"
#include "efile/servicesettings.h"
#include "efile/tablecreators.h"
#include "efile/tablesetup.h"
#include "efilefixture.h"
#include "fieldposition.h"
#include "platform/settings.h"
#include "platform/sqlcursor.h"
#include "testrows.h"

namespace {

class TableSetUpTest : public EfileTest {
 protected:
  // The record line of the one row of a table, its fields joined in order.
  static QString recordLine(const QString &table) {
    // The pair is used without a check, so the table must be one that FindPair knows.
    const efile::RecordPair *p = efile::FindPair(table);
    QStringList names;
    for (const auto &f : p->recordFields()) names << f.name;
    // In SQLite a NULL joined with || makes the whole result NULL, so one field without a value
    // empties the line and fails the length checks of the callers.
    return scalar(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(" || ")), table)).toString();
  }
};

TEST_F(TableSetUpTest, AnOpeningMakesTheRecordTablesAndKeepsTheLastingOnes) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  for (const auto &pair : efile::RecordPairs()) {
    // Cutting four characters takes off the prefix: "IRS_1098" becomes "1098", the name
    // PayeeTables is asked for. Pairs that belong to a payee form are not made at the opening;
    // they wait for CreatePayeeTables.
    const bool payee = !efile::PayeeTables(pair.work.mid(4)).isEmpty();
    EXPECT_EQ(hasTable(pair.work), !payee) << pair.work.toStdString();
    EXPECT_EQ(hasTable(pair.twin), !payee) << pair.twin.toStdString();
  }
  EXPECT_EQ(count(QStringLiteral("SSA_RA")), 1);
  EXPECT_EQ(count(QStringLiteral("IRS_T")), 1);

  // Rows left by an earlier run, a log with a filed payer, a form's pair.
  exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Filed) VALUES (5, 'Acme', 'W2', -1)"));
  // These two rows part ways at the next opening: the one in SSA_RW is cleared, the one in SSA_RO
  // stays.
  exec(QStringLiteral("INSERT INTO SSA_RW (CompanyID, PersID) VALUES (5, 1)"));
  exec(QStringLiteral("INSERT INTO SSA_RO (CompanyID, PersID) VALUES (5, 1)"));
  ASSERT_TRUE(efile::CreatePayeeTables(QStringLiteral("1099MISC")));
  ASSERT_TRUE(efile::CreatePayeeTables(QStringLiteral("1098")));
  EXPECT_TRUE(efile::CreatePayeeTables(QStringLiteral("1098"))) << "an existing pair is kept, not made again";
  // This row must outlive the next opening together with its table, whereas the 1099MISC pair,
  // made the same way but left empty, is dropped.
  exec(QStringLiteral("INSERT INTO IRS_1098 (PersID, CompanyID) VALUES (1, 5)"));
  ASSERT_TRUE(hasTable(QStringLiteral("IRS_1099MISC")));

  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  EXPECT_EQ(scalar(QStringLiteral("SELECT Filed FROM EfileLog WHERE CompanyID = 5")), -1);
  EXPECT_EQ(count(QStringLiteral("SSA_RW")), 0);
  EXPECT_EQ(count(QStringLiteral("SSA_RO")), 1);
  EXPECT_FALSE(hasTable(QStringLiteral("IRS_1099MISC")));
  EXPECT_FALSE(hasTable(QStringLiteral("Efile_IRS_1099MISC")));
  EXPECT_EQ(count(QStringLiteral("IRS_1098")), 1);
  // Still one row each: a further opening does not add a second default row beside the first.
  EXPECT_EQ(count(QStringLiteral("SSA_RA")), 1);
  EXPECT_EQ(count(QStringLiteral("IRS_T")), 1);
}

// A record table the file holds otherwise than the program makes it (its
// width checks gone, a trigger of its own on it, a view under its name) is
// made again at the opening, so none of it sees the rows the set-up and the
// runs write there; one in the program's very definition keeps its rows.
TEST_F(TableSetUpTest, ARecordTableOfTheFilesOwnDefinitionIsMadeAgain) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  ASSERT_TRUE(efile::CreatePayeeTables(QStringLiteral("1098")));
  // The choice covers the ways a table comes about: IRS_T and SSA_RA get a default row at the
  // opening, SSA_RO keeps its rows, Efile_IRS_A bears the other prefix, and IRS_1098 is made by
  // CreatePayeeTables.
  const QStringList tables{QStringLiteral("IRS_T"), QStringLiteral("Efile_IRS_A"), QStringLiteral("SSA_RA"),
                           QStringLiteral("SSA_RO"), QStringLiteral("IRS_1098")};
  const auto objectsOn = [](const QString &table) {
    // Automatic indexes have no SQL text in sqlite_master; without IFNULL their NULL would swallow
    // the type and name as well. Asking by tbl_name finds the triggers and indexes on a table,
    // asking by name finds a view that took its place.
    return column(QStringLiteral("SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM sqlite_master WHERE "
                                 "tbl_name = ? COLLATE NOCASE OR name = ? COLLATE NOCASE ORDER BY name"),
                  {table, table});
  };
  QMap<QString, QStringList> made;
  // Taken before anything is planted, as the measure for each later comparison.
  for (const QString &t : tables) made.insert(t, objectsOn(t));
  exec(QStringLiteral("INSERT INTO SSA_RO (CompanyID, PersID) VALUES (5, 1)"));
  exec(QStringLiteral("CREATE TABLE vt_fired (x)"));
  // CREATE TABLE AS SELECT copies column names and rows but no CHECK constraints, so the first
  // plant looks alike and differs only in its definition. The third leaves a view, which DROP
  // TABLE does not remove.
  const QStringList plants[] = {
      {QStringLiteral("CREATE TABLE vt_copy AS SELECT * FROM %1"), QStringLiteral("DROP TABLE %1"),
       QStringLiteral("ALTER TABLE vt_copy RENAME TO %1")},
      {QStringLiteral("CREATE TRIGGER \"vt_planted_%1\" AFTER INSERT ON %1 BEGIN INSERT INTO vt_fired VALUES (1); END")},
      {QStringLiteral("DROP TABLE %1"), QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS CompanyID")},
  };
  for (const QStringList &plant : plants) {
    SCOPED_TRACE(plant.last().toStdString());
    // Each table goes through the whole plant before the next one starts, since the rename at its
    // end frees the name vt_copy for the following table. The call to arg fills both places of %1
    // in the trigger's text.
    for (const QString &t : tables)
      for (const QString &statement : plant) exec(statement.arg(t));
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    // The opening does not make payee pairs, so IRS_1098 needs this call before it can be
    // compared.
    ASSERT_TRUE(efile::CreatePayeeTables(QStringLiteral("1098")));
    for (const QString &t : tables) EXPECT_EQ(objectsOn(t), made.value(t)) << t.toStdString();
    // The opening writes the default rows of IRS_T and SSA_RA. Had it done so before removing the
    // planted triggers, each insert would have left a row here.
    EXPECT_EQ(count(QStringLiteral("vt_fired")), 0);
    EXPECT_EQ(count(QStringLiteral("SSA_RA")), 1);
    EXPECT_EQ(count(QStringLiteral("IRS_T")), 1);
  }
  // Kept where it was the program's, with its row; made again empty where
  // it was not.
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  // The last plant dropped SSA_RO with its rows, so the table starts empty here and the count of 1
  // below is this very row, kept through an opening that found the definition in order.
  exec(QStringLiteral("INSERT INTO SSA_RO (CompanyID, PersID) VALUES (5, 1)"));
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  EXPECT_EQ(count(QStringLiteral("SSA_RO")), 1);
}

TEST_F(TableSetUpTest, TheSubmitterRowCarriesTheServiceAtFullWidth) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  const QString sp = QStringLiteral(" ");
  // leftJustified does not cut a longer text, so a value too wide for its field shows up in the
  // length check below.
  auto pad = [](const char *text, int width) { return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' ')); };
  // Built field by field in record order, blanks included, so each width counts. The first 37
  // characters end with "98", the company name starts at 38, the first "Pat Doe" at 217, the
  // telephone at 423, the e-mail at 446, and the "S" stands at 500 before the last 12 blanks.
  const QString expected = QStringLiteral("RA") + "012345678" + "12345678" + sp.repeated(4) + sp.repeated(5) + sp +
                           sp.repeated(6) + "98" + pad("Sample Filing Service", 57) + sp.repeated(22) +
                           pad("100 Main St", 22) + pad("Springfield", 22) + "IL" + "62701" + sp.repeated(4) +
                           sp.repeated(5) + sp.repeated(23) + sp.repeated(15) + sp.repeated(2) + pad("Pat Doe", 57) +
                           sp.repeated(22) + pad("100 Main St", 22) + pad("Springfield", 22) + "IL" + "62701" +
                           sp.repeated(4) + sp.repeated(5) + sp.repeated(23) + sp.repeated(15) + sp.repeated(2) +
                           pad("Pat Doe", 27) + pad("2175550100", 15) + sp.repeated(5) + sp.repeated(3) +
                           pad("efile@example.com", 40) + sp.repeated(3) + sp.repeated(10) + sp + "S" +
                           sp.repeated(12);
  // Checks the expectation itself first: a miscounted run of blanks stops here instead of looking
  // like a wrong record.
  ASSERT_EQ(expected.size(), 512);
  EXPECT_EQ(recordLine(QStringLiteral("SSA_RA")), expected);
  // The year is a column of the table but no part of the 512 characters compared above.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Tax_Year FROM SSA_RA")), "2014");
}

TEST_F(TableSetUpTest, TheTransmitterRowCarriesTheServiceAtFullWidth) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  const QString line = recordLine(QStringLiteral("IRS_T"));
  ASSERT_EQ(line.size(), 750);
  const efile::RecordPair *t = efile::FindPair(QStringLiteral("IRS_T"));
  // Field positions count from 1 and mid counts from 0, hence the step back by one.
  auto at = [&](const char *field, int width) { return line.mid(FieldPosition(*t, QString::fromLatin1(field)) - 1, width); };
  EXPECT_EQ(line.left(5), "T2014");
  EXPECT_EQ(at("Trans_TIN", 9), "012345678");
  EXPECT_EQ(at("TCC", 5), "5AB12");
  EXPECT_EQ(at("Comp_Name1", 40), QStringLiteral("Sample Filing Service").leftJustified(40));
  // This record takes the nine digits in one field; the RA row of the same service shows 62701
  // with the extension left blank.
  EXPECT_EQ(at("Comp_Zip", 9), "627011234");
  EXPECT_EQ(at("Payee_Count", 8), "00000001");
  EXPECT_EQ(at("Rec_Sequence_Num", 8), "00000001");
  EXPECT_EQ(at("Vendor_Indicator", 1), "I");
  EXPECT_EQ(at("Vendor_Name", 40), QString(40, QLatin1Char(' ')));
  // The field is filled with two blanks, not with a line end, so the row stays plain text of fixed
  // width.
  EXPECT_EQ(at("CRLF", 2), "  ");
}

TEST_F(TableSetUpTest, ChangedSettingsReachTheDefaultRowsAtTheNextOpening) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  efile::SetServiceSetting(efile::ServiceValue::EIN, QStringLiteral("987654321"));
  efile::SetServiceSetting(efile::ServiceValue::Street, QStringLiteral("9 Elm Rd"));
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  EXPECT_EQ(count(QStringLiteral("SSA_RA")), 1);
  // The same street is padded to 22 characters in the RA record and to 40 in the T record.
  // Comparing at full width also shows that nothing of the earlier, longer address is left behind.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Submitter_EIN || Comp_Delivery_Addr FROM SSA_RA")),
            QStringLiteral("987654321") + QStringLiteral("9 Elm Rd").leftJustified(22));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Trans_TIN || Comp_Address FROM IRS_T")),
            QStringLiteral("987654321") + QStringLiteral("9 Elm Rd").leftJustified(40));
}

TEST_F(TableSetUpTest, ASettingTooLongForItsFieldIsRefusedAndChangesNothing) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  exec(QStringLiteral("INSERT INTO SSA_RO (CompanyID, PersID) VALUES (5, 1)"));
  // One character over the 22 of the RA record. The T record has room for 40, so the narrower
  // field sets the limit for the setting.
  efile::SetServiceSetting(efile::ServiceValue::Street, QString(23, QLatin1Char('X')));
  const auto r = efile::SetUpEfileTables();
  EXPECT_EQ(r.status, result::Status::Refused);
  EXPECT_EQ(r.message, QStringLiteral("The e-file service's street address is longer than the 22 characters of the RA "
                                      "record. Set EfileServiceStreet in the section [Efile] of %1.")
                           .arg(platform::settingsFilePath(appinfo::kAppTitle)));
  // The earlier address is still there, so a refused opening leaves the default rows as they were.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Comp_Delivery_Addr FROM SSA_RA")), QStringLiteral("100 Main St").leftJustified(22));
  EXPECT_EQ(count(QStringLiteral("SSA_RO")), 1);
}

// The service's telephone goes into the records as its digits; a state
// too long for the records is refused at the opening by its shape, the
// refusal naming the setting and the settings file, and nothing changes (a
// telephone or e-mail not of its shape is refused by the builds).
TEST_F(TableSetUpTest, TheServicesTelephoneAndStateAreTakenAsTheRecordsTakeThem) {
  efile::SetServiceSetting(efile::ServiceValue::Phone, QStringLiteral("(541) 555-0123"));
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  // Brackets, blank and dash are dropped before the padding: "(541) 555-0123" is written as ten
  // digits and five blanks.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Contact_Phone FROM SSA_RA")), QStringLiteral("5415550123").leftJustified(15));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Comp_Contact_Phone FROM IRS_T")), QStringLiteral("5415550123").leftJustified(15));

  efile::SetServiceSetting(efile::ServiceValue::State, QStringLiteral("Oregon"));
  const auto r = efile::SetUpEfileTables();
  EXPECT_EQ(r.status, result::Status::Refused);
  EXPECT_EQ(r.message, QStringLiteral("The e-file service's state holds \"Oregon\", which is no US state's two-letter "
                                      "code. Set EfileServiceState in the section [Efile] of %1.")
                           .arg(platform::settingsFilePath(appinfo::kAppTitle)));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Comp_State FROM IRS_T")), "IL") << "nothing changed";
}

// A default row the file refuses to take fails the opening in words that
// name the record, and changes nothing; never a failure without a word.
TEST_F(TableSetUpTest, ADefaultRowTheFileRefusesFailsTheOpeningInWords) {
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  for (const char *table : {"IRS_T", "SSA_RA"}) {
    SCOPED_TRACE(table);
    // A TEMP trigger lives in the connection's own schema, not in the file's. One in the file
    // would have the table made again at the opening, as the planted triggers above are, and the
    // insert would then go through.
    exec(QStringLiteral("CREATE TEMP TRIGGER NoDefaultRow BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(QLatin1String(table)));
    const auto r = efile::SetUpEfileTables();
    // Dropped before the checks, so that a failed expectation cannot leave it in place and the
    // next turn can use the name again.
    exec(QStringLiteral("DROP TRIGGER NoDefaultRow"));
    EXPECT_FALSE(r.ok());
    // Only the start is compared, since the reason may follow it. The record is named without its
    // prefix: "T" for IRS_T, "RA" for SSA_RA.
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("The e-file tables could not be set up: the %1 record could not be "
                                                    "written")
                                         .arg(QLatin1String(table).mid(4))))
        << r.message.toStdString();
    // The default row from the first opening is still there, so a replacement that fails does not
    // cost the old row.
    EXPECT_EQ(count(QLatin1String(table)), 1);
  }
}

TEST_F(TableSetUpTest, TheAccountTableIsMadeOnceAndKeepsNoPasswordInTheClear) {
  exec(QStringLiteral("DROP TABLE IF EXISTS EfileAccount"));
  ASSERT_TRUE(efile::CreateEfileAccount());
  exec(QStringLiteral("INSERT INTO EfileAccount (Efile_EMAIL) VALUES ('a@example.com')"));
  // False means the table was there already; the row put in above is still read below, so the
  // second call did not make it again.
  EXPECT_FALSE(efile::CreateEfileAccount());
  // The insert named the e-mail alone, so this 0 is the column's default, while UserID has none
  // and stays NULL.
  EXPECT_EQ(scalar(QStringLiteral("SELECT AccountCreated FROM EfileAccount")), "0");
  EXPECT_TRUE(scalar(QStringLiteral("SELECT UserID FROM EfileAccount")).isNull());
  // Three letters are too long for the state column, and the table itself refuses them, whoever
  // writes.
  EXPECT_THROW(exec(QStringLiteral("UPDATE EfileAccount SET Efile_STATE = 'ILL'")), sql::Error);
  const auto columns = db().Connection().columns(QStringLiteral("EfileAccount"));
  EXPECT_EQ(columns.size(), 16);
  EXPECT_EQ(columns[12].type, sql::ColumnType::Memo);
}

TEST_F(TableSetUpTest, TheLogCreatorMatchesTheShippedLog) {
  // Read before the table is dropped; afterwards there would be nothing to compare with.
  const auto shipped = db().Connection().columns(QStringLiteral("EfileLog"));
  exec(QStringLiteral("DROP TABLE EfileLog"));
  ASSERT_TRUE(efile::CreateEfileLog());
  const auto made = db().Connection().columns(QStringLiteral("EfileLog"));
  // The loop indexes both lists by the size of one, so unequal sizes have to end the test here.
  ASSERT_EQ(made.size(), shipped.size());
  for (int i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].name, shipped[i].name);
    EXPECT_EQ(made[i].type, shipped[i].type);
    EXPECT_EQ(made[i].size, shipped[i].size);
  }
  // Unlike CreateEfileAccount, which returns false for a table that exists, this creator throws.
  EXPECT_THROW(efile::CreateEfileLog(), sql::Error);
  exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, TaxForm) VALUES (1, 'W2')"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Filed FROM EfileLog")), 0);
}

TEST_F(TableSetUpTest, TheStartUpFillMakesOneRowPerPayerAndType) {
  // Payer 2 is added before payer 1, yet the rows come out with 1 first, so the fill sorts and
  // does not follow the order of entry. Payer 1 has both a "P" and an "E" transmittal and still
  // gets one row.
  testrows::AddTransmittal("W3", 2, "P", {{"E_NAME", "Beta"}});
  testrows::AddTransmittal("W3", 1, "P", {{"E_NAME", "Alpha\"s"}});
  testrows::AddTransmittal("W3", 1, "E", {{"E_NAME", "Alpha\"s"}});
  // For a 1096 the form in the log comes from the checked box: payer 3 has 1099INT twice and
  // 1099MISC once and gets two rows. Payer 4 with 1098E gets none.
  testrows::AddTransmittal("1096", 3, "P", {{"P_NAME", "Gamma"}, {"1099INT", "X"}});
  testrows::AddTransmittal("1096", 3, "E", {{"P_NAME", "Gamma"}, {"1099INT", "X"}});
  testrows::AddTransmittal("1096", 3, "P", {{"P_NAME", "Gamma"}, {"1099MISC", "X"}});
  testrows::AddTransmittal("1096", 4, "P", {{"P_NAME", "Delta"}, {"1098E", "X"}});
  ASSERT_TRUE(efile::RefreshEfileLog());
  // Ordering by rowid shows the order in which the fill wrote the rows. Filed starts at 0, and the
  // double quote in the name is kept as stored.
  EXPECT_EQ(column(QStringLiteral("SELECT CompanyID || ':' || PayerName || ':' || TaxForm || ':' || Agency || ':' || "
                                  "Pay_Year || ':' || FileIndicator || ':' || Filed FROM EfileLog ORDER BY rowid")),
            (QStringList{"1:Alpha\"s:W2:SSA:2014:OO:0", "2:Beta:W2:SSA:2014:OO:0", "3:Gamma:1099INT:IRS:2014:OO:0",
                         "3:Gamma:1099MISC:IRS:2014:OO:0"}));
  // A log with rows is left as it is.
  exec(QStringLiteral("DELETE FROM EfileLog WHERE CompanyID <> 2"));
  exec(QStringLiteral("UPDATE EfileLog SET Filed = -1"));
  // It reports success although it adds nothing: the rows deleted for payers 1 and 3 do not come
  // back, and the filed mark of payer 2 stays.
  ASSERT_TRUE(efile::RefreshEfileLog());
  EXPECT_EQ(column(QStringLiteral("SELECT CompanyID || ':' || Filed FROM EfileLog")), (QStringList{"2:-1"}));
}

}  // namespace

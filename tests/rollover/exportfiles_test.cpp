#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/appinfo.h"
#include "data/richconst_database.h"
#include "data/statements.h"
#include "helperscript.h"
#include "priorfile.h"
#include "platform/sheet/delimited.h"
#include "platform/sqlcursor.h"
#include "programfolder_fixture.h"
#include "rollover/exportfiles.h"
#include "testrows.h"
#include "totals/modw3.h"
#include "work/records.h"

using namespace rollover;

namespace {

QStringList column(const QString &statement) {
  QStringList values;
  auto cursor = db().Connection().query(sql::Hold::Compared, statement);
  for (; !cursor->eof(); cursor->moveNext()) {
    QStringList row;
    for (int i = 0; i < cursor->fieldCount(); ++i) row << cursor->value(i).toString();
    values << row.join('|');
  }
  return values;
}

TEST(ExportLines, FieldsSplitAtCommasOutsideQuotePairs) {
  const struct {
    const char *line;
    QStringList fields;
  } cases[] = {
      {"a,\"b,c\",d", {"a", "b,c", "d"}},
      {"1,\"2,3\"", {"1", "2,3"}},
      {"\"x_y\",z", {"x_y", "z"}},  // an underscore is data
      {" a , b ", {"a", "b"}},
      {"\" in \",x", {" in ", "x"}},
      {"a,\"b,c", {"a", "b", "c"}},  // an unpaired quote protects nothing
      {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},  // a doubled quote is one quote
      {"\"O\"\"BRIEN\",2", {"O\"BRIEN", "2"}},
      {"O\"BRIEN,2", {"OBRIEN", "2"}},  // a quote in an unquoted value goes
      {"\"APT \"5\" REAR\",2", {"APT \"5\" REAR", "2"}},  // one inside a quoted value stays
      {"a\tb,c", {"a\tb", "c"}},
  };
  for (const auto &c : cases) EXPECT_EQ(sheet::SplitQuotePairs(c.line, kExportFields), c.fields) << c.line;
  QStringList thirty;
  for (int i = 1; i <= 30; ++i) thirty << QString::number(i);
  const QStringList kept = sheet::SplitQuotePairs(thirty.join(','), kExportFields);
  ASSERT_EQ(kept.size(), 27);
  EXPECT_EQ(kept.last(), "27");
}

// A record ends at a line break outside a pair of double quotes: one
// opened at a field's start and closed before a comma or a line's end; an
// odd last one protects nothing.
TEST(ExportLines, RecordsEndAtLineBreaksOutsideQuotePairs) {
  const struct {
    const char *text;
    QStringList records;
  } cases[] = {
      {"a,\"b\r\nc\",d\r\ne,f,g", {"a,\"b\nc\",d", "e,f,g"}},
      {"\"x\",\"y\nz\"\n", {"\"x\",\"y\nz\""}},
      {"a,\"b\nc,d", {"a,\"b", "c,d"}},  // the unpaired last quote
      {"\"1\n2\n3\"\r\r4", {"\"1\n2\n3\"", "", "4"}},
      // A quote inside a value (an apostrophe kept as a double quote) opens
      // no field over the lines after it, nor closes one: two such names
      // lines apart leave every line its own record.
      {"1,O\"BRIEN,x\n2,LEE,y\n3,O\"NEIL,z\n", {"1,O\"BRIEN,x", "2,LEE,y", "3,O\"NEIL,z"}},
      {"1,\"O\"BRIEN\n2,LEE\n3,12\"X\n", {"1,\"O\"BRIEN", "2,LEE", "3,12\"X"}},
      {"a,\"b\nc\nd\" ,e\nf,g,h", {"a,\"b\nc\nd\" ,e", "f,g,h"}},
      // Joined only into a record of the file's count of fields: a quote
      // that would join two records into one of another count opens none.
      {"h,i,j\n1,\"b\n2,c,\"d\"\n3,e,f\n", {"h,i,j", "1,\"b", "2,c,\"d\"", "3,e,f"}},
      // Closed only past the longest value a field takes, or in a record of
      // more fields than a line gives, the quote opened no field over the
      // breaks.
      {"a,\"b\nccccccccc\",d\ne", {"a,\"b", "ccccccccc\",d", "e"}},
      {"a,b,\"c\nd\",e,f\ng", {"a,b,\"c", "d\",e,f", "g"}},
  };
  for (const auto &c : cases) {
    QStringList records;
    // No value longer than 10 characters, no record of more than 4 fields.
    sheet::EachQuotePairRecord(c.text, {10, 4}, [&](const QString &r, qint64) { records << r; });
    EXPECT_EQ(records, c.records) << c.text;
  }
}

class ExportImportTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    exports_ = folder() + "Software Export Files";
    QDir().mkpath(exports_);
  }
  // A 1098/1099 line in the export table's field order.
  static QString line(const QString &ein, const QString &payer, const QString &tin, const QString &last,
                      const QString &name2, const QString &street2, const QString &street3, const QString &city,
                      const QString &state, const QString &zip, const QString &account) {
    return QStringList{ein, payer, "", "1 PAYER RD", "", "CHICAGO", "IL", "60601", "1234", "3125551234", tin, last,
                       "JANE", "A", name2, street2, street3, city, state, zip, "", account}
        .join(',');
  }
  // The file, its title line naming as many fields as its first record
  // has.
  void write(const QString &name, const QStringList &lines, const char *newline = "\r\n") {
    QFile f(exports_ + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Titles(lines.value(0)) + QString(newline) + lines.join(newline)).toUtf8());
  }
  static QString Titles(const QString &record) {
    QStringList titles;
    for (qsizetype i = 0; i < sheet::SplitQuotePairs(record, 1000).size(); ++i) titles << QStringLiteral("T%1").arg(i + 1);
    return titles.join(u',');
  }
  QString exports_;
};

TEST_F(ExportImportTest, RecipientTinRefusalsFollowTheFormatRules) {
  const struct {
    const char *tin, *reason;
  } cases[] = {
      {"123456789", "TIN not in proper format"},
      {"123-456789", "TIN not in proper format"},
      {"12-3456-789", "Incorrect TIN"},
      {"123-45-67890", "Incorrect TIN"},
      {"APPLIED FOR", ""},
      {"400-12-3456", ""},
      {"12-3456789", ""},
      {"07-3456789", "Invalid TIN"},
  };
  for (const auto &c : cases) EXPECT_EQ(TinRefusal(c.tin), c.reason) << c.tin;
}

TEST_F(ExportImportTest, AUsStateKeepsTheAddressInTheUsAndOnlyAProvinceMakesItCanadian) {
  const struct {
    const char *city, *state, *zip;
    const char *expected;  // city|state|zip|province|postal code|country|note
  } cases[] = {
      {"New Castle", "DE", "", "New Castle|DE|||||ZIP code missing"},
      {"NEW YORK", "NY", "", "NEW YORK|NY|||||ZIP code missing"},
      {"SAN JUAN", "PR", "", "SAN JUAN|PR|||||ZIP code missing"},
      {"OTTAWA", "CA", "K1A 0B1", "OTTAWA|CA|K1A 0B1||||ZIP code not valid"},
      {"SACRAMENTO", "CA", "95814-1234", "SACRAMENTO|CA|95814-1234||||"},
      {"NEW CASTLE", "", "", "NEW CASTLE||||||"},
      {"TORONTO", "ON", "M5V 2T6", "TORONTO|||ON|M5V 2T6|CA|"},
      {"VANCOUVER, BC", "BC", "V6B 1A1", "VANCOUVER|||BC|V6B 1A1|CA|"},
      {"TORONTO, ON CANADA", "", "M5V 2T6", "TORONTO|||ON|M5V 2T6|CA|"},
      {"Toronto, Canada", "", "M5V 2T6", "Toronto|||Canada|M5V 2T6|CA|"},
      {"LONDON", "UK", "SW1A 1AA", "LONDON||||SW1A 1AA|UK|"},
  };
  for (const auto &c : cases) {
    const RolledOverAddress a = RollOverAddress(c.city, c.state, c.zip);
    EXPECT_EQ(QStringList({a.city, a.state, a.zip, a.province, a.postalCode, a.countryCode, a.note}).join('|'),
              c.expected)
        << c.city << " " << c.state << " " << c.zip;
  }
}

TEST_F(ExportImportTest, AUsAddressWithoutZipIsPostedAndListedAndFaultyRowsAreRefused) {
  write("1099-INT Form.csv",
        {line("12-3456789", "BETA BANK", "400-12-3456", "DOE", "", "2 ELM", "", "New Castle", "DE", "", ""),
         line("12-3456789", "BETA BANK", "400-12-3457", "ESC\x1bNAME", "", "2 ELM", "", "DOVER", "DE", "19901", ""),
         line("12-3456789", "BETA BANK", "400-12-3458", QString(300, 'L'), "", "2 ELM", "", "DOVER", "DE", "19901", "")});
  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Imported);
  EXPECT_EQ(result.errors, 3);
  EXPECT_EQ(column("SELECT SSN, CITY, STATE, ZIP, COUNTRYCODE FROM PERSON"), QStringList({"400-12-3456|New Castle|DE||"}));
  EXPECT_EQ(column("SELECT SSN, NOTES, FILETYPE FROM TempPayeeErr ORDER BY SSN"),
            QStringList({"400-12-3456|ZIP code missing|RVX Export",
                         "400-12-3457|Line 3 of the file 1099-INT Form.csv: LNAME holds a control character|RVX Export",
                         "400-12-3458|Line 4 of the file 1099-INT Form.csv: LNAME longer than 40 characters|RVX Export"}));
}

TEST_F(ExportImportTest, PostsPayersPayeesAndAccountNumbersOfTheirOwnRows) {
  write("1099-INT Form.csv",
        {line("12-3456789", "BETA BANK", "400-12-3456", "O'BRIEN", "False", "", "PO BOX 7", "SPRINGFIELD", "IL",
              "62701", "INT-1"),
         line("12-3456789", "BETA BANK", "APPL FOR", "DOE", "", "2 ELM", "", "\"TORONTO, ON CANADA\"", "", "M5V 2T6", "X"),
         line("12-3456789", "BETA BANK", "400123456", "BAD", "", "3 OAK", "", "X", "IL", "62701", ""),
         line("", "NOBODY", "400-99-9999", "GONE", "", "", "", "", "", "", "")},
        "\n");
  write("1099-DIV Form.csv", {line("12-3456789", "BETA BANK", "400-12-3456", "O'BRIEN", "TRUST", "9 MAIN", "", "SPRINGFIELD",
                                    "IL", "62701", "DIV-1")});
  write("Z2A Form.csv", {QStringList{"98-7654321", "ALPHA INC", "", "5 W ST", "", "DENVER", "CO", "80202", "", "",
                                     "400123456", "SMITH", "JOHN", "", "7 PINE", "", "DENVER", "CO", "80203", "", "W-9"}
                             .join(',')});
  QFile empty(exports_ + "/1098 Form.csv");
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));  // zero bytes: passed over
  empty.close();
  db().Connection().exec("DELETE FROM SSA_Country WHERE CountryCode = 'CA'");
  db().Connection().exec("INSERT INTO SSA_Country (CountryCode, CountryName) VALUES ('CA', 'CANADA')");
  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Imported) << (result.failure ? result.failure->detail().toStdString() : "");
  EXPECT_EQ(result.payers, 2);
  EXPECT_EQ(result.recipients, 4);
  EXPECT_EQ(result.errors, 1);

  EXPECT_EQ(column("SELECT CompanyID, Name, Comp_ID, E_SSN, OfficeCode, Zip, Telephone FROM COMPANY ORDER BY CompanyID"),
            QStringList({"1|ALPHA INC|98-7654321||0001|80202|", "2|BETA BANK|12-3456789||0001|60601-1234|(312) 555-1234"}));
  EXPECT_EQ(column("SELECT CompanyID, PersID, SSN, CHKSSN, NAME2, ADDRESS1, ADDRESS2, NAMELIST FROM PERSON ORDER BY "
                   "CompanyID, PersID"),
            QStringList({"1|1|400-12-3456|-1||7 PINE||400-12-3456   SMITH, JOHN",
                         "2|1|400-12-3456|-1|TRUST|9 MAIN||400-12-3456   O\"BRIEN, JANE A TRUST",
                         "2|2|400-12-3456|-1||PO BOX 7||400-12-3456   O\"BRIEN, JANE A",
                         "2|3|APPLIED FOR|0||2 ELM||APPLIED FOR   DOE, JANE A"}));
  EXPECT_EQ(column("SELECT LNAME FROM PERSON WHERE PersID = 2 AND CompanyID = 2"), QStringList({"O'BRIEN"}));
  EXPECT_EQ(column("SELECT CITY, PROVINCE, COUNTRYCODE, POSTALCODE, STATE, ZIP, COUNTRYNAME FROM PERSON WHERE SSN = "
                   "'APPLIED FOR'"),
            QStringList({"TORONTO|ON|CA|M5V 2T6|||CANADA"}));
  // Each number stays with the payee made from its own row.
  EXPECT_EQ(column("SELECT CompanyID, PersID, ClientID, TaxForm, AccountNumber FROM ControlID ORDER BY CompanyID, PersID"),
            QStringList({"1|1|1|W2|W-9", "2|1|1|1099DIV|DIV-1", "2|2|1|1099INT|INT-1", "2|3|1|1099INT|X"}));
  EXPECT_EQ(column("SELECT SSN, NOTES, FILETYPE FROM TempPayeeErr"),
            QStringList({"400123456|Line 4 of the file 1099-INT Form.csv: TIN not in proper format|RVX Export"}));
  EXPECT_EQ(column("SELECT count(*) FROM RVXrollover"), QStringList({"0"}));
}

// Every form of one TIN is one TIN: a payer's with an invisible format
// character inside (as a UTF-16 save of a spreadsheet leaves one) is the
// payer of that TIN, one payer with his other records; a recipient's with
// blanks around it, or blanks or a hyphen elsewhere between its groups,
// is stored as the screens write it.
TEST_F(ExportImportTest, EveryFormOfATinIsThatTin) {
  write("1099-INT Form.csv",
        {line("12-3456789", "BETA BANK", " 400-12-3456 ", "ONE", "", "1 ELM", "", "SPRINGFIELD", "IL", "62701", ""),
         line(QString::fromUtf8("12-34\uFEFF56789"), "BETA BANK", "400 12 3457", "TWO", "", "2 ELM", "",
              "SPRINGFIELD", "IL", "62701", ""),
         line("12-3456789", "BETA BANK", QString::fromUtf8("400-12-\u200B3458"), "THREE", "", "3 ELM", "",
              "SPRINGFIELD", "IL", "62701", "")});
  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Imported) << (result.failure ? result.failure->detail().toStdString() : "");
  EXPECT_EQ(result.errors, 0) << column("SELECT NOTES FROM TempPayeeErr").join('\n').toStdString();
  EXPECT_EQ(column("SELECT Comp_ID, E_SSN FROM COMPANY"), QStringList({"12-3456789|"}));
  EXPECT_EQ(column("SELECT SSN FROM PERSON ORDER BY SSN"), QStringList({"400-12-3456", "400-12-3457", "400-12-3458"}));
}

// A quoted field may hold a line break: it is one value of its record, the
// record is never split in two, and the recipient is refused for it as a
// control character, as the imports refuse it.
TEST_F(ExportImportTest, AQuotedLineBreakStaysInItsFieldAndTheRecordIsOne) {
  write("1099-INT Form.csv",
        {line("12-3456789", "BETA BANK", "400-12-3456", "DOE", "", "\"2 ELM\r\nAPT 4\"", "", "DOVER", "DE", "19901", ""),
         line("12-3456789", "BETA BANK", "400-12-3457", "ROE", "", "\"3 OAK,\nUNIT 1\"", "", "DOVER", "DE", "19901", ""),
         line("12-3456789", "BETA BANK", "400-12-3458", "LEE", "", "9 ASH", "", "DOVER", "DE", "19901", "")});
  ASSERT_EQ(LoadExportFile(exports_ + "/1099-INT Form.csv", "RVX1099INT"), LoadResult::Loaded);
  EXPECT_EQ(column("SELECT R_SSN, R_ADDRESS2, R_CITY FROM RVX1099INT ORDER BY rowid"),
            QStringList({"400-12-3456|2 ELM\nAPT 4|DOVER", "400-12-3457|3 OAK,\nUNIT 1|DOVER", "400-12-3458|9 ASH|DOVER"}));

  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Imported);
  EXPECT_EQ(column("SELECT SSN, ADDRESS1 FROM PERSON"), QStringList({"400-12-3458|9 ASH"}));
  EXPECT_EQ(column("SELECT SSN, NOTES FROM TempPayeeErr ORDER BY SSN"),
            QStringList({"400-12-3456|Line 2 of the file 1099-INT Form.csv: ADDRESS1 holds a control character",
                         "400-12-3457|Line 4 of the file 1099-INT Form.csv: ADDRESS1 holds a control character"}));
}

// A quote that opens a value on one line and a quoted street on the next
// make no record of two recipients: lines are joined only into a record of
// the file's count of fields, so each posts as its own, and every record
// of the file is a recipient or an error.
TEST_F(ExportImportTest, ARecordIsJoinedWithTheNextLineOnlyWhereThatIsPlainlyOne) {
  QStringList lines;
  const char *names[] = {"ONE", "TWO", "\"O'NEIL", "FOUR", "FIVE", "SIX"};
  for (int i = 0; i < 6; ++i)
    lines << line("12-3456789", "BETA BANK", QStringLiteral("400-12-34%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                  QLatin1String(names[i]), "", i == 3 ? "\"4 ELM\"" : "2 ELM", "", "DOVER", "DE", "19901",
                  QStringLiteral("A%1").arg(i + 1));
  write("1099-INT Form.csv", lines);
  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Imported);
  EXPECT_EQ(result.recipients + result.errors, 6);
  EXPECT_EQ(column("SELECT SSN || ' ' || LNAME || ' ' || ADDRESS1 FROM PERSON ORDER BY SSN"),
            QStringList({"400-12-3401 ONE 2 ELM", "400-12-3402 TWO 2 ELM", "400-12-3403 O'NEIL 2 ELM",
                         "400-12-3404 FOUR 4 ELM", "400-12-3405 FIVE 2 ELM", "400-12-3406 SIX 2 ELM"}));
}

// A payer whose name or address holds a line break (kept in its
// quoted field) or another control character, or is longer than the
// payer's column, is refused in the words a recipient is refused in; his
// recipients are listed beside him, none posted, and the other payer goes
// in whole.
TEST_F(ExportImportTest, APayerWithAControlCharacterIsRefusedAndHisRecipientsListed) {
  const struct {
    int field;  // P_NAME 1, P_NAME2 2, P_ADDRLN1 3, P_ADDRLN2 4, P_CITY 5, P_STATE 6, P_ZIP 7
    QString value;
    const char *reason;
  } cases[] = {
      {1, "\"BAD\r\nBANK\"", "Payer: NAME holds a control character"},
      {2, "\"TRUST\nDEPT\"", "Payer: NAME2 holds a control character"},
      {3, "\"1 RD\nAPT 4\"", "Payer: ADDRESS1 holds a control character"},
      {4, "SUITE\t5", "Payer: ADDRESS2 holds a control character"},
      {5, "CHI\x1b" "CAGO", "Payer: CITY holds a control character"},
      {6, "I\aL", "Payer: STATE holds a control character"},
      {7, "\"606\n01\"", "Payer: ZIP holds a control character"},
      {1, QString(51, 'B'), "Payer: NAME longer than 50 characters"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.reason);
    QStringList bad{"12-3456780", "GAMMA BANK", "", "1 PAYER RD", "", "CHICAGO", "IL", "60601", "", "3125551234"};
    bad[c.field] = c.value;
    const auto of = [&](const QStringList &payer, const char *tin, const char *last) {
      return (payer + QStringList{tin, last, "JO", "", "", "2 ST", "", "DOVER", "DE", "19901", "", ""}).join(',');
    };
    write("1099-INT Form.csv",
          {of(bad, "400-12-3456", "DOE"), line("12-3456789", "BETA BANK", "400-12-3458", "LEE", "", "9 ASH", "", "DOVER",
                                               "DE", "19901", ""),
           of(bad, "400-12-3457", "ROE")});
    const WizardImport result = ImportExportFolder(exports_);
    ASSERT_EQ(result.outcome, WizardImport::Imported);
    EXPECT_EQ(column("SELECT Name FROM COMPANY"), QStringList({"BETA BANK"}));
    EXPECT_EQ(column("SELECT CompanyID, SSN FROM PERSON"), QStringList({"1|400-12-3458"}));
    // Each row is named by the line its record starts on: the third record
    // after one of two lines where the bad value holds a line break.
    const QString second = c.value.contains(u'\n') ? QStringLiteral("5") : QStringLiteral("4");
    const QString file = QStringLiteral(" of the file 1099-INT Form.csv: ");
    EXPECT_EQ(column("SELECT IFNULL(CompanyID, 'none'), SSN, NOTES, FILETYPE FROM TempPayeeErr ORDER BY rowid"),
              QStringList({"none|12-3456780|Line 2" + file + QString(c.reason) + "|RVX Export",
                           "none|400-12-3456|Line 2" + file + "Its payer was not rolled over|RVX Export",
                           "none|400-12-3457|Line " + second + file + "Its payer was not rolled over|RVX Export"}));
    EXPECT_EQ(result.payers, 1);
    EXPECT_EQ(result.recipients, 1);
    EXPECT_EQ(result.errors, 3);
    ASSERT_EQ(result.refusedPayers.size(), 1u);
    EXPECT_EQ(result.refusedPayers[0].tin + "|" + result.refusedPayers[0].reason,
              "12-3456780|Line 2" + file + QString(c.reason));
  }
}

// A record is judged by the fields its layout gives, whatever the title
// line names: one a field short (its account number would be the ZIP's +4)
// or with a value past them (under an empty title too) is listed by its
// line and stored nowhere; an empty field after the last is no value. A
// doubled quote in a quoted value is the one quote of an apostrophe, any
// other quote there a character of it.
TEST_F(ExportImportTest, ARecordOfAnotherCountOfFieldsIsListedByItsLineAndStoredNowhere) {
  const auto fields = [](const QString &tin, const QString &last, const QString &account) {
    return line("12-3456789", "BETA BANK", tin, last, "", "2 ELM", "", "DOVER", "DE", "19901", account).split(u',');
  };
  QStringList shortOne = fields("400-12-3402", "SHORT", "A-2");
  shortOne.removeAt(20);  // its ZIP+4: the account number would stand there
  for (const char *title : {"EXPORT", "T1,T2,T3,T4,T5,T6,T7,T8,T9,T10,T11,T12,T13,T14,T15,T16,T17,T18,T19,T20,T21,T22,"}) {
    SCOPED_TRACE(title);
    QFile f(exports_ + "/1099-INT Form.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringList{title, fields("400-12-3401", "PLAIN", "A-1").join(u','), shortOne.join(u','),
                        (fields("400-12-3403", "LONG", "A-3") << "EXTRA").join(u','),
                        fields("400-12-3404", "\"O\"\"BRIEN\"", "A-4").join(u','),
                        (fields("400-12-3405", "\"APT \"5\" REAR\"", "A-5") << "").join(u',')}
                .join("\r\n")
                .toUtf8());
    f.close();
    const WizardImport result = ImportExportFolder(exports_);
    ASSERT_EQ(result.outcome, WizardImport::Imported);
    EXPECT_EQ(result.recipients, 3);
    EXPECT_EQ(result.errors, 2);
    EXPECT_EQ(column("SELECT SSN, LNAME, ZIP, NAMELIST FROM PERSON ORDER BY SSN"),
              QStringList({"400-12-3401|PLAIN|19901|400-12-3401   PLAIN, JANE A",
                           "400-12-3404|O\"BRIEN|19901|400-12-3404   O\"BRIEN, JANE A",
                           "400-12-3405|APT \"5\" REAR|19901|400-12-3405   APT \"5\" REAR, JANE A"}));
    EXPECT_EQ(column("SELECT AccountNumber FROM ControlID ORDER BY AccountNumber"), QStringList({"A-1", "A-4", "A-5"}));
    EXPECT_EQ(column("SELECT SSN, LastName, NOTES FROM TempPayeeErr ORDER BY SSN"),
              QStringList({"400-12-3402|SHORT|Line 3 of the file 1099-INT Form.csv: it has 21 fields where a record "
                           "of the file has 22: which of them it leaves out is not known",
                           "400-12-3403|LONG|Line 4 of the file 1099-INT Form.csv: it has 23 fields where a record of "
                           "the file has 22: field 23 holds a value past them"}));
  }
}

// Every row of every table, by table: what the file holds.
QStringList everyTablesRows() {
  QStringList counts;
  for (const QString &table : column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
    counts << table + " " + db().Connection().scalar("SELECT count(*) FROM " + sql::quoteIdentifier(table)).toString();
  return counts;
}

// The files are judged whole before anything is emptied: a folder none of
// whose records would be posted leaves every table as it was and hands
// back what it would have listed; one that would post some is asked about
// with its counts while this year's data still stands, a No changes
// nothing, and a Yes keeps a backup of the data before it goes.
TEST_F(ExportImportTest, NothingIsEmptiedBeforeTheFilesAreJudgedAskedAboutAndBackedUp) {
  testrows::AddPayer(1, {{"Name", "KEEP"}});
  for (int p = 1; p <= 6; ++p) testrows::AddPayee(1, p, {{"SSN", QStringLiteral("400-00-000%1").arg(p)}});
  for (int r = 1; r <= 13; ++r) testrows::AddReturn("1099MISC", 1, 1 + r % 6, QString::number(r));
  testrows::AddTransmittal("1096", 1, "P", {{"1099MISC", "X"}});
  testrows::AddTransmittal("1096", 1, "E", {{"1099MISC", "X"}});
  const QStringList before = everyTablesRows();
  QStringList records;
  for (int i = 0; i < 13; ++i) {
    QStringList f = line("12-3456789", "BETA BANK", QStringLiteral("400-12-34%1").arg(i + 10), "DOE", "", "2 ELM", "",
                         "DOVER", "DE", "19901", QStringLiteral("A-%1").arg(i))
                        .split(u',');
    f.removeAt(20);  // one field short: none can be read by place
    records << f.join(u',');
  }
  QFile f(exports_ + "/1099-INT Form.csv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("EXPORT\r\n" + records.join("\r\n")).toUtf8());
  f.close();
  bool asked = false, backedUp = false;
  const auto confirm = [&](const WizardImport &) { return asked = true; };
  const auto backup = [&](QString *) -> std::optional<QString> {
    backedUp = true;
    return QString("kept");
  };
  WizardImport result = ImportExportFolder(exports_, {}, confirm, backup);
  EXPECT_EQ(result.outcome, WizardImport::NothingPosted);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(backedUp);
  EXPECT_EQ(everyTablesRows(), before);
  ASSERT_EQ(result.listed.size(), 13u);
  EXPECT_EQ(result.listed[12].tin + " " + result.listed[12].reason,
            "400-12-3422 Line 14 of the file 1099-INT Form.csv: it has 21 fields where a record of the file has 22: "
            "which of them it leaves out is not known");

  // The same records whole, under the one-field title line.
  for (QString &r : records) r.insert(r.lastIndexOf(u','), u',');
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(("EXPORT\r\n" + records.join("\r\n")).toUtf8());
  f.close();
  const auto judgedWhileTheDataStands = [&](const WizardImport &judged) {
    asked = true;
    EXPECT_EQ(judged.payers, 1);
    EXPECT_EQ(judged.recipients, 13);
    EXPECT_EQ(judged.errors, 0);
    EXPECT_EQ(judged.payersHere, 1);
    EXPECT_EQ(everyTablesRows(), before);
    return false;
  };
  result = ImportExportFolder(exports_, {}, judgedWhileTheDataStands, backup);
  EXPECT_EQ(result.outcome, WizardImport::Declined);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(backedUp);
  EXPECT_EQ(everyTablesRows(), before);

  const auto keep = [&](QString *why) {
    EXPECT_EQ(everyTablesRows(), before);
    return richconst::KeepBackup(why);
  };
  result = ImportExportFolder(exports_, {}, [](const WizardImport &) { return true; }, keep);
  ASSERT_EQ(result.outcome, WizardImport::Imported) << (result.failure ? result.failure->detail().toStdString() : "");
  EXPECT_EQ(result.recipients, 13);
  EXPECT_EQ(column("SELECT Name FROM COMPANY"), QStringList({"BETA BANK"}));
  EXPECT_EQ(column("SELECT count(*) FROM \"1099MISC\""), QStringList({"0"}));
  // The backup holds this year's data as it was, and reads as a backup.
  ASSERT_TRUE(result.backup.startsWith(folder() + "Backup/")) << result.backup.toStdString();
  auto kept = sql::Database::open(result.backup, appinfo::DatabasePassword());
  EXPECT_EQ(kept->scalar("SELECT group_concat(Name) FROM COMPANY").toString(), "KEEP");
  EXPECT_EQ(kept->scalar("SELECT count(*) FROM \"1099MISC\"").toInt(), 13);
  EXPECT_EQ(kept->scalar("SELECT count(*) FROM \"1096\"").toInt(), 2);
  kept->close();
}

TEST_F(ExportImportTest, PayeesWithAnEinAreListedByTheirSecondNameLine) {
  write("1099-MISC Form.csv",
        {line("12-3456789", "BETA BANK", "12-3456780", "ACME", "ACME TRUST'S", "", "1 RD", "X", "IL", "62701", ""),
         line("12-3456789", "BETA BANK", "12-3456781", "SOLO", " ", "", "2 RD", "X", "IL", "62701", "")});
  ASSERT_EQ(ImportExportFolder(exports_).outcome, WizardImport::Imported);
  EXPECT_EQ(column("SELECT PersID, CHKSSN, NAMELIST FROM PERSON ORDER BY PersID"),
            QStringList({"1|0|12-3456780     ACME TRUST\"S", "2|0|12-3456781     SOLO, JANE A"}));
}

// Every payer wiped for the files': a box typed on the old payer 1's W-3
// and held for his next one is not the next payer 1's.
TEST_F(ExportImportTest, NothingAWipedPayerLeftReachesThePayerTakingHisNumber) {
  testrows::AddPayer(1, {{"Name", "OLD"}});
  {
    const work::Records::Arranging arranging;
    db().Connection().exec("INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) VALUES ('W3', 1, 'P', 'CTRL_NO', 'OLD-77')");
  }
  write("1099-INT Form.csv", {line("12-3456789", "BETA BANK", "400-12-3456", "LEE", "", "1 RD", "", "X", "IL", "62701", "")});
  ASSERT_EQ(ImportExportFolder(exports_).outcome, WizardImport::Imported);
  ASSERT_EQ(column("SELECT CompanyID, Name FROM COMPANY"), QStringList({"1|BETA BANK"}));
  testrows::AddReturnFor(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                         {QStringLiteral("400-12-3456"), QStringLiteral("Jane"), QStringLiteral("Lee"), QStringLiteral("1 Rd")},
                         {{"WAGES", "100.00"}, {"EFILE", "N"}});
  ASSERT_NE(modW3::W2ScreenPaperW3(1), modW3::Stored::Failed);
  EXPECT_EQ(column("SELECT COALESCE(CTRL_NO, '') FROM W3 WHERE COMPFEDID = 1"), QStringList({""}))
      << "the old payer's control number is on BETA BANK's W-3";
}

TEST_F(ExportImportTest, AFolderThatIsNotRightLeavesTheDataAlone) {
  testrows::AddPayer(1, {{"Name", "KEEP"}});
  EXPECT_EQ(ImportExportFolder(exports_).outcome, WizardImport::NoFiles);
  write("1099-INT Form.csv", {line("12-3456789", "B", "400-12-3456", "X", "", "", "", "", "", "", "")});
  write("z2a form.csv", {"x"});
  const WizardImport wrong = ImportExportFolder(exports_);
  EXPECT_EQ(wrong.outcome, WizardImport::BadName);
  EXPECT_EQ(wrong.badName, "z2a form.csv");
  QFile::remove(exports_ + "/z2a form.csv");
  for (int i = 0; i < 8; ++i) write(QString("extra%1.csv").arg(i), {"x"});
  EXPECT_EQ(ImportExportFolder(exports_).outcome, WizardImport::TooMany);
  EXPECT_EQ(column("SELECT Name FROM COMPANY"), QStringList({"KEEP"}));
}

// The files are split in the file reader helper. One that falls over after
// a line fails the load, and the import is undone: this year's data stays.
TEST_F(ExportImportTest, AFileTheHelperCannotReadUndoesTheImport) {
  testrows::AddPayer(1, {{"Name", "KEEP"}});
  write("1099-INT Form.csv", {line("12-3456789", "B", "400-12-3456", "X", "", "", "", "", "", "", "")});
  // A whole text line message (line 2, one field "A"), then a crash.
  const HelperScript dying(
      "printf '\\000\\000\\000\\033T\\000\\000\\000\\000\\000\\000\\000\\001"
      "\\000\\000\\000\\000\\000\\000\\000\\000\\000\\000\\000\\001\\000\\000\\000\\002\\000A'\n"
      "kill -SEGV $$");
  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Failed);
  EXPECT_EQ(result.failure->step(), "Load 1099-INT Form.csv");
  EXPECT_TRUE(result.failure->detail().contains("could not be read")) << result.failure->detail().toStdString();
  EXPECT_EQ(column("SELECT Name FROM COMPANY"), QStringList({"KEEP"}));
  EXPECT_EQ(column("SELECT count(*) FROM RVX1099INT"), QStringList({"0"}));
}

// A UTF-8 export file with a line saved in Windows-1252: the other lines
// read as written, that line's recipient listed naming its line and field,
// never stored with a replacement character.
TEST_F(ExportImportTest, ALineOfAnotherEncodingIsListedNotStored) {
  QFile f(exports_ + "/1099-INT Form.csv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QString first = line("12-3456789", "BETA BANK", "400-12-3456", QStringLiteral("MU\u00d1OZ"), "", "2 ELM", "",
                             "DOVER", "DE", "19901", "");
  f.write(Titles(first).toUtf8() + "\r\n" + first.toUtf8() + "\r\n" +
          line("12-3456789", "BETA BANK", "400-12-3457", "CAF@", "", "2 ELM", "", "DOVER", "DE", "19901", "")
              .toLatin1()
              .replace('@', '\xC9') +
          "\r\n");
  f.close();
  const WizardImport result = ImportExportFolder(exports_);
  ASSERT_EQ(result.outcome, WizardImport::Imported);
  EXPECT_EQ(column("SELECT SSN, LNAME FROM PERSON"), QStringList({QStringLiteral("400-12-3456|MU\u00d1OZ")}));
  EXPECT_EQ(column("SELECT SSN, NOTES FROM TempPayeeErr"),
            QStringList({"400-12-3457|Line 3 of the file 1099-INT Form.csv: LNAME holds bytes that are no text of the "
                         "file's encoding"}));
}

TEST_F(ExportImportTest, BlankFilesAreToldAndOldTextIsReadAsWindows1252) {
  write("1099-S Form.csv", {});
  QFile f(exports_ + "/1099-MISC Form.csv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Titles(line("", "", "", "", "", "", "", "", "", "", "")).toLatin1() + "\r" +
          line("12-3456789", QString::fromLatin1("CAF\xC9"), "400-12-3456", "X", "", "", "", "", "", "", "").toLatin1() + "\r");
  f.close();
  prompts_->message("1099-S Form.csv is blank.");
  ASSERT_EQ(ImportExportFolder(exports_).outcome, WizardImport::Imported);
  EXPECT_EQ(prompts_->seen().back().title, " Export File Error");
  EXPECT_EQ(column("SELECT Name FROM COMPANY"), QStringList({QString::fromUtf8("CAF\u00c9")}));
}

}  // namespace

// The W-2 import: staged, checked, posted as recipients and W-2s, with the
// W-3, account numbers, state ID numbers and e-file log row after it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <sqlite3.h>

#include "data/filework.h"
#include "data/statements.h"
#include "efile/recordlayout.h"
#include "efile/tablesetup.h"
#include "efiletexts.h"
#include "forms/formdata/boxrules.h"
#include "forms/table/table.h"
#include "import/heldimport.h"
#include "import/importmodule.h"
#include "work/records.h"
#include "import/importtypes.h"
#include "import/newrecipients.h"
#include "import/templates.h"
#include "payees/textlengths.h"
#include "people/payeesave.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "platform/heldrows.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "sampleservice.h"
#include "sheetrows.h"
#include "testrows.h"
#include "totals/modw3.h"

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using imports::ImportOutcome;

class W2Import : public ImportFixture {
 protected:
  // A W-2 row of the sheet (columns A to BB).
  static QStringList Row(const QString &ssn, const QString &first, const QString &last, const QString &wages) {
    QStringList r(54);
    r[0] = first;
    r[2] = last;
    r[4] = ssn;
    r[5] = QStringLiteral("  9 Oak Ave ");
    r[7] = QStringLiteral("Peoria");
    r[8] = QStringLiteral("il");
    r[9] = QStringLiteral("61602");
    r[10] = QStringLiteral("C-") + last.left(3);
    r[11] = wages;      // L: box 1
    r[13] = wages;      // N: box 3
    r[15] = wages;      // P: box 5, which covers box 3
    r[19] = QStringLiteral("0");  // T: box 10
    r[21] = QStringLiteral("d");  // V: box 12a code
    r[23] = QStringLiteral("100");  // X: box 12a amount
    r[33] = QStringLiteral("n");  // AH: statutory employee
    r[40] = QStringLiteral("IL");  // AO: state 1
    r[41] = QStringLiteral("il-77");
    return r;
  }
  // The place in a sheet row of a staged column of the W-2 import.
  static int at(const char *name) {
    for (const imports::StageColumn &c : imports::FindImportType(QStringLiteral("W2"))->module()->columns)
      if (c.name == QLatin1String(name)) return c.sheet - 1;
    ADD_FAILURE() << name;
    return 0;
  }
  ImportOutcome Import(const QList<QStringList> &rows, bool append = false) {
    imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), append, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
};

TEST_F(W2Import, ChecksListEveryRefusedRowAndPostsTheRest) {
  const ImportOutcome out = Import({
      Row(QStringLiteral("212345678"), QStringLiteral("Ann"), QStringLiteral("O'Neil"), QStringLiteral("52,000.5")),
      Row(QStringLiteral("222-33-4444"), QStringLiteral("Bo"), QStringLiteral("Dup"), QStringLiteral("10")),
      Row(QStringLiteral("222334444"), QStringLiteral("bo"), QStringLiteral("DUP"), QStringLiteral("20")),
      Row(QStringLiteral("12345678"), QStringLiteral("Eight"), QStringLiteral("Digits"), QStringLiteral("1")),
      Row(QStringLiteral("12"), QStringLiteral("Two"), QStringLiteral("Digits"), QStringLiteral("1")),
      Row(QStringLiteral("APPLIED FOR"), QStringLiteral("No"), QStringLiteral("Digits"), QStringLiteral("1")),
      Row(QStringLiteral("333-44-5555"), QStringLiteral("Cy"), QStringLiteral("One"), QStringLiteral("5")),
      Row(QStringLiteral("333-44-5555"), QStringLiteral("Di"), QStringLiteral("Two"), QStringLiteral("6")),
      Row({}, QStringLiteral("No"), QStringLiteral("Ssn"), QStringLiteral("7")),
  });
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.original, 9);
  EXPECT_EQ(out.counts.total, 3);
  EXPECT_EQ(out.counts.errors, 6);
  EXPECT_EQ(out.counts.listed, 8);  // the duplicated SSN's two rows are posted, and listed
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                                  "'W2' ORDER BY SSN, NOTES")),
            (QStringList{" No SSN in SSN", " SSN not in proper format", "12 SSN not in proper format", "123-45-678 Incorrect SSN",
                         "222-33-4444 Duplicate SSN", "222-33-4444 Duplicate SSN",
                         "333-44-5555 Same SSN with different First and Last Name",
                         "333-44-5555 Same SSN with different First and Last Name"}));
  // The duplicated SSN is one recipient with two W-2s.
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || PersID FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{"212-34-5678 1", "222-33-4444 2"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || PERSID || ' ' || ID_CLIENT FROM W2 ORDER BY EE_SSN, "
                                  "ID_CLIENT")),
            (QStringList{"212-34-5678 1 1", "222-33-4444 2 1", "222-33-4444 2 2"}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM y14W2")), 0);
}

// The windows that total or list the payer's W-2s hear of an import that
// posted any, once; one that posted none says nothing.
// An employee held with an address abroad (as the recipients list brings
// him in), whose W-2 row leaves the state and ZIP blank, the W-2 template
// having no place for a province, postal code or country: the row is
// judged by the address the W-2 will carry, his held one, as his screen
// shows it; the W-2 is stored with it and the wage file carries his
// foreign place in his RW record. An employee held in the states whose row
// leaves them blank is refused as before.
TEST_F(W2Import, AnEmployeeHeldAbroadIsStoredAndEfiledWithHisHeldAddress) {
  testrows::AddPayee(1, 1,
                     {{"SSN", "212-34-5678"}, {"FNAME", "Sherlock"}, {"LNAME", "Holmes"}, {"ADDRESS1", "221B BAKER ST"},
                      {"CITY", "LONDON"}, {"PROVINCE", "GREATER LONDON"}, {"POSTALCODE", "NW1 6XE"},
                      {"COUNTRYCODE", "GB"}, {"COUNTRYNAME", "UNITED KINGDOM"}, {"CHKSSN", -1}});
  testrows::AddPayee(1, 2,
                     {{"SSN", "212-34-5679"}, {"FNAME", "John"}, {"LNAME", "Watson"}, {"ADDRESS1", "9 Oak Ave"},
                      {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"}, {"CHKSSN", -1}});
  QStringList abroad = Row(QStringLiteral("212-34-5678"), QStringLiteral("Sherlock"), QStringLiteral("Holmes"),
                           QStringLiteral("100"));
  QStringList home = Row(QStringLiteral("212-34-5679"), QStringLiteral("John"), QStringLiteral("Watson"),
                         QStringLiteral("100"));
  for (QStringList *row : {&abroad, &home}) {
    (*row)[at("STATE")].clear();
    (*row)[at("ZIP")].clear();
  }
  abroad[at("CITY")] = QStringLiteral("LONDON");
  const ImportOutcome out = Import({abroad, home});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2'")).join(u'|').toStdString(),
            QStringList{QStringLiteral("212-34-5679 Please enter a valid City, State and ZIP code.")}.join(u'|').toStdString());
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || '|' || EMP_CITY FROM W2")),
            QStringList{QStringLiteral("212-34-5678|LONDON, GREATER LONDON NW1 6XE UNITED KINGDOM")});
  EXPECT_EQ(Column(QStringLiteral("SELECT PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE FROM PERSON WHERE PersID = 1")),
            QStringList{QStringLiteral("GREATER LONDON|NW1 6XE|GB")});

  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  UseSampleEfileService();
  const auto built = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(built.status.ok()) << built.status.message().toStdString();
  QString rw;
  for (const QString &line : built.text.split(QStringLiteral("\r\n")))
    if (line.startsWith(QLatin1String("RW"))) rw = line;
  const efile::RecordPair &pair = *efile::FindPair(QStringLiteral("SSA_RW"));
  const auto field = [&](const char *name) {
    const efile::FieldSpan span = efile::SpanOf(pair, QLatin1String(name));
    return rw.mid(span.offset, span.width).trimmed();
  };
  EXPECT_EQ(field("Employee_City"), "LONDON");
  EXPECT_EQ(field("Employee_State"), "");
  EXPECT_EQ(field("Employee_Province"), "GREATER LONDON");
  EXPECT_EQ(field("Employee_Postal"), "NW1 6XE");
  EXPECT_EQ(field("Employee_Country"), "GB");
}

TEST_F(W2Import, AnImportThatPostsAnnouncesThePayersW2sOnce) {
  QSignalSpy spy(&work::records(), &work::Records::returnsChanged);
  ASSERT_TRUE(Import({Row(QStringLiteral("12"), QStringLiteral("Two"), QStringLiteral("Digits"), QStringLiteral("1"))})
                  .imported());
  EXPECT_EQ(spy.count(), 0);
  ASSERT_TRUE(Import({Row(QStringLiteral("212345678"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                          QStringLiteral("10"))})
                  .imported());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toLongLong(), 1);
  EXPECT_EQ(spy.at(0).at(1).toString(), "W2");
}

// The employee's names are taken as his recipient record and the W-2
// screen take them, up to the record's 40 characters; a name longer than
// the wage record's field (15 characters of the first name, 20 of the
// last) is posted whole for the paper forms and listed with the e-file's
// limit, as a street line is (the row's first such note).
TEST_F(W2Import, NamesAreTakenWholeAsTheRecipientsRecordTakesThemAndListedPastTheWageRecord) {
  const QString first40(40, u'F'), last41(41, u'L');
  const ImportOutcome out = Import({
      Row(QStringLiteral("212-34-0001"), QStringLiteral("Maximilianusxyz"), QStringLiteral("Abcdefghijklmnopqrst"),
          QStringLiteral("1")),
      Row(QStringLiteral("212-34-0002"), QStringLiteral("Bartholomew-Alexander"), QStringLiteral("Fitzgerald-Worthington"),
          QStringLiteral("1")),
      Row(QStringLiteral("212-34-0003"), first40, QStringLiteral("Lee"), QStringLiteral("1")),
      Row(QStringLiteral("212-34-0004"), QStringLiteral("Al"), last41, QStringLiteral("1")),
  });
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  const QString kept = QStringLiteral(
      " characters the W-2 e-file record takes: posted for the paper forms; shorten it before they are e-filed");
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                                  "'W2' ORDER BY SSN")).join(u'\n').toStdString(),
            (QStringList{"212-34-0002 FIRSTNAME longer than the 15" + kept,
                         "212-34-0003 FIRSTNAME longer than the 15" + kept,
                         "212-34-0004 LASTNAME longer than 40 characters; LASTNAME longer than the 20 characters the "
                         "W-2 e-file record takes"})
                .join(u'\n')
                .toStdString());
  EXPECT_EQ(out.counts.errors, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || EE_FNAME || ' ' || EE_LNAME FROM W2 ORDER BY EE_SSN")),
            (QStringList{"212-34-0001 Maximilianusxyz Abcdefghijklmnopqrst",
                         "212-34-0002 Bartholomew-Alexander Fitzgerald-Worthington",
                         "212-34-0003 " + first40 + " Lee"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT FNAME || ' ' || LNAME FROM PERSON WHERE CompanyID = 1 AND SSN = "
                                  "'212-34-0002'")),
            (QStringList{"Bartholomew-Alexander Fitzgerald-Worthington"}));

  // A text file's row takes the names alike.
  const QByteArray text = "Bartholomew-Alexander\t\tFitzgerald-Worthington\t\t212-34-0005\t1 Main\t\tPeoria\tIL\t61602\t\t10\n";
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), true, {}};
  ASSERT_TRUE(imports::ImportReturnText(request, TextFile(QStringLiteral("w2.txt"), text), {u'\t', {}, false}, {})
                  .imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_FNAME || ' ' || EE_LNAME FROM W2 WHERE EE_SSN = '212-34-0005'")),
            (QStringList{"Bartholomew-Alexander Fitzgerald-Worthington"}));
}

// The staged column and sheet cell a W-2 return column is imported from.
std::pair<QString, int> CellOf(const QString &returnColumn) {
  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("W2"))->module();
  QString staged;
  for (const imports::ReturnColumn &r : m.returns)
    if (r.column == returnColumn) staged = r.from;
  for (const imports::StageColumn &c : m.columns)
    if (c.name == staged) return {staged, c.sheet - 1};
  return {staged, -1};
}

// Box 12's amounts of codes that fill one field of the wage file (two
// lines of one code; codes A and B, which share a field of the optional
// record) may not add up past the field's eleven digits, as the screen's
// save refuses them; the refusal names the codes, the sum and the limit.
TEST_F(W2Import, BoxTwelveAmountsThatOutgrowTheirFieldTogetherAreRefused) {
  const auto [code2, code2Cell] = CellOf(QStringLiteral("BX13_COD2"));
  const auto [amount2, amount2Cell] = CellOf(QStringLiteral("BOX13_LN2"));
  ASSERT_GE(code2Cell, 0);
  ASSERT_GE(amount2Cell, 0);
  const struct {
    const char *ssn, *code1, *amount1, *code2, *amount2;
    const char *refused;  // the note; null: posted
  } cases[] = {
      {"212-34-0001", "D", "600000000", "D", "400000000",
       "The amounts of code D in box 12 add up to 1,000,000,000.00, more than the 999,999,999.99 the e-file record "
       "holds."},
      {"212-34-0002", "a", "999999999.99", "B", "0.01",
       "The amounts of codes A and B in box 12 add up to 1,000,000,000.00, more than the 999,999,999.99 the e-file "
       "record holds."},
      {"212-34-1001", "D", "599999999.99", "D", "400000000", nullptr},  // at the limit
      {"212-34-1002", "D", "600000000", "E", "400000000", nullptr},     // two fields
  };
  QList<QStringList> rows;
  QStringList refused, posted;
  for (const auto &c : cases) {
    QStringList row = Row(QString::fromLatin1(c.ssn), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("10"));
    row[21] = QLatin1String(c.code1);
    row[23] = QLatin1String(c.amount1);
    row[code2Cell] = QLatin1String(c.code2);
    row[amount2Cell] = QLatin1String(c.amount2);
    rows << row;
    (c.refused ? refused : posted) << QString::fromLatin1(c.ssn) + (c.refused ? u' ' + QLatin1String(c.refused) : QString());
  }
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                                  "'W2' ORDER BY SSN")),
            refused);
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN FROM W2 ORDER BY EE_SSN")), posted);
}

// A street line longer than the wage record's field, or a city in letters
// the e-file text cannot carry, prints on the paper W-2: the row is posted,
// and listed with the column and the limit or the letter, so the user
// learns of it before the e-file refuses it.
TEST_F(W2Import, StreetsPastTheWageRecordArePostedAndListed) {
  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("W2"))->module();
  const QString street22 = QStringLiteral("1234 North Long Avenue"), street23 = street22 + u'S';
  ASSERT_EQ(street22.size(), 22);
  QList<QStringList> rows = {
      Row(QStringLiteral("212-34-0001"), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("10")),
      Row(QStringLiteral("212-34-0002"), QStringLiteral("Bo"), QStringLiteral("Doe"), QStringLiteral("10")),
      Row(QStringLiteral("212-34-0003"), QStringLiteral("Cy"), QStringLiteral("Doe"), QStringLiteral("10")),
      Row(QStringLiteral("212-34-0004"), QStringLiteral("Di"), QStringLiteral("Doe"), QStringLiteral("10")),
      Row(QStringLiteral("212-34-0005"), QStringLiteral("Ed"), QStringLiteral("Doe"), QStringLiteral("10")),
  };
  rows[3][7] = QStringLiteral("\u6771\u4EAC");  // letters of another script
  rows[4][7] = QStringLiteral("Z\u00FCrich");    // an accent the e-file text takes off
  rows[0][5] = street22;
  rows[1][5] = u' ' + street23 + u' ';
  int street2Cell = -1;
  for (const imports::StageColumn &c : m.columns)
    if (c.name == m.street2) street2Cell = c.sheet - 1;
  ASSERT_GE(street2Cell, 0);
  rows[2][street2Cell] = street23;
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 5);
  EXPECT_EQ(out.counts.errors, 0);
  EXPECT_EQ(out.counts.listed, 3);
  const QString kept = QStringLiteral(
      " longer than the 22 characters the W-2 e-file record takes: posted for the paper forms; shorten it before they "
      "are e-filed");
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                                  "'W2' ORDER BY SSN")),
            (QStringList{"212-34-0002 " + m.street1 + kept, "212-34-0003 " + m.street2 + kept,
                         "212-34-0004 " + m.city +
                             QStringLiteral(" holds \"\u6771\", which the e-file text cannot carry: posted for the "
                                            "paper forms; change it before they are e-filed")}));
  EXPECT_EQ(Column(QStringLiteral("SELECT ADDRESS1 || ' ' || CITY FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{street22 + " Peoria", street23 + " Peoria", "9 Oak Ave Peoria",
                         QStringLiteral("9 Oak Ave \u6771\u4EAC"), QStringLiteral("9 Oak Ave Z\u00FCrich")}));
}

// A row listed for its duplicated SSN that the e-file text cannot carry
// either is listed once, with both reasons; a row refused for another name
// is listed with that reason alone, as it is not posted.
TEST_F(W2Import, ARowWithADuplicateAndAnEfileNoteIsListedOnceWithBoth) {
  QList<QStringList> rows = {
      Row(QStringLiteral("212-34-0001"), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("10")),
      Row(QStringLiteral("212-34-0001"), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("20")),
      Row(QStringLiteral("212-34-0002"), QStringLiteral("Bo"), QStringLiteral("Doe"), QStringLiteral("10")),
      Row(QStringLiteral("212-34-0002"), QStringLiteral("Cy"), QStringLiteral("Roe"), QStringLiteral("20")),
      Row(QStringLiteral("212-34-0003"), QStringLiteral("Di"), QStringLiteral("Doe"), QStringLiteral("10")),
  };
  // One recipient's rows give one address (its first row's is the one
  // posted).
  for (const int at : {0, 1, 3, 4}) rows[at][7] = QStringLiteral("\u6771\u4EAC");
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 3);
  const QString city = imports::FindImportType(QStringLiteral("W2"))->module()->city;
  const QString uncarried = city + QStringLiteral(" holds \"\u6771\", which the e-file text cannot carry: posted for "
                                                  "the paper forms; change it before they are e-filed");
  const QString conflict = QStringLiteral("Same SSN with different First and Last Name");
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || FirstName || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = "
                                  "1 AND FILETYPE = 'W2' ORDER BY SSN, FirstName, NOTES"))
                .join(u'\n')
                .toStdString(),
            QStringList({"212-34-0001 Al Duplicate SSN; " + uncarried, "212-34-0001 Al Duplicate SSN; " + uncarried,
                         "212-34-0002 Bo " + conflict, "212-34-0002 Cy " + conflict, "212-34-0003 Di " + uncarried})
                .join(u'\n')
                .toStdString());
  EXPECT_EQ(out.counts.listed, 5);
}

// Texts that are no amount, amounts above the W-2's limit and SSNs the
// "Invalid SSN" message names are refused row by row with their reason,
// never stored as typed, cut or read as another number.
TEST_F(W2Import, RefusesWhatIsNoValueRowByRow) {
  const struct {
    const char *ssn, *last, *wages;
    const char *refused;  // SSN and note in the error list; null: posted
  } cases[] = {
      {"212-34-0001", "Letters", "12abc", "212-34-0001 This is not an amount. Please enter digits with at most one decimal point."},
      {"212-34-0002", "Inf", "inf", "212-34-0002 This is not an amount. Please enter digits with at most one decimal point."},
      {"212-34-0003", "Nan", "nan", "212-34-0003 This is not an amount. Please enter digits with at most one decimal point."},
      {"212-34-0004", "Formula", "=SUM(A1:A2)", "212-34-0004 This is not an amount. Please enter digits with at most one decimal point."},
      {"212-34-0005", "Points", "1.2.3", "212-34-0005 This is not an amount. Please enter digits with at most one decimal point."},
      {"212-34-0006", "Exponent", "1e308", "212-34-0006 This is not an amount. Please enter digits with at most one decimal point."},
      {"212-34-0007", "Negative", "-5", "212-34-0007 This box takes no negative amount."},
      {"212-34-0008", "Large", "1,000,000,000", "212-34-0008 The maximum amount allowed in this field is 999,999,999.99."},
      {"212-34-0009", "Rounded", "999999999.996",
       "212-34-0009 Box 1 takes dollars and cents: please enter no more than two decimals."},
      {"212-34-0010", "Mills", "12.345", "212-34-0010 Box 1 takes dollars and cents: please enter no more than two decimals."},
      {"12345678901234", "Long", "10", "12345678901234 SSN not in proper format"},
      {"123-45-6789", "Listed", "10", "123-45-6789 Invalid SSN"},
      {"666-12-3456", "Area", "10", "666-12-3456 Invalid SSN"},
      {"555555555", "Repeated", "10", "555-55-5555 Invalid SSN"},
      {"212-34-1001", "Largest", "999,999,999.99", nullptr},
      {"900-12-3456", "Nine", "  1,234.5 ", nullptr},
      {"212-34-1002", "Cents", ".5", nullptr},
      {"212-34-1003", "Zeros", "12.3400", nullptr},
  };
  QList<QStringList> rows;
  QStringList refused;
  for (const auto &c : cases) {
    rows << Row(QString::fromLatin1(c.ssn), QStringLiteral("Al"), QString::fromLatin1(c.last),
                QString::fromLatin1(c.wages));
    // A wages text that is no amount is so in boxes 3 and 5 too: the row
    // is listed once with each.
    if (c.refused) {
      const QString note = QString::fromLatin1(c.refused);
      // The SSN's notes name no box; an amount's name its column.
      const bool amount = !note.contains(QLatin1String("SSN"));
      QStringList each;
      for (const char *box : {"1", "3", "5"}) {
        QString words = note.section(u' ', 1);
        words.replace(QLatin1String("Box 1 "), QStringLiteral("Box %1 ").arg(QLatin1String(box)));
        each << words + QStringLiteral(" (column BOX%1)").arg(QLatin1String(box));
      }
      refused << (amount ? note.section(u' ', 0, 0) + u' ' + each.join(QStringLiteral("; ")) : note);
    }
    // The largest box 1 beside social security and Medicare wages at the
    // wage base, which the save holds them to.
    if (QLatin1String(c.last) == QLatin1String("Largest")) rows.last()[13] = rows.last()[15] = QStringLiteral("117,000");
  }
  // A row refused for its amount is no duplicate of a good row of its SSN.
  rows << Row(QStringLiteral("212-34-1002"), QStringLiteral("Al"), QStringLiteral("Cents"), QStringLiteral("5x"));
  refused << QStringLiteral("212-34-1002 %1 (column BOX1); %1 (column BOX3); %1 (column BOX5)").arg(formdata::kNotAnAmountMsg);
  refused.sort();

  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.original, rows.size());
  EXPECT_EQ(out.counts.errors, refused.size());
  EXPECT_EQ(out.counts.total, 4);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                                  "'W2' ORDER BY SSN || ' ' || NOTES")),
            refused);
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || WAGES || ' ' || SS_WAGES FROM W2 ORDER BY EE_SSN")),
            (QStringList{"212-34-1001 999999999.99 117000.00", "212-34-1002 0.50 0.50",
                         "212-34-1003 12.34 12.34", "900-12-3456 1234.50 1234.50"}));
  EXPECT_EQ(Text(QStringLiteral("SELECT WAGES FROM W3 WHERE COMPFEDID = 1")), QStringLiteral("1000001247.33"));
}

// Rows the W-2 screen and the payee screen would not take are refused with
// their reason, and the counts add up: names and addresses with characters
// no form carries, states the program does not know, a W-2 that names no
// one (neither a last name nor a street line), box 12 codes not in its list.
TEST_F(W2Import, RefusesRowsTheScreensWouldNotTake) {
  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("W2"))->module();
  // The sheet cell and staged column of box 12a's code.
  QString code12a;
  for (const imports::ReturnColumn &r : m.returns)
    if (r.column == QLatin1String("BX13_COD1")) code12a = r.from;
  int code12aCell = -1;
  for (const imports::StageColumn &c : m.columns)
    if (c.name == code12a) code12aCell = c.sheet - 1;
  ASSERT_GE(code12aCell, 0);
  const struct {
    const char *ssn;
    int cell;            // the cell changed (-1: none)
    const char16_t *to;  // its text
    QString reason;      // "" posted
  } cases[] = {
      {"212-34-0001", 0, u"A\tnn", QStringLiteral("Unprintable character in ") + m.first},
      {"212-34-0002", 2, u"Lee\u200F", QStringLiteral("Unprintable character in ") + m.last},
      {"212-34-0003", 7, u"Pe\x1Boria", QStringLiteral("Unprintable character in ") + m.city},
      {"212-34-0004", 5, u"9 Oak\r\nAve", QStringLiteral("Unprintable character in ") + m.street1},
      {"212-34-0010", 0, u"Ann\x7F", QStringLiteral("Unprintable character in ") + m.first},
      {"212-34-0011", 5, u"1 Elm\u2028St", QStringLiteral("Unprintable character in ") + m.street1},
      {"212-34-0005", 8, u"XX", QStringLiteral("Unknown state in ") + m.state},
      {"212-34-0006", 40, u"ZZ", QStringLiteral("Unknown state in ")},
      {"212-34-0009", code12aCell, u"ZZ", QStringLiteral("Unknown code ZZ in ") + code12a},
      // Box d takes the recipient's account number whole, as his record
      // and the W-2 screen do (the e-file names one its record cannot carry).
      {"212-34-0031", 10, u"ABCD1234", {}},
      {"212-34-1007", 10, u"ABC1234", {}},
      {"212-34-1004", code12aCell, u"dd", {}},  // a code of the list, in either case
      // No last name, though an address: the screen's save asks for one.
      {"212-34-1001", 2, u"", QStringLiteral("Employee Last Name is required.")},
      {"212-34-1002", 8, u"pr", {}},  // a territory
      {"212-34-1003", -1, u"", {}},
      {"212-34-1005", 7, u"Pe\u00f1a", {}},  // a letter beyond ASCII
  };
  QList<QStringList> rows;
  QStringList refused;
  for (const auto &c : cases) {
    QStringList row = Row(QString::fromLatin1(c.ssn), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("10"));
    if (c.cell >= 0) row[c.cell] = QString::fromUtf16(c.to);
    rows << row;
    if (!c.reason.isEmpty()) refused << QString::fromLatin1(c.ssn) + u' ' + c.reason;
  }
  QStringList nobody = Row(QStringLiteral("212-34-0007"), QStringLiteral("Al"), QString(), QStringLiteral("10"));
  nobody[5].clear();
  rows << nobody;
  refused << QStringLiteral("212-34-0007 No last name and no address");
  // No amount that makes a W-2 (a zero is none), as the screen's save
  // refuses it.
  for (const char *wages : {"", "0"}) {
    QStringList none = Row(QStringLiteral("212-34-001%1").arg(*wages ? 4 : 3), QStringLiteral("Al"), QStringLiteral("Doe"),
                           QLatin1String(wages));
    none[23].clear();  // nor box 12a's amount
    rows << none;
    refused << QStringLiteral("212-34-001%1 Please enter at least one Amount.").arg(*wages ? 4 : 3);
  }
  // The save's rules of the social security and Medicare boxes (3 to 7:
  // cells N to R), in its words; a box 4 that is not 6.2 percent of box 3
  // is not one of them.
  const struct {
    const char *ssn, *box3, *box4, *box5, *box6, *box7, *note;
  } social[] = {
      {"212-34-0021", "10000", "", "9000", "", "",
       "Medicare wages and tips (Box 5) must be greater than OR equal to Social Security Wage (Box 3) + Social "
       "Security Tips (Box 7)."},
      {"212-34-0022", "10000", "", "10000", "", "500",
       "Medicare wages and tips (Box 5) must be greater than OR equal to Social Security Wage (Box 3) and Social "
       "Security Tips (Box 7)."},
      {"212-34-0023", "117000", "", "118000", "", "1000",
       "Social Security Wage (Box 3) + Social Security Tips (Box 7) must not be more than $117,000.00"},
      {"212-34-0024", "117000", "7254.01", "117000", "", "", "Social security tax withheld (Box 4) cannot exceed $7,254.00."},
      {"212-34-0025", "0", "50", "100", "", "", "Please enter zero in Social Security Tax withheld (Box 4)."},
      {"212-34-0026", "0", "", "0", "10", "", "Please enter zero in Medicare Tax withheld (Box 6)."},
      {"212-34-1006", "13750", "2000", "13750", "199.38", "", nullptr},
  };
  for (const auto &c : social) {
    QStringList row = Row(QString::fromLatin1(c.ssn), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("10"));
    const char *cells[] = {c.box3, c.box4, c.box5, c.box6, c.box7};
    for (int i = 0; i < 5; ++i) row[13 + i] = QString::fromLatin1(cells[i]);
    rows << row;
    if (c.note) refused << QString::fromLatin1(c.ssn) + u' ' + QString::fromLatin1(c.note);
  }
  // A row wrong in several columns is refused for the first: the
  // recipient's state before a state line's, a state before a code.
  QStringList several = Row(QStringLiteral("212-34-0012"), QStringLiteral("Al"), QStringLiteral("Doe"), QStringLiteral("10"));
  several[40] = QStringLiteral("ZZ");
  several[8] = QStringLiteral("XX");
  several[code12aCell] = QStringLiteral("ZZ");
  rows << several;
  refused << QStringLiteral("212-34-0012 Unknown state in ") + m.state;
  QList<QStringList> withNul = {Row(QStringLiteral("212-34-0008"), QStringLiteral("Al"), QStringLiteral("Doe"),
                                    QStringLiteral("10"))};
  withNul[0][7] = QStringLiteral("Peo") + QChar(0) + QStringLiteral("ria");
  rows << withNul;
  refused << QStringLiteral("212-34-0008 Unprintable character in ") + m.city;
  refused.sort();

  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Text(QStringLiteral("SELECT CONTR_NO FROM W2 WHERE EE_SSN = '212-34-0031'")), QStringLiteral("ABCD1234"));
  const QStringList listed = Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                                                   "AND FILETYPE = 'W2' ORDER BY SSN"));
  ASSERT_EQ(listed.size(), refused.size());
  for (int i = 0; i < listed.size(); ++i) EXPECT_TRUE(listed[i].startsWith(refused[i])) << listed[i].toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN FROM W2 ORDER BY EE_SSN")),
            (QStringList{"212-34-0031", "212-34-1002", "212-34-1003", "212-34-1004", "212-34-1005", "212-34-1006",
                         "212-34-1007"}));
  EXPECT_EQ(out.counts.original, rows.size());
  EXPECT_EQ(out.counts.errors, refused.size());
  EXPECT_EQ(out.counts.total, 7);
  EXPECT_EQ(out.counts.original, out.counts.errors + out.counts.total);
}

// Amounts of a text file reach the check as typed: those in the stored
// form already are kept, the others formed or refused with their reason.
TEST_F(W2Import, TextAmountsAreFormedOrRefusedAsTyped) {
  const struct {
    const char *ssn, *wages;
    const char *result;  // the stored wages, or the note of the refused row
  } cases[] = {
      {"212-34-0001", "52000.50", "52000.50"},
      {"212-34-0002", "999999999.99", "999999999.99"},
      {"212-34-0003", "0.05", "0.05"},
      {"212-34-0004", "0012.00", "12.00"},
      {"212-34-0005", "1,234.5", "1234.50"},
      {"212-34-0006", "7", "7.00"},
      {"212-34-0007", "12.345", "Box 1 takes dollars and cents: please enter no more than two decimals. (column BOX1)"},
      {"212-34-0008", "1000000000.00", "The maximum amount allowed in this field is 999,999,999.99. (column BOX1)"},
      {"212-34-0009", "-5.00", "This box takes no negative amount. (column BOX1)"},
      {"212-34-0010", "1.00.00", "This is not an amount. Please enter digits with at most one decimal point. (column BOX1)"},
  };
  QByteArray text;
  QStringList expected;
  for (const auto &c : cases) {
    text += QByteArray("Al\t\tLee\t\t") + c.ssn + "\t1 Main\t\tPeoria\tIL\t61602\t\t" + c.wages + "\n";
    expected << QString::fromLatin1(c.ssn) + u' ' + QString::fromLatin1(c.result);
  }
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), false, {}};
  const ImportOutcome out =
      imports::ImportReturnText(request, TextFile(QStringLiteral("w2.txt"), text), {u'\t', {}, false}, {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2' UNION ALL SELECT "
                                  "EE_SSN || ' ' || WAGES FROM W2 ORDER BY 1")),
            expected);
}

// A code box is posted in capitals whichever row brings the small letter:
// the first, the middle one, or none.
TEST_F(W2Import, CodesArePostedInCapitalsInEveryRow) {
  for (const QStringList &codes : {QStringList{"d", "D", "D"}, QStringList{"D", "e", "D"}, QStringList{"D", "E", "D"}}) {
    QList<QStringList> rows;
    for (int i = 0; i < codes.size(); ++i) {
      rows << Row(QStringLiteral("212-34-100%1").arg(i), QStringLiteral("Ann"), QStringLiteral("Oak"), QStringLiteral("10"));
      rows.back()[8] = QStringLiteral("IL");
      rows.back()[21] = codes[i];
    }
    ASSERT_TRUE(Import(rows).imported()) << codes.join(u',').toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT BX13_COD1 FROM W2 WHERE COMPFEDID = 1 ORDER BY EE_SSN")),
              (QStringList{codes[0].toUpper(), codes[1].toUpper(), codes[2].toUpper()}))
        << codes.join(u',').toStdString();
  }
}

TEST_F(W2Import, PostsTheBoxesAsTheFormKeepsThem) {
  ASSERT_TRUE(Import({Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("O'Neil"),
                          QStringLiteral("52,000.5"))})
                  .imported());
  const auto w2 = [&](const char *column) {
    return Text(QStringLiteral("SELECT %1 FROM W2 WHERE COMPFEDID = 1").arg(QLatin1String(column)));
  };
  EXPECT_EQ(w2("WAGES"), QStringLiteral("52000.50"));
  EXPECT_EQ(w2("SS_WAGES"), QStringLiteral("52000.50"));
  EXPECT_EQ(w2("DEP_BENF"), QStringLiteral("0.00"));  // a 0 given, kept as the screen keeps it
  EXPECT_EQ(w2("BX13_COD1"), QStringLiteral("D"));
  EXPECT_EQ(w2("BX13_AMT1"), QStringLiteral("100.00"));
  EXPECT_EQ(w2("STAT_EE"), QString());  // "n": not a statutory employee
  EXPECT_EQ(w2("E_ID_LN1"), QStringLiteral("IL-77"));
  EXPECT_EQ(w2("EE_LNAME"), QStringLiteral("O\"Neil"));
  EXPECT_EQ(w2("EE_ADDR1"), QStringLiteral("9 Oak Ave"));
  EXPECT_EQ(w2("EMP_CITY"), QStringLiteral("Peoria, IL 61602"));
  EXPECT_EQ(w2("E_NAME"), QStringLiteral("Payer 1"));
  EXPECT_EQ(w2("FEDERALID"), QStringLiteral("12-3456781"));
  EXPECT_EQ(w2("YEAR"), QStringLiteral("X"));
  EXPECT_EQ(w2("VOID"), QString());
  EXPECT_EQ(Text(QStringLiteral("SELECT NAMELIST FROM PERSON")), QStringLiteral("212-34-5678   O\"Neil, Ann"));
  EXPECT_EQ(Count(QStringLiteral("SELECT [W2] FROM PERSON")), -1);
  EXPECT_EQ(Text(QStringLiteral("SELECT AccountNumber FROM ControlID WHERE TaxForm = 'W2'")), QStringLiteral("C-O\"N"));
  EXPECT_EQ(Text(QStringLiteral("SELECT FileIndicator || Agency FROM EfileLog WHERE TaxForm = 'W2'")),
            QStringLiteral("OOSSA"));
  // The W-3 counts it; the state's number is recorded.
  EXPECT_EQ(Text(QStringLiteral("SELECT TOT_FORMS || ' ' || WAGES FROM W3 WHERE COMPFEDID = 1")),
            QStringLiteral("1 52000.50"));
  EXPECT_EQ(Text(QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = 1 AND State = 'IL'")),
            QStringLiteral("IL-77"));
}

// New recipients are numbered on from the payer's highest in the order of
// their SSNs, whatever the order of the sheet; each recipient, new or the
// payer's own from before, takes the whole address of its SSN's first row.
// The W-2 switch is on for exactly the recipients holding a W-2 afterwards.
TEST_F(W2Import, RecipientsNumberedBySsnTakeTheirFirstRowsAddress) {
  AddPerson(1, 4, QStringLiteral("212-34-0002"), QStringLiteral("Al"), QStringLiteral("Lee"));
  AddPerson(1, 3, QStringLiteral("212-34-0001"), QStringLiteral("No"), QStringLiteral("Return"));
  Exec(QStringLiteral("UPDATE PERSON SET [W2] = -1 WHERE PersID = 3"));  // its W-2 is gone
  QList<QStringList> rows = {
      Row(QStringLiteral("212-34-0009"), QStringLiteral("Cy"), QStringLiteral("Nine"), QStringLiteral("1")),
      Row(QStringLiteral("212-34-0005"), QStringLiteral("Bo"), QStringLiteral("Five"), QStringLiteral("2")),
      Row(QStringLiteral("212-34-0002"), QStringLiteral("Al"), QStringLiteral("Lee"), QStringLiteral("3")),
      Row(QStringLiteral("212-34-0009"), QStringLiteral("Cy"), QStringLiteral("Nine"), QStringLiteral("4")),
  };
  rows[1][5] = QStringLiteral(" 1 First St ");
  rows[2][5] = QStringLiteral("2 Second St");
  rows[3][5] = QStringLiteral("3 Last St");
  rows[2][7] = QStringLiteral("Springfield");
  rows[2][9] = QStringLiteral("62701");
  ASSERT_TRUE(Import(rows, true).imported());
  // The payer's recipient from before takes the whole address of the row,
  // its city, state and ZIP with its street.
  EXPECT_EQ(Text(QStringLiteral("SELECT ADDRESS1 || '|' || ADDRESS2 || '|' || CITY || '|' || STATE || '|' || ZIP FROM "
                                "PERSON WHERE CompanyID = 1 AND PersID = 4")),
            QStringLiteral("2 Second St||Springfield|IL|62701"));
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID || '|' || SSN || '|' || ADDRESS1 || '|' || NAMELIST FROM PERSON WHERE "
                                  "CompanyID = 1 ORDER BY PersID"))
                .join(u'/')
                .toStdString(),
            "3|212-34-0001||212-34-0001   Return, No/4|212-34-0002|2 Second St|212-34-0002   Lee, Al/"
            "6|212-34-0005|1 First St|212-34-0005   "
            "Five, Bo/7|212-34-0009|9 Oak Ave|212-34-0009   Nine, Cy");
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || PERSID || ' ' || ID_CLIENT FROM W2 ORDER BY EE_SSN, ID_CLIENT")),
            (QStringList{"212-34-0002 4 1", "212-34-0005 6 1", "212-34-0009 7 1", "212-34-0009 7 2"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || [W2] FROM PERSON ORDER BY PersID")),
            (QStringList{"3 0", "4 -1", "6 -1", "7 -1"}));
}

// A recipient held before takes its row's address exactly as a new one
// does, whether it held that address already, with an empty part left
// NULL, or with one part different; one who holds it in other capitals
// alone keeps his spelling, of each part so held, in whatever piece of
// the save he lies.
TEST_F(W2Import, HeldRecipientsEndWithTheirRowsAddressByteForByte) {
  struct Held {
    const char *ssn, *set;
  };
  const Held held[] = {
      {"212-34-0001", "ADDRESS1 = '9 Oak Ave', ADDRESS2 = '', CITY = 'Peoria', STATE = 'IL', ZIP = '61602'"},
      {"212-34-0002", "ADDRESS1 = '9 OAK AVE', ADDRESS2 = '', CITY = 'peoria', STATE = 'il', ZIP = '61602'"},
      {"212-34-0003", "ADDRESS1 = '9 Oak Ave', ADDRESS2 = NULL, CITY = 'Peoria', STATE = 'IL', ZIP = NULL"},
      {"212-34-0004", "ADDRESS1 = '9 Oak Ave', ADDRESS2 = '', CITY = 'Peoria', STATE = 'IL', ZIP = '61603'"},
      {"212-34-0005", "ADDRESS1 = '9 OAK AVE', ADDRESS2 = '', CITY = 'Peoria', STATE = 'IL', ZIP = '61603'"},
  };
  for (const std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    SCOPED_TRACE(piece ? "a piece a recipient" : "one piece");
    std::optional<payees::PiecesScope> pieces;
    if (piece) pieces.emplace(piece);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM W2"));
      Exec(QStringLiteral("DELETE FROM PERSON"));
    }
    QList<QStringList> rows;
    int number = 0;
    for (const Held &h : held) {
      ++number;
      AddPerson(1, number, QString::fromLatin1(h.ssn), QStringLiteral("Held"), QStringLiteral("Lee%1").arg(number));
      Exec(QStringLiteral("UPDATE PERSON SET %1 WHERE PersID = %2").arg(QLatin1String(h.set)).arg(number));
      rows << Row(QString::fromLatin1(h.ssn), QStringLiteral("Held"), QStringLiteral("Lee%1").arg(number),
                  QStringLiteral("10"));
    }
    rows << Row(QStringLiteral("212-34-0009"), QStringLiteral("New"), QStringLiteral("Nine"), QStringLiteral("10"));
    ASSERT_TRUE(Import(rows).imported());
    const QString address = QStringLiteral(
        "SELECT quote(ADDRESS1) || quote(ADDRESS2) || quote(CITY) || quote(STATE) || quote(ZIP) FROM PERSON WHERE SSN = ?");
    const QString asNew = Text(address, {QStringLiteral("212-34-0009")});
    ASSERT_FALSE(asNew.isEmpty());
    for (const Held &h : held) {
      SCOPED_TRACE(h.ssn);
      // His street in other capitals alone stays his beside a ZIP the row
      // changes, which is the row's.
      const QString ssn = QString::fromLatin1(h.ssn);
      QString own = asNew;
      if (ssn == QLatin1String("212-34-0002")) own = QStringLiteral("'9 OAK AVE''''peoria''il''61602'");
      if (ssn == QLatin1String("212-34-0005")) own.replace(QStringLiteral("'9 Oak Ave'"), QStringLiteral("'9 OAK AVE'"));
      EXPECT_EQ(Text(address, {ssn}).toStdString(), own.toStdString());
    }
  }
}

// Each held recipient the rows name takes the whole address of his TIN's
// first row as the row spells it (a later row of the TIN in other letters
// and at another address does not move him again); those whose address
// changes are told by number, one that held it already is not. Two held
// recipients of one TIN are neither moved: the row is refused.
TEST_F(W2Import, HeldRecipientsOfATinTakeItsFirstRowAsSpelled) {
  const struct {
    int number;
    const char *ssn, *last, *set;
  } held[] = {
      {1, "212-34-0001", "Lee", "ADDRESS1 = '1 Old St', CITY = 'Aurora', ZIP = '60505'"},
      {2, "212-34-0002", "Lee", "ADDRESS1 = '9 Oak Ave', ADDRESS2 = '', CITY = 'Peoria', STATE = 'IL', ZIP = '61602'"},
      {3, "212-34-0003", "Lee", "ADDRESS1 = '9 Oak Ave', ADDRESS2 = '', CITY = 'Peoria', STATE = 'IL', ZIP = NULL"},
      {4, "212-34-0004", "Lee", "ADDRESS1 = '2 Old St'"},
      {5, "212-34-0004", "Ray", "ADDRESS1 = '3 Old St'"},
  };
  for (const auto &h : held) {
    AddPerson(1, h.number, QString::fromLatin1(h.ssn), QStringLiteral("Held"), QString::fromLatin1(h.last));
    Exec(QStringLiteral("UPDATE PERSON SET %1 WHERE PersID = %2").arg(QLatin1String(h.set)).arg(h.number));
  }
  QList<QStringList> rows;
  for (const char *ssn : {"212-34-0001", "212-34-0002", "212-34-0003", "212-34-0004"})
    rows << Row(QString::fromLatin1(ssn), QStringLiteral("Held"), QStringLiteral("Lee"), QStringLiteral("10"));
  // The first TIN again, in other letters: the same recipient's spelling,
  // with a street and city of its own.
  QStringList again = Row(QStringLiteral("212-34-0001"), QStringLiteral("HELD"), QStringLiteral("LEE"), QStringLiteral("5"));
  again[5] = QStringLiteral(" 5 Elm St ");
  again[7] = QStringLiteral("PEORIA ");
  rows << again;
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || quote(ADDRESS1) || quote(ADDRESS2) || quote(CITY) || "
                                  "quote(STATE) || quote(ZIP) FROM PERSON WHERE CompanyID = 1 AND PersID <= 3 ORDER BY "
                                  "PersID"))
                .join(u'/')
                .toStdString(),
            "1 '9 Oak Ave''''Peoria''IL''61602'/2 '9 Oak Ave''''Peoria''IL''61602'/"
            "3 '9 Oak Ave''''Peoria''IL''61602'");
  EXPECT_EQ(Column(QStringLiteral("SELECT ADDRESS1 FROM PERSON WHERE PersID > 3 ORDER BY PersID")),
            (QStringList{"2 Old St", "3 Old St"}));
  EXPECT_EQ(out.counts.errors, 1);
  EXPECT_EQ(out.moved.count, 2);
  EXPECT_EQ(out.moved.names, (QStringList{"Held Lee", "Held Lee"}));
}

// Rows that differ only in the letter case of the recipient's values are
// one recipient, spelled as its first row; it takes no number of its own
// for the other spelling, so the next SSN's number follows on.
TEST_F(W2Import, RowsDifferingOnlyInLetterCaseAreOneRecipient) {
  QList<QStringList> rows = {
      Row(QStringLiteral("212-34-0001"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1")),
      Row(QStringLiteral("212-34-0002"), QStringLiteral("Bo"), QStringLiteral("Ray"), QStringLiteral("2")),
      Row(QStringLiteral("212-34-0001"), QStringLiteral("ANN"), QStringLiteral("lee"), QStringLiteral("3")),
  };
  rows[0][7] = QStringLiteral("Peoria");
  rows[2][7] = QStringLiteral("PEORIA");
  rows[2][5] = QStringLiteral("5 Elm St");
  ASSERT_TRUE(Import(rows).imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID || '|' || FNAME || '|' || LNAME || '|' || CITY || '|' || ADDRESS1 "
                                  "FROM PERSON WHERE CompanyID = 1 ORDER BY PersID")),
            (QStringList{"1|Ann|Lee|Peoria|9 Oak Ave", "2|Bo|Ray|Peoria|9 Oak Ave"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || PERSID || ' ' || ID_CLIENT FROM W2 ORDER BY rowid")),
            (QStringList{"212-34-0001 1 1", "212-34-0002 2 1", "212-34-0001 1 2"}));
}

// Hundreds of recipients out of TIN order, each TIN once (posted from the
// rows as read) or on two and three rows (staged): one recipient per TIN,
// numbered in TIN order, and each W-2 with its own recipient and numbered
// within it in the order of the rows.
TEST_F(W2Import, ManyRecipientsOutOfOrderAreOnePerTinNumberedInTinOrder) {
  struct Case {
    const char *name;
    int tins;
    int rowsPerTin;
  };
  // The recipients are written many to a statement: 1523 leaves a part of one over.
  for (const Case c : {Case{"each TIN once", 1500, 1}, Case{"TINs repeated", 700, 3}, Case{"a part over", 1523, 1}}) {
    SCOPED_TRACE(c.name);
    // The recipients go with every row that holds their numbers.
    for (const char *table : {"PERSON", "W2", "ControlID"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    QList<QStringList> rows;
    const int count = c.tins * c.rowsPerTin;
    for (int i = 0; i < count; ++i) {
      const int tin = int((qint64(i) * 7919) % c.tins);  // every TIN, in a scattered order
      rows << Row(QStringLiteral("212-%1-%2").arg(10 + tin / 1000).arg(1000 + tin % 1000),
                  i % 2 ? QStringLiteral("ANN") : QStringLiteral("Ann"), QStringLiteral("Lee%1").arg(tin),
                  QString::number(i + 1));
    }
    ASSERT_TRUE(Import(rows).imported());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), c.tins);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(PersID) FROM PERSON WHERE CompanyID = 1")), c.tins);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON a JOIN PERSON b ON a.SSN < b.SSN AND a.PersID > "
                                   "b.PersID")),
              0);
    // Each recipient holds its own row's names, not a neighbour's.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE LNAME IS NOT 'Lee' || ((SUBSTR(SSN, 5, 2) - 10) * "
                                   "1000 + SUBSTR(SSN, 8, 4) - 1000) OR FNAME NOT IN ('Ann', 'ANN')")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), count);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 w JOIN PERSON p ON p.PersID = w.PERSID AND "
                                   "p.CompanyID = w.COMPFEDID WHERE p.SSN <> w.EE_SSN")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 a WHERE CAST(ID_CLIENT AS INTEGER) <> (SELECT COUNT(*) "
                                   "FROM W2 b WHERE b.EE_SSN = a.EE_SSN AND b.rowid <= a.rowid)")),
              0);
  }
}

// What an import's statements call (each row's recipient and number, the
// recipients that hold a return: lists as long as the rows) and its
// tables of the temporary schema (the order of its rows) are gone from
// the connection once the import ends, by every road, and made again by
// the next import.
TEST_F(W2Import, AnImportLeavesNothingOfItsOwnOnTheConnection) {
  const auto tempTables = [] {
    return Column(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table' ORDER BY name"));
  };
  const QStringList tablesBefore = tempTables();
  // Past a block the rows go to a table of the file, which goes too.
  const imports::HeldRoomScope room(imports::HeldRoom{0, 512});
  const auto blocksTable = [] {
    return Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"),
                 {QString::fromLatin1(sql::HeldRows::spillTable())});
  };
  const auto callable = [] {
    QStringList named;
    for (const char *call : {"import_recipient(1)", "import_place(1)", "import_holds_return(1)",
                             "import_plainly_stored('1')", "import_clean_names('A')"}) {
      sqlite3_stmt *st = nullptr;
      if (sqlite3_prepare_v2(sql::Engine::handle(*db().GetDBHandle()), (QByteArray("SELECT ") + call).constData(), -1,
                             &st, nullptr) == SQLITE_OK)
        named << QString::fromLatin1(call);
      sqlite3_finalize(st);
    }
    return named;
  };
  QList<QStringList> rows;
  for (int i = 0; i < 40; ++i)
    rows << Row(QStringLiteral("212-34-%1").arg(1000 + i), QStringLiteral("Ann"), QStringLiteral("Lee%1").arg(i),
                QString::number(i + 1));
  QList<QStringList> refused = rows;
  refused << Row(QStringLiteral("12"), QStringLiteral("Two"), QStringLiteral("Digits"), QStringLiteral("1"));
  QByteArray text;
  for (int i = 0; i < 40; ++i)
    text += QByteArray("Al\t\tLee\t\t212-35-") + QByteArray::number(1000 + i) + "\t1 Main\t\tPeoria\tIL\t61602\t\t7\n";
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), true, {}};
  struct Road {
    const char *name;
    std::function<ImportOutcome()> import;
    qint64 w2s;  // the payer's W-2s after it
  } roads[] = {
      {"rows that all pass", [&] { return Import(rows); }, 40},
      {"rows one of which is refused", [&] { return Import(refused); }, 40},
      {"a text file", [&] {
         return imports::ImportReturnText(request, TextFile(QStringLiteral("w2.txt"), text), {u'\t', {}, false}, {});
       }, 80},
      {"rows that all pass, again", [&] { return Import(rows); }, 40},
  };
  for (const Road &road : roads) {
    SCOPED_TRACE(road.name);
    ASSERT_TRUE(road.import().imported());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), road.w2s);
    EXPECT_EQ(callable().join(u' ').toStdString(), "");
    EXPECT_EQ(tempTables().join(u' ').toStdString(), tablesBefore.join(u' ').toStdString());
    EXPECT_EQ(blocksTable(), 0);
  }
}

// Rows past the room the held rows keep in memory go to the file a block
// at a time and are read back by each road that reads them: the rows
// posted from memory (the clean step's rewrites of them among them), those
// staged where a row is refused or a TIN repeats, a blank row between.
// Each import writes what it writes with every row in memory, and none
// leaves the table of its blocks, nor does one that fails.
TEST_F(W2Import, RowsPastTheRoomInMemoryImportAsThoseWithin) {
  const auto dump = [] {
    QStringList out;
    for (const char *table : {"W2", "PERSON", "TempPayeeErr", "W3", "StateID"}) {
      QStringList values;
      for (const sql::ColumnDef &c : db().GetDBHandle()->columns(QLatin1String(table)))
        values << QStringLiteral("quote(\"%1\")").arg(c.name);
      out << Column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(values.join(QStringLiteral(" || '|' || ")),
                                                                           QLatin1String(table)));
    }
    return out;
  };
  const auto blocksTable = [] {
    return Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"),
                 {QString::fromLatin1(sql::HeldRows::spillTable())});
  };
  // Rows every check passes, each its own; every third with its SSN
  // without dashes, which the clean step rewrites.
  const imports::ModuleDef &m = *imports::FindModule(QStringLiteral("W2"));
  QList<QStringList> passing;
  for (int i = 0; i < 120; ++i) {
    QStringList r = RowWithMarks(m, QString::fromLatin1(i % 3 ? "212-34-%1" : "21234%1").arg(1000 + i), QString());
    *CellOf(m, r, m.last) = QStringLiteral("Doe%1").arg(i);
    passing << r;
  }
  QList<QStringList> blank = passing, refused = passing, repeated = passing, moved = passing;
  for (int i = 0; i < moved.size(); i += 2) *CellOf(m, moved[i], m.street1) = QStringLiteral("%1 New St").arg(i);
  blank.insert(60, QStringList(54));
  refused.insert(90, Row(QStringLiteral("12"), QStringLiteral("Two"), QStringLiteral("Digits"), QStringLiteral("1")));
  repeated << Row(QStringLiteral("212-34-1010"), QStringLiteral("Ann"), QStringLiteral("Lee10"), QStringLiteral("7"));
  const QList<QStringList> none;
  const struct {
    const char *name;
    const QList<QStringList> &rows;
    qint64 w2s;                       // the W-2s it posts
    const QList<QStringList> &before;  // imported first: the recipients the payer holds
  } cases[] = {{"rows that all pass", passing, 120, none},
               {"a blank row between", blank, 120, none},
               {"a row refused", refused, 120, none},
               {"a TIN repeated under another name", repeated, 119, none},
               {"rows into the recipients they made, half of them moved", moved, 120, passing}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList within, past;
    for (const bool spill : {false, true}) {
      for (const char *table : {"W2", "PERSON", "TempPayeeErr", "W3", "StateID"})
        Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
      // No block kept in memory, each of 512 bytes: a few rows a block.
      std::optional<imports::HeldRoomScope> room;
      if (spill) room.emplace(imports::HeldRoom{0, 512});
      if (!c.before.isEmpty()) {
        ASSERT_TRUE(Import(c.before).imported());
      }
      const ImportOutcome out = Import(c.rows);
      ASSERT_TRUE(out.imported());
      (spill ? past : within) = dump() << QStringLiteral("%1 %2").arg(out.counts.total).arg(out.counts.original);
      ASSERT_GT((spill ? past : within).size(), 240);
      EXPECT_EQ(blocksTable(), 0);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), c.w2s);
    EXPECT_EQ(past.join(u'\n').toStdString(), within.join(u'\n').toStdString());
  }
  // A post that fails undoes the blocks written with the rest.
  const imports::HeldRoomScope room(imports::HeldRoom{0, 512});
  MakeFail(QStringLiteral("W2"), "INSERT");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Import(c.rows).state, ImportOutcome::State::Failed);
    EXPECT_EQ(blocksTable(), 0);
  }
  // A block the engine refuses fails the import as it reads the rows, and
  // the payer's W-2s stay as they were. (The refusal is the connection's
  // own, of its temporary schema: a trigger the file held would go with
  // the table the import makes fresh.)
  Exec(QStringLiteral("DROP TRIGGER \"fail_W2_INSERT\""));
  const qint64 w2s = Count(QStringLiteral("SELECT COUNT(*) FROM W2"));
  Exec(QLatin1String(sql::HeldRows::spillTableSql()));
  Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_block BEFORE INSERT ON main.%1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
           .arg(QLatin1String(sql::HeldRows::spillTable())));
  const ImportOutcome refusedBlock = Import(passing);
  EXPECT_EQ(refusedBlock.state, ImportOutcome::State::Failed);
  EXPECT_EQ(refusedBlock.failedStep, QStringLiteral("copying the rows into the staging table"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), w2s);
}

// While the rows are read and held, the blocks written past the room in
// memory are read back only by the post: the engine's cache keeps a few
// pages of them, not the rows over again beside the rows held and their
// names' keys, into an empty payer and over the same W-2s alike.
TEST_F(W2Import, ReadingTheRowsKeepsFewPagesOfTheBlocksWritten) {
  const imports::HeldRoomScope room(imports::HeldRoom{0, 1 << 16});
  // Rows every check passes, each its own, with long street lines.
  const imports::ModuleDef &m = *imports::FindModule(QStringLiteral("W2"));
  constexpr int kRows = 80000;
  QList<QStringList> rows;
  for (int i = 0; i < kRows; ++i) {
    QStringList r = RowWithMarks(
        m, QStringLiteral("%1-%2-%3").arg(200 + i / 9000).arg(10 + i / 100 % 90).arg(1000 + i % 100), QString());
    *CellOf(m, r, m.last) = QStringLiteral("Doe%1").arg(i);
    *CellOf(m, r, m.street1) = QStringLiteral("%1 Long Road").arg(i).leftJustified(22, u'A');
    *CellOf(m, r, m.street2) = QStringLiteral("Suite %1").arg(i).leftJustified(22, u'A');
    rows << r;
  }
  sqlite3 *const handle = sql::Engine::handle(*db().GetDBHandle());
  const auto blockBytes = [&] {
    sqlite3_stmt *st = nullptr;
    const QByteArray sum = QByteArray("SELECT SUM(LENGTH(bytes)) FROM ") + sql::HeldRows::spillTable();
    const qint64 bytes = sqlite3_prepare_v2(handle, sum.constData(), -1, &st, nullptr) == SQLITE_OK &&
                                 sqlite3_step(st) == SQLITE_ROW
                             ? sqlite3_column_int64(st, 0)
                             : 0;
    sqlite3_finalize(st);
    return bytes;
  };
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "over the same W-2s" : "into an empty payer");
    int mostCached = 0;
    qint64 written = 0;
    const imports::RowSource reading = [&](const std::function<void(const QStringList &)> &row) {
      for (qsizetype i = 0; i < rows.size(); ++i) {
        row(rows[i]);
        int used = 0, highest = 0;
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        mostCached = std::max(mostCached, used);
      }
      written = blockBytes();
      return true;
    };
    const ImportOutcome out = imports::ImportReturnRows(
        {imports::FindImportType(QStringLiteral("W2")), Payer(), append, {}}, reading, {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), append ? 2 * kRows : kRows);
    EXPECT_GT(written, 6 << 20);
    EXPECT_LT(mostCached, 9 << 19);
  }
}

// The new recipients' pass grows lists as long as the rows; the pages the
// reading wrote (the rows past the room in memory) are let go before it,
// so the engine's cache then holds a few pages, not the rows over again.
TEST_F(W2Import, TheRecipientsPassHoldsFewPagesOfTheRowsWritten) {
  static sqlite3 *handle = nullptr;
  static int mostCached = 0;
  static qint64 blockBytes = -1;  // what the blocks of rows hold as the pass starts
  handle = sql::Engine::handle(*db().GetDBHandle());
  mostCached = 0;
  blockBytes = -1;
  imports::FoldCombinationHashesForTesting([](quint64 h) {
    if (blockBytes < 0) {
      sqlite3_stmt *st = nullptr;
      const QByteArray sum = QByteArray("SELECT SUM(LENGTH(bytes)) FROM ") + sql::HeldRows::spillTable();
      blockBytes = sqlite3_prepare_v2(handle, sum.constData(), -1, &st, nullptr) == SQLITE_OK &&
                           sqlite3_step(st) == SQLITE_ROW
                       ? sqlite3_column_int64(st, 0)
                       : 0;
      sqlite3_finalize(st);
    }
    int used = 0, highest = 0;
    sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    mostCached = std::max(mostCached, used);
    return h;
  });
  const imports::HeldRoomScope room(imports::HeldRoom{0, 1 << 16});
  // Rows every check passes, each its own, with a long street line.
  const imports::ModuleDef &m = *imports::FindModule(QStringLiteral("W2"));
  QList<QStringList> rows;
  for (int i = 0; i < 40000; ++i) {
    QStringList r = RowWithMarks(
        m, QStringLiteral("%1-%2-%3").arg(200 + i / 9000).arg(10 + i / 100 % 90).arg(1000 + i % 100), QString());
    *CellOf(m, r, m.last) = QStringLiteral("Doe%1").arg(i);
    *CellOf(m, r, m.street1) = QStringLiteral("%1 Long Road").arg(i).leftJustified(22, u'A');
    *CellOf(m, r, m.street2) = QStringLiteral("Suite %1").arg(i).leftJustified(22, u'A');
    rows << r;
  }
  const ImportOutcome out = Import(rows);
  imports::FoldCombinationHashesForTesting(nullptr);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 40000);
  EXPECT_GT(blockBytes, 3500 << 10);
  EXPECT_LT(mostCached, 3 << 20);
}

// An import over the payer's returns writes its rows into the pages the
// returns it replaces freed; none of its statements keeps a first image of
// each page it takes over (a journal of the statement, in memory, as long
// as the rows), so it takes no more of the engine than the first import.
TEST_F(W2Import, OverwritingThePayersReturnsTakesNoMoreOfTheEngineThanTheFirstImport) {
  const imports::ModuleDef &m = *imports::FindModule(QStringLiteral("W2"));
  QList<QStringList> rows;
  for (int i = 0; i < 3000; ++i) {
    QStringList r = RowWithMarks(m, QStringLiteral("%1-%2-%3").arg(300 + i / 900).arg(10 + i / 10 % 90).arg(1000 + i % 10),
                                 QString());
    *CellOf(m, r, m.last) = QStringLiteral("Doe%1").arg(i);
    rows << r;
  }
  sql::Database &engine = db().Connection();
  engine.watchStatementMemory(true);
  qint64 most[2] = {};
  for (qint64 &taken : most) {
    ASSERT_TRUE(Import(rows).imported());
    taken = engine.takeMostStatementMemory();
  }
  engine.watchStatementMemory(false);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 3000);
  EXPECT_LT(most[1], most[0] + (256 << 10)) << most[0];
}

// The temporary schema lives in memory: an Overwrite keeps the list of the
// recipients whose switch it may turn off (every one holding a return of
// the type) where its pages pass through the page cache, so its temporary
// pages at their most are the first import's, not a row per held return.
// The Overwrite's own temporary triggers, which the first import has no
// held recipient to need, may take one more page of the temporary
// schema's list of its objects, or not, as the list's free room falls;
// a row per return of 3,000 would take several pages beyond it.
TEST_F(W2Import, OverwritingThePayersReturnsKeepsNoRowPerReturnInTheTemporarySchema) {
  const imports::ModuleDef &m = *imports::FindModule(QStringLiteral("W2"));
  QList<QStringList> rows;
  for (int i = 0; i < 3000; ++i) {
    QStringList r = RowWithMarks(m, QStringLiteral("%1-%2-%3").arg(300 + i / 900).arg(10 + i / 10 % 90).arg(1000 + i % 10),
                                 QString());
    *CellOf(m, r, m.last) = QStringLiteral("Doe%1").arg(i);
    rows << r;
  }
  // The temporary schema's pages after each statement, at their most.
  static qint64 mostTempPages = 0;
  sqlite3 *handle = sql::Engine::handle(db().Connection());
  sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, [](unsigned, void *, void *p, void *) {
    static bool counting = false;  // the count's own statement is not counted
    if (std::exchange(counting, true)) return 0;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(sqlite3_db_handle(static_cast<sqlite3_stmt *>(p)), "PRAGMA temp.page_count", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      mostTempPages = std::max<qint64>(mostTempPages, sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    counting = false;
    return 0;
  }, nullptr);
  qint64 most[2] = {};
  for (qint64 &pages : most) {
    mostTempPages = 0;
    ASSERT_TRUE(Import(rows).imported());
    pages = mostTempPages;
  }
  sqlite3_trace_v2(handle, 0, nullptr, nullptr);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 3000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE W2 = -1")), 3000);
  EXPECT_LE(most[1], most[0] + 1) << most[0];
}

// A text import numbers its rows through work tables of its own (its rows
// listed by TIN through one keyed by TIN and row, not sorted in memory):
// they are in the file while it runs, where their pages pass through the
// page cache, not in the temporary schema, which lives in memory and would
// hold a row for every row staged; they are gone once it ends, whether it
// posted the rows or failed.
TEST_F(W2Import, ATextImportKeepsItsRowsOrderInTheFileOnlyWhileItRuns) {
  const auto tables = [](const char *schema) {
    return Column(QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name IN ('ImportOrder', 'ImportTop', "
                                 "'ImportBase', 'ImportSort') ORDER BY name")
                      .arg(QLatin1String(schema)));
  };
  // The rows of every table of the temporary schema (none of them served
  // rows, as a text import stages its rows in the file).
  const auto tempRows = [] {
    qint64 rows = 0;
    for (const QString &table : Column(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table'")))
      rows += Count(QStringLiteral("SELECT COUNT(*) FROM temp.\"%1\"").arg(table));
    return rows;
  };
  QByteArray text;
  for (int i = 0; i < 40; ++i)
    text += QByteArray("Al\t\tLee\t\t212-35-") + QByteArray::number(1000 + i * 7 % 30) +
            "\t1 Main\t\tPeoria\tIL\t61602\t\t7\n";
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), false, {}};
  QStringList inFile, inTemp;
  qint64 mostTempRows = 0;
  const ImportOutcome out =
      imports::ImportReturnText(request, TextFile(QStringLiteral("w2.txt"), text), {u'\t', {}, false},
                                [&](const QString &said) {
                                  if (said.startsWith(request.type->module()->recordsText)) {
                                    inFile << tables("sqlite_master");
                                    inTemp << tables("sqlite_temp_master");
                                  }
                                  mostTempRows = std::max(mostTempRows, tempRows());
                                });
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), 40);
  // Ten SSNs on two rows, out of order: each W-2 numbered within its SSN
  // in the order of the rows.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND ID_CLIENT = '2'")), 10);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 a WHERE CAST(ID_CLIENT AS INTEGER) <> (SELECT COUNT(*) "
                                 "FROM W2 b WHERE b.EE_SSN = a.EE_SSN AND b.rowid <= a.rowid)")),
            0);
  inFile.removeDuplicates();
  EXPECT_EQ(inFile.join(u' ').toStdString(), "ImportBase ImportOrder ImportSort ImportTop");
  EXPECT_EQ(inTemp.join(u' ').toStdString(), "");
  EXPECT_EQ(mostTempRows, 0);
  EXPECT_EQ(tables("sqlite_master").join(u' ').toStdString(), "");

  // Left in the file by a run that stopped before its end, they go with the
  // next import's end, though it fails (a first line naming a column the
  // template lacks).
  Exec(QStringLiteral("CREATE TABLE ImportOrder (n INTEGER PRIMARY KEY, rid INTEGER, grp TEXT)"));
  Exec(QStringLiteral("INSERT INTO ImportOrder (rid, grp) VALUES (1, '212-35-1000')"));
  const QByteArray wide = "FIRSTNAME\tNOSUCH\n" + text;
  EXPECT_FALSE(
      imports::ImportReturnText(request, TextFile(QStringLiteral("wide.txt"), wide), {u'\t', {}, true}, {}).imported());
  EXPECT_EQ(tables("sqlite_master").join(u' ').toStdString(), "");
  EXPECT_EQ(tables("sqlite_temp_master").join(u' ').toStdString(), "");
}

// No work table adopts what the file holds under its name: a table of the
// program's very definition with triggers of the file's own, or a view,
// under the name of each work table an import writes (its rows' order,
// its recipients' lists, its refused rows' faults, the rows held past
// memory) never sees a row, on Add and Overwrite, a sheet or a text, with
// rows refused, and the import goes through.
TEST_F(W2Import, NoWorkTableAdoptsAnObjectTheFileHoldsUnderItsName) {
  Exec(QStringLiteral("CREATE TABLE Fired (what TEXT)"));
  AddPerson(1, 4, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 4, '1')"));
  QByteArray text;
  for (int i = 0; i < 20; ++i)
    text += QByteArray("Al\t\tLee\t\t212-35-") + QByteArray::number(1000 + i % 7) + "\t1 Main\t\tPeoria\tIL\t61602\t\t7\n";
  text += "Bad\t\tRow\t\t12\t1 Main\t\tPeoria\tIL\t61602\t\t7\n";
  const imports::HeldRoomScope room(imports::HeldRoom{0, 512});
  for (const sql::SchemaObject &work : filework::Definitions()) {
    if (work.type != QLatin1String("table") || work.name == QLatin1String(sql::kAttributesTable)) continue;
    for (const bool asView : {false, true}) {
      if (!asView && work.sql.isEmpty()) continue;
      SCOPED_TRACE(work.name.toStdString() + (asView ? " as a view" : " with triggers"));
      if (asView) {
        Exec(QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS rid, 2 AS pid, 3 AS n").arg(work.name));
      } else {
        Exec(work.sql);
        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
          Exec(QStringLiteral("CREATE TRIGGER fire_%1 AFTER %1 ON %2 BEGIN INSERT INTO Fired VALUES ('%2 %1'); "
                              "DELETE FROM [1099MISC]; END")
                   .arg(QLatin1String(event), work.name));
      }
      for (const bool append : {true, false}) {
        const ImportOutcome sheet =
            Import({Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("5")),
                    Row(QStringLiteral("987-65-4321"), QStringLiteral("Zed"), QStringLiteral("New"), QStringLiteral("7")),
                    Row(QStringLiteral("12"), QStringLiteral("Two"), QStringLiteral("Digits"), QStringLiteral("1"))},
                    append);
        EXPECT_TRUE(sheet.imported()) << sheet.FailureMessage().toStdString();
        imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), append, {}};
        const ImportOutcome typed =
            imports::ImportReturnText(request, TextFile(QStringLiteral("w2.txt"), text), {u'\t', {}, false}, {});
        EXPECT_TRUE(typed.imported()) << typed.FailureMessage().toStdString();
      }
      EXPECT_EQ(Column(QStringLiteral("SELECT what FROM Fired")).join(u',').toStdString(), "");
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC]")), 1);
      Exec(QStringLiteral("DROP %1 IF EXISTS %2").arg(asView ? QStringLiteral("VIEW") : QStringLiteral("TABLE"), work.name));
    }
  }
}

TEST_F(W2Import, AddKeepsEarlierW2sAndOverwriteReplacesThem) {
  AddPerson(1, 4, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (1, 4, '1', "
                      "'212-34-5678', '10.00', 'X', '')"));
  Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES ('x', 'x', 'CA', "
                      "'typed', 1)"));
  ASSERT_TRUE(Import({Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                          QStringLiteral("5"))},
                     true)
                  .imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || ' ' || ID_CLIENT FROM W2 ORDER BY ID_CLIENT")),
            (QStringList{"4 1", "4 2"}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT [W2] FROM PERSON")), -1);
  EXPECT_EQ(Text(QStringLiteral("SELECT TOT_FORMS || ' ' || WAGES FROM W3 WHERE COMPFEDID = 1")),
            QStringLiteral("2 15.00"));
  EXPECT_EQ(Text(QStringLiteral("SELECT StateID FROM StateID WHERE State = 'CA'")), QStringLiteral("typed"));

  ASSERT_TRUE(Import({Row(QStringLiteral("987-65-4321"), QStringLiteral("Zed"), QStringLiteral("New"),
                          QStringLiteral("7"))})
                  .imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || ID_CLIENT FROM W2")), QStringList{"987-65-4321 1"});
  EXPECT_EQ(Count(QStringLiteral("SELECT [W2] FROM PERSON WHERE SSN = '212-34-5678'")), 0);
  EXPECT_EQ(Text(QStringLiteral("SELECT TOT_FORMS || ' ' || WAGES FROM W3 WHERE COMPFEDID = 1")),
            QStringLiteral("1 7.00"));
}

// An Overwrite takes away the payer's W-2s alone, and tells the work
// session each one it deletes, whether the payer holds every W-2 of the
// file (the table is emptied whole) or another payer, numbered below or
// above him, holds some too.
TEST_F(W2Import, AnOverwriteDeletesThePayersOwnW2sAndTellsEachOne) {
  struct Case {
    int payer, other;  // the payer overwritten; the other holding a W-2 (0: none)
  };
  for (const Case c : {Case{1, 0}, Case{1, 2}, Case{2, 1}}) {
    SCOPED_TRACE(testing::Message() << "payer " << c.payer << ", other " << c.other);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    if (Count(QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE CompanyID = 2")) == 0) AddPayer(SamplePayer(2));
    AddPerson(c.payer, 4, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    for (int k = 1; k <= 3; ++k)
      Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (?, 4, ?, "
                          "'212-34-5678', '10.00', 'X', '')"),
           {c.payer, QString::number(k)});
    if (c.other != 0) {
      AddPerson(c.other, 1, QStringLiteral("323-45-6789"), QStringLiteral("Bo"), QStringLiteral("Orr"));
      Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (?, 1, '1', "
                          "'323-45-6789', '20.00', 'X', '')"),
           {c.other});
    }
    const QStringList old = Column(QStringLiteral("SELECT rowid FROM W2 WHERE COMPFEDID = ? ORDER BY rowid"), {c.payer});
    QStringList deleted;
    int owner = 0;
    Db().watchRows(&owner, {[](const char *table) { return qstrcmp(table, "W2") == 0; },
                            [&](int op, const char *, qint64 rowid) {
                              if (op == SQLITE_DELETE) deleted << QString::number(rowid);
                            }});
    imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(c.payer), false, {}};
    const ImportOutcome out = imports::ImportReturnRows(
        request, sheetrows::Of({Row(QStringLiteral("987-65-4321"), QStringLiteral("Zed"), QStringLiteral("New"),
                                    QStringLiteral("7"))}),
        {});
    Db().unwatchRows(&owner);
    ASSERT_TRUE(out.imported());
    EXPECT_EQ(deleted, old);
    EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || ID_CLIENT FROM W2 WHERE COMPFEDID = ?"), {c.payer}),
              QStringList{"987-65-4321 1"});
    EXPECT_EQ(Column(QStringLiteral("SELECT COMPFEDID || ' ' || EE_SSN FROM W2 WHERE COMPFEDID <> ?"), {c.payer}),
              c.other != 0 ? QStringList{QStringLiteral("%1 323-45-6789").arg(c.other)} : QStringList{});
  }
}

// The steps the engine takes over every statement a connection runs while
// the count lasts, but those whose text holds one of `leftOut`.
class EngineSteps {
 public:
  explicit EngineSteps(sqlite3 *h, QList<QByteArray> leftOut = {}) : h_(h), leftOut_(std::move(leftOut)) {
    sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &EngineSteps::OnTrace, this);
  }
  ~EngineSteps() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
  EngineSteps(const EngineSteps &) = delete;
  EngineSteps &operator=(const EngineSteps &) = delete;
  qint64 steps = 0;

 private:
  static int OnTrace(unsigned type, void *self, void *statement, void *) {
    if (type != SQLITE_TRACE_PROFILE) return 0;
    auto *count = static_cast<EngineSteps *>(self);
    auto *st = static_cast<sqlite3_stmt *>(statement);
    const QByteArrayView text(sqlite3_sql(st));
    for (const QByteArray &out : count->leftOut_)
      if (text.contains(out)) return 0;
    const int n = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
    count->steps += n;
    if (qEnvironmentVariableIsSet("VANTREL_TEST_STEPS") && n > 2000)
      fprintf(stderr, "%d steps: %s\n", n, text.toByteArray().constData());
    return 0;
  }
  sqlite3 *h_;
  QList<QByteArray> leftOut_;
};

// An import into a payer that holds recipients reads those its rows name
// or its returns leave, not every one the payer holds: the same rows cost
// the engine hardly more beside three thousand recipients more, held as
// the program keeps them (a name list each, no null, no return).
TEST_F(W2Import, AnImportReadsOnlyTheHeldRecipientsItTouches) {
  const auto hold = [&](int from, int to) {
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO PERSON "
                        "(CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, STATE, ZIP) SELECT 1, "
                        "i, printf('3%02d-44-%04d', i / 10000, i % 10000), -1, 'Held', 'Lee' || i, 'Lee' || i || ', Held', "
                        "'1 Elm', 'Dover', 'DE', '19901' FROM n"),
         {from, to});
  };
  hold(1, 100);
  QList<QStringList> rows = {Row(QStringLiteral("300-44-0007"), QStringLiteral("Held"), QStringLiteral("Lee7"),
                                 QStringLiteral("10"))};
  for (int i = 1; i <= 5; ++i)
    rows << Row(QStringLiteral("212-34-000%1").arg(i), QStringLiteral("New"), QStringLiteral("Lee%1").arg(i),
                QStringLiteral("10"));
  const auto import = [&] {
    const EngineSteps count(sql::Engine::handle(*db().GetDBHandle()));
    EXPECT_TRUE(Import(rows).imported());
    return count.steps;
  };
  import();
  const qint64 few = import();
  hold(201, 3200);
  const qint64 many = import();
  EXPECT_LT(many - few, 3000) << few << " steps beside 100 held, " << many << " beside 3,100";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE W2 <> 0")), 6);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 3105);
}

// An Add import into a payer holding W-2s numbers each new one on from
// the highest of its TIN, in the order of the rows, and reads the returns
// of the recipients its rows name, not every return the payer holds: the
// same rows cost the engine hardly more beside three thousand returns more
// of recipients they do not name.
TEST_F(W2Import, AnAddImportNumbersOnFromTheHeldReturnsItsRowsName) {
  const auto hold = [&](int from, int to) {
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO PERSON "
                        "(CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, STATE, ZIP, W2) SELECT "
                        "1, i, printf('3%02d-44-%04d', i / 10000, i % 10000), -1, 'Held', 'Lee' || i, 'Lee' || i || ', "
                        "Held', '1 Elm', 'Dover', 'DE', '19901', -1 FROM n"),
         {from, to});
    Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) SELECT 1, PersID, '1', "
                        "SSN, '10.00', 'X', '' FROM PERSON WHERE PersID BETWEEN ? AND ?"),
         {from, to});
  };
  hold(1, 100);
  // A held TIN's highest is its highest number, not its count.
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (1, 7, '5', "
                      "'300-44-0007', '10.00', 'X', '')"));
  const auto held = [&](const char *tin) {
    return Row(QString::fromLatin1(tin), QStringLiteral("Held"), QStringLiteral("Lee7"), QStringLiteral("10"));
  };
  const auto fresh = [&](int i) {
    return Row(QStringLiteral("212-34-000%1").arg(i), QStringLiteral("New"), QStringLiteral("Lee%1").arg(i),
               QStringLiteral("10"));
  };
  const QList<QStringList> rows = {fresh(3), held("300-44-0007"), fresh(1), fresh(3), held("300-44-0007"), fresh(2)};
  // The new W-2s as TIN, recipient and number, in the order written.
  const auto import = [&](qint64 &steps) {
    const qint64 last = Count(QStringLiteral("SELECT MAX(rowid) FROM W2"));
    {
      // Left out: the W-3's totals, which sum every W-2 of the payer, and
      // the list of its W-2s' control numbers, made again whole.
      const EngineSteps count(sql::Engine::handle(*db().GetDBHandle()),
                              {"ValSums(", "COUNT(*) FROM \"W2\"", "INSERT INTO ControlID"});
      EXPECT_TRUE(Import(rows, true).imported());
      steps = count.steps;
    }
    return Column(QStringLiteral("SELECT EE_SSN || ' ' || PERSID || ' ' || ID_CLIENT FROM W2 WHERE rowid > ? ORDER BY "
                                 "rowid"),
                  {last});
  };
  qint64 few = 0, many = 0;
  EXPECT_EQ(import(few), (QStringList{"212-34-0003 103 1", "300-44-0007 7 6", "212-34-0001 101 1", "212-34-0003 103 2",
                                      "300-44-0007 7 7", "212-34-0002 102 1"}));
  Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) INSERT INTO W2 "
                      "(COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) SELECT 1, 11 + i % 30, 2 + i / 30, "
                      "printf('300-44-%04d', 11 + i % 30), '10.00', 'X', '' FROM n"));
  EXPECT_EQ(import(many), (QStringList{"212-34-0003 103 3", "300-44-0007 7 8", "212-34-0001 101 2",
                                       "212-34-0003 103 4", "300-44-0007 7 9", "212-34-0002 102 2"}));
  EXPECT_LT(many - few, 3000) << few << " steps beside 101 held W-2s, " << many << " beside 3,107";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 3101 + 12);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE W2 <> -1")), 0);
}

// The held recipients the rows name are switched on by their numbers, found
// together where those lie close: one whose number lies among theirs but
// is stored as a fraction is none of them, and stays as it was.
TEST_F(W2Import, AHeldNumberStoredAsAFractionIsNoneOfThoseSwitchedOn) {
  for (const QVariant &number : {QVariant(1), QVariant(2), QVariant(2.5), QVariant(3)})
    Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                        "STATE, ZIP, W2) VALUES (1, ?, printf('300-44-%04d', CAST(? * 2 AS INTEGER)), -1, 'Held', 'Lee', "
                        "'Lee, Held', '1 Elm', 'Dover', 'DE', '19901', 0)"),
         {number, number});
  QList<QStringList> rows;
  for (const char *tin : {"300-44-0002", "300-44-0004", "300-44-0006"})
    rows << Row(QString::fromLatin1(tin), QStringLiteral("Held"), QStringLiteral("Lee"), QStringLiteral("10"));
  ASSERT_TRUE(Import(rows).imported());
  EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(PersID || ':' || W2, ' ') FROM (SELECT PersID, W2 FROM PERSON "
                                "ORDER BY PersID)")),
            QStringLiteral("1:-1 2:-1 2.5:0 3:-1"));
}

// Each state of either line is recorded once, in capitals, with the first
// of its numbers in order, every second line read before the first lines:
// a number on the second line wins over the first's. A row with half a
// line is refused, and a number already recorded stays.
TEST_F(W2Import, EachStateTakesTheLastOfItsNumbersSecondLineFirst) {
  Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES ('x', 'x', 'WI', "
                      "'typed', 1), ('x', 'x', 'TX', 'old', 1)"));
  // state 1, number 1, state 2, number 2
  const char *const lines[][4] = {
      {"il", "b-2", "ca", "ca-2"}, {" IL", "a-1", "", ""},        {"CA", "ca-9", "ny", "ny-1"}, {"NY", "ny-2", "CA", "ca-1"},
      {"", "zz-1", "", ""},        {"TX", "tx-1", "TX", "tx-0"}, {"WI", "", "", ""},          {"MN", "mn-1", "mn", "MN-0"},
  };
  QList<QStringList> rows;
  int n = 0;
  for (const auto &l : lines) {
    QStringList r = Row(QStringLiteral("212-34-%1").arg(1000 + n++), QStringLiteral("Ann"), QStringLiteral("Lee"),
                        QStringLiteral("10"));
    r[at("STATE_1")] = QLatin1String(l[0]);
    r[at("STATE_ID1")] = QLatin1String(l[1]);
    r[at("STATE_2")] = QLatin1String(l[2]);
    r[at("STATE_ID2")] = QLatin1String(l[3]);
    rows << r;
  }
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT State || ' ' || StateID || ' ' || CompName FROM StateID WHERE CompanyID = 1 "
                                  "ORDER BY rowid")),
            (QStringList{"WI typed x", "TX TX-0 x", "CA CA-2 Payer 1", "IL B-2 Payer 1", "MN MN-0 Payer 1",
                         "NY NY-1 Payer 1"}))
      << Column(QStringLiteral("SELECT State || ' ' || StateID || ' ' || CompName FROM StateID ORDER BY rowid"))
             .join(u'|')
             .toStdString();
  // Half a state line is refused as the screen's save refuses it, and
  // records nothing.
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr ORDER BY SSN")),
            (QStringList{"212-34-1004 For Box 15 Both State Code and ID must be entered. (column STATE_1)",
                         "212-34-1006 For Box 15 Both State Code and ID must be entered. (column STATE_ID1)"}));
}

// Counts the inserts into an import's staging table while it lasts.
class StagedInserts {
 public:
  StagedInserts(sqlite3 *h, const QString &staging) : h_(h), insert_("INSERT INTO " + staging.toUtf8()) {
    sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &StagedInserts::OnTrace, this);
  }
  ~StagedInserts() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
  StagedInserts(const StagedInserts &) = delete;
  StagedInserts &operator=(const StagedInserts &) = delete;
  qint64 count = 0;

 private:
  static int OnTrace(unsigned, void *self, void *p, void *) {
    auto *s = static_cast<StagedInserts *>(self);
    if (QByteArrayView(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).startsWith(s->insert_)) ++s->count;
    return 0;
  }
  sqlite3 *h_;
  QByteArray insert_;
};

// The state lines are read where the rows lie: held in memory when every
// row passes, from the staging table when one is refused. Either way each
// value is trimmed and its ASCII letters put in capitals, and a pair seen
// again, in any spelling, changes nothing.
// A text file whose every record passes as it is read is posted from
// memory, as a workbook of the same rows is, and stores what that workbook
// stores; a record the checks must see is staged alone, one the load must
// read (a value past the columns) sends the whole file there as before.
TEST_F(W2Import, ATextFileOfRowsThatAllPassIsPostedFromMemoryAsTheWorkbookIs) {
  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("W2"))->module();
  sqlite3 *handle = sql::Engine::handle(db().Connection());
  StagedInserts staging(handle, m.staging);
  qint64 &staged = staging.count;
  // Every value of the W-2s and their recipients, as stored, with its type.
  const auto stored = [handle] {
    QStringList out;
    for (const char *table : {"SELECT * FROM W2 ORDER BY rowid", "SELECT * FROM PERSON ORDER BY rowid"}) {
      sqlite3_stmt *st = nullptr;
      sqlite3_prepare_v2(handle, table, -1, &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
          row << QString::number(sqlite3_column_type(st, i)) + u':' +
                     QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                       sqlite3_column_bytes(st, i));
        out << row.join(u'|');
      }
      sqlite3_finalize(st);
    }
    return out;
  };

  QList<QStringList> rows;
  // Rows every check passes; every third with its SSN without dashes and
  // a name in lower case, which the clean step rewrites.
  for (int i = 0; i < 12; ++i) {
    QStringList r = RowWithMarks(m, QString::fromLatin1(i % 3 ? "212-36-%1" : "21236%1").arg(1000 + i), QString());
    *CellOf(m, r, m.last) = QString::fromLatin1(i % 3 ? "Doe%1" : " doe%1 ").arg(i);
    rows << r;
  }
  const auto text = [&](const QList<QStringList> &lines, const QByteArray &extra) {
    QByteArray out;
    for (const QStringList &r : lines) out += r.mid(0, m.sheetColumns).join(u'\t').toUtf8() + '\n';
    return TextFile(QStringLiteral("w2.txt"), out + extra);
  };
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), false, {}};
  staged = 0;
  ASSERT_TRUE(Import(rows).imported());
  ASSERT_EQ(staged, 0) << "the workbook's rows are posted from memory";
  const QStringList fromBook = stored();
  ASSERT_EQ(fromBook.size(), 24);

  struct Case {
    const char *what;
    QByteArray extra;  // a record after the good ones
    qint64 staged;     // the rows that pass through the staging table
    int errors;
  };
  const QByteArray bad = Row(QStringLiteral("12"), QStringLiteral("Bad"), QStringLiteral("Ssn"), QStringLiteral("5"))
                             .mid(0, m.sheetColumns)
                             .join(u'\t')
                             .toUtf8() +
                         '\n';
  const QByteArray wide = rows[1].mid(0, m.sheetColumns).join(u'\t').toUtf8().replace("212-36-1001", "212-37-1001") +
                          "\tpast the columns\n";
  const std::vector<Case> cases = {
      {"every record passes", {}, 0, 0},
      {"a TIN the checks refuse", bad, 1, 1},
      {"a value past the template's columns", wide, 13, 1},
  };
  for (const Case &c : cases) {
    staged = 0;
    const ImportOutcome out = imports::ImportReturnText(request, text(rows, c.extra), {u'\t', {}, false}, {});
    ASSERT_TRUE(out.imported()) << c.what << ": " << out.FailureMessage().toStdString();
    EXPECT_EQ(staged, c.staged) << c.what;
    EXPECT_EQ(out.counts.errors, c.errors) << c.what;
    EXPECT_EQ(stored().join(u'\n').toStdString(), fromBook.join(u'\n').toStdString()) << c.what;
  }
}

// The rows the judge does not pass are staged alone, wherever they lie in
// the sheet, and checked there; the others are posted from memory. What is
// stored and listed is what checking every row in the staging table stores
// and lists: the W-2s and recipients column by column, the error list with
// its words and e-file notices, the counts. A row the checks keep (posted
// with a note, or with a state the post puts in capitals) takes its place
// among the others; a refused row whose TIN a good row has too sends every
// row to the staging table. A text file's rows are staged as its load
// stages them, and the file is not read again unless the post must take
// every row from the staging table.
TEST_F(W2Import, RowsThatDoNotPassAreCheckedAloneAndStoreWhatCheckingEveryRowStores) {
  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("W2"))->module();
  sqlite3 *handle = sql::Engine::handle(db().Connection());
  StagedInserts staging(handle, m.staging);
  qint64 &staged = staging.count;
  const auto tin = [](int i) { return QStringLiteral("212-38-%1").arg(1000 + i); };
  const auto row = [&](int i) {
    QStringList r = RowWithMarks(m, tin(i), QString());
    *CellOf(m, r, m.last) = QStringLiteral("Doe%1").arg(i);
    return r;
  };
  const QString amount = m.AmountColumns().front();
  using Spoil = std::function<void(QStringList &)>;
  const Spoil noAmount = [&](QStringList &r) { *CellOf(m, r, amount) = QStringLiteral("abc"); };
  const Spoil badTin = [&](QStringList &r) { *CellOf(m, r, m.tin) = QStringLiteral("12"); };
  const Spoil both = [&](QStringList &r) { noAmount(r), badTin(r); };
  const Spoil uncarried = [&](QStringList &r) { *CellOf(m, r, m.first) = QStringLiteral("\u0414\u0430\u0440\u044c\u044f"); };
  const Spoil lowerState = [&](QStringList &r) { *CellOf(m, r, m.state) = QStringLiteral("tx"); };
  const Spoil longName = [&](QStringList &r) { *CellOf(m, r, m.first) = QStringLiteral("Annabellemarietherese"); };
  const Spoil tinOfNext = [&](QStringList &r) { *CellOf(m, r, m.tin) = tin(16), noAmount(r); };
  const Spoil keptUnderTinOfNext = [&](QStringList &r) { *CellOf(m, r, m.tin) = tin(16), longName(r); };
  struct Case {
    const char *what;
    std::vector<std::pair<int, Spoil>> spoilt;
    qint64 staged;      // the rows that pass through the staging table
    qint64 textStaged;  // the same of the text file: its rows again where the post takes every row from there
  };
  const std::vector<Case> cases = {
      {"the first row", {{0, noAmount}}, 1, 1},
      {"a middle row", {{20, badTin}}, 1, 1},
      {"the last row", {{39, both}}, 1, 1},
      {"several in a row, and more", {{10, noAmount}, {11, badTin}, {12, both}, {13, noAmount}, {30, badTin}}, 5, 5},
      {"one the checks keep with a note", {{0, longName}, {5, noAmount}, {39, longName}}, 3, 43},
      // The post's clean-up of names rewrites rows in the staging table.
      {"ones whose name or state the post rewrites", {{7, lowerState}, {8, noAmount}, {9, uncarried}}, 40, 43},
      {"a refused row's TIN on a good row", {{15, tinOfNext}, {25, badTin}}, 40, 42},
      {"a kept row's TIN on a good row", {{15, keptUnderTinOfNext}}, 40, 41},
  };
  const auto text = [&](const QList<QStringList> &rows) {
    QByteArray out;
    for (const QStringList &r : rows) out += r.mid(0, m.sheetColumns).join(u'\t').toUtf8() + '\n';
    return TextFile(QStringLiteral("w2.txt"), out);
  };
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), false, {}};
  const auto run = [&](const QList<QStringList> &rows, bool fromText) {
    for (const char *table : {"W2", "PERSON", "TempPayeeErr", "StateID"}) Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    staged = 0;
    const ImportOutcome out = fromText ? imports::ImportReturnText(request, text(rows), {u'\t', {}, false}, {})
                                       : imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList all{QStringLiteral("counts %1 %2 %3 %4")
                        .arg(out.counts.original)
                        .arg(out.counts.total)
                        .arg(out.counts.errors)
                        .arg(out.counts.listed)};
    for (const char *select : {"SELECT * FROM W2 ORDER BY rowid", "SELECT * FROM PERSON ORDER BY rowid",
                               "SELECT * FROM TempPayeeErr ORDER BY rowid", "SELECT * FROM StateID ORDER BY rowid"})
      all << StoredRows(QLatin1String(select));
    return all.join(u'\n').toStdString();
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QList<QStringList> rows;
    for (int i = 0; i < 40; ++i) rows << row(i);
    for (const auto &[i, spoil] : c.spoilt) spoil(rows[i]);
    for (const bool fromText : {false, true}) {
      SCOPED_TRACE(fromText ? "text" : "workbook");
      std::string every;
      {
        const imports::WholeStagingScope whole;
        every = run(rows, fromText);
      }
      EXPECT_EQ(run(rows, fromText), every);
      EXPECT_EQ(staged, fromText ? c.textStaged : c.staged);
    }
  }
}

TEST_F(W2Import, StateLinesReadFromMemoryOrFromTheStagingTableAgree) {
  // state 1, number 1, state 2, number 2
  const char *const lines[][4] = {
      {" ca ", " ca-2 ", "", ""}, {"CA", "CA-10", "", ""},  {"ca", "ca-2", "ny ", "ny-b"},
      {"NY", "ny-b", "ny", "NY-A"}, {"tx", " tx-1", "", ""}, {"Wi", "wi-\u00e9", "", ""},
  };
  for (const bool refused : {false, true}) {
    Exec(QStringLiteral("DELETE FROM StateID"));
    QList<QStringList> rows;
    int n = 0;
    for (const auto &l : lines) {
      QStringList r = Row(QStringLiteral("212-34-%1").arg(1000 + n++), QStringLiteral("Ann"), QStringLiteral("Lee"),
                          QStringLiteral("10"));
      r[at("STATE_1")] = QString::fromUtf8(l[0]);
      r[at("STATE_ID1")] = QString::fromUtf8(l[1]);
      r[at("STATE_2")] = QString::fromUtf8(l[2]);
      r[at("STATE_ID2")] = QString::fromUtf8(l[3]);
      rows << r;
    }
    if (refused) {
      rows << Row(QStringLiteral("12"), QStringLiteral("Bad"), QStringLiteral("Ssn"), QStringLiteral("5"));
      rows.last()[at("STATE_1")] = QString();
      rows.last()[at("STATE_ID1")] = QString();
    }
    const ImportOutcome out = Import(rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.errors, refused ? 1 : 0);
    EXPECT_EQ(Column(QStringLiteral("SELECT State || ' ' || StateID FROM StateID WHERE CompanyID = 1 ORDER BY rowid")),
              (QStringList{"CA CA-2", "NY NY-B", "TX TX-1", QStringLiteral("WI WI-\u00e9")}))
        << (refused ? "from the staging table" : "from memory");
  }
}

// The e-file W-3 counts the payer's e-filed W-2s that rows added to them
// leave; rows that replace the payer's W-2s leave none, and no e-file row.
// The W-3 work table is left as the e-file build leaves it.
TEST_F(W2Import, TheEfileW3FollowsTheW2sTheRowsLeave) {
  AddPerson(1, 4, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID, EFILE) VALUES (1, 4, "
                      "'1', '212-34-5678', '10.00', 'X', '', 'Y')"));
  Exec(QStringLiteral("INSERT INTO W3 (COMPFEDID, FILING, TOT_FORMS) VALUES (1, 'E', 9)"));
  const QStringList row =
      Row(QStringLiteral("987-65-4321"), QStringLiteral("Zed"), QStringLiteral("New"), QStringLiteral("7"));
  ASSERT_TRUE(Import({row}, true).imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT FILING || ' ' || TOT_FORMS || ' ' || WAGES FROM W3 WHERE COMPFEDID = 1 "
                                  "ORDER BY FILING")),
            (QStringList{"E 1 10.00", "P 1 7.00"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT FILING || ' ' || TOT_FORMS FROM TempW3")), QStringList{"E 1"});

  ASSERT_TRUE(Import({row}).imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT FILING || ' ' || TOT_FORMS || ' ' || WAGES FROM W3 WHERE COMPFEDID = 1")),
            QStringList{"P 1 7.00"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempW3")), 0);
}

// The passes over the W-2s for their W-3 sums that run while the count
// lasts.
class W3Passes {
 public:
  explicit W3Passes(sqlite3 *h) : h_(h) { sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &W3Passes::OnTrace, this); }
  ~W3Passes() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
  W3Passes(const W3Passes &) = delete;
  W3Passes &operator=(const W3Passes &) = delete;
  int passes = 0;

 private:
  static int OnTrace(unsigned, void *self, void *statement, void *) {
    const QByteArrayView text(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    if (text.contains("ValSums(")) ++static_cast<W3Passes *>(self)->passes;
    return 0;
  }
  sqlite3 *h_;
};

// Rows added to a payer whose W-2s all count on the paper W-3 are read once
// for both W-3 rows: the paper row counted every W-2, so the e-file row has
// none and one left from before goes. A W-2 e-filed but not counted, or
// counted, has the e-file row built from the W-2s of its own.
TEST_F(W2Import, AddedRowsOverPaperW2sAreReadOnceForBothW3Rows) {
  AddPerson(1, 4, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID, EFILE) VALUES (1, 4, "
                      "'1', '212-34-5678', '10.00', 'X', '', 'N')"));
  const QStringList row =
      Row(QStringLiteral("987-65-4321"), QStringLiteral("Zed"), QStringLiteral("New"), QStringLiteral("7"));
  const QString w3 = QStringLiteral("SELECT FILING || ' ' || TOT_FORMS || ' ' || WAGES FROM W3 WHERE COMPFEDID = 1 "
                                    "ORDER BY FILING");
  const auto add = [&] {
    Exec(QStringLiteral("INSERT INTO W3 (COMPFEDID, FILING, TOT_FORMS) VALUES (1, 'E', 9)"));
    const W3Passes count(sql::Engine::handle(*db().GetDBHandle()));
    EXPECT_TRUE(Import({row}, true).imported());
    return count.passes;
  };
  EXPECT_EQ(add(), 1);
  EXPECT_EQ(Column(w3), QStringList{"P 2 17.00"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempW3")), 0);
  // An unfinished e-filed W-2 counts on neither row.
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID, EFILE) VALUES (1, 4, "
                      "'9', '212-34-5678', '30.00', '', '', 'Y')"));
  EXPECT_EQ(add(), 2);
  EXPECT_EQ(Column(w3), QStringList{"P 3 24.00"});
  Exec(QStringLiteral("UPDATE W2 SET YEAR = 'X' WHERE EFILE = 'Y'"));
  EXPECT_EQ(add(), 2);
  EXPECT_EQ(Column(w3), (QStringList{"E 1 30.00", "P 4 31.00"}));
}

// The passes over the W-2s for their W-3 sums begun from a fold of the
// W-2s from before, and the walks that fold them, while the count lasts.
class SeededW3Passes {
 public:
  explicit SeededW3Passes(sqlite3 *h) : h_(h) {
    sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &SeededW3Passes::OnTrace, this);
  }
  ~SeededW3Passes() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
  SeededW3Passes(const SeededW3Passes &) = delete;
  SeededW3Passes &operator=(const SeededW3Passes &) = delete;
  int passes = 0, folds = 0;

 private:
  static int OnTrace(unsigned, void *self, void *statement, void *) {
    const QByteArrayView text(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    if (text.contains("ValSumsFrom(")) ++static_cast<SeededW3Passes *>(self)->passes;
    if (text.contains("import_w3_fold(")) ++static_cast<SeededW3Passes *>(self)->folds;
    return 0;
  }
  sqlite3 *h_;
};

// Every W3 row, every column, as a text a row.
QStringList W3Rows() {
  QStringList columns;
  for (const auto &c : db().GetDBHandle()->columns(QStringLiteral("W3")))
    columns << QStringLiteral("quote(%1)").arg(sql::quoteIdentifier(c.name));
  const QString text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(" || '|' || ")) +
                       QStringLiteral(" FROM W3 ORDER BY COMPFEDID, FILING");
  QStringList rows;
  const auto c = db().GetDBHandle()->query(sql::Hold::Bounded, text);
  for (c->moveFirst(); !c->eof(); c->moveNext()) rows << c->value(0).toString();
  return rows;
}

// Rows added to held W-2s leave the W-3 as a rebuild from all of them
// would: where the post walks the payer's old W-2s for their numbers and
// he holds most of the table's W-2s, the new ones alone are read, their
// sums begun from those the walk took; where he holds few after the
// insert, or the walk does not run (another payer's W-2s outnumber the
// held recipients), all are read. The old W-2s hold cents no double holds
// (the order of the terms shows), void, e-filed and unfinished ones, state
// lines of two states' spellings, box 12's deferred codes and sick pay;
// one is still numbered '0', which the post numbers after the walk.
TEST_F(W2Import, RowsAddedToHeldW2sLeaveTheW3ARebuildWouldLeave) {
  const struct {
    const char *what;
    int held, oldEach, others, folds, seeded;
  } cases[] = {
      {"the payer holds most of the W-2s", 6, 3, 0, 1, 1},
      {"the payer holds half of the W-2s after the insert", 10, 1, 20, 1, 0},
      {"the held recipients are few beside the W-2s", 6, 3, 40, 0, 0},
  };
  const char *const cents[] = {"0.1", "0.2", "0.3", "1234.07", "0.35", "99999.99", "-0.1", "7.7"};
  // What the rows give: no box takes a negative amount.
  const char *const given[] = {"0.1", "0.2", "0.3", "1234.07", "0.35", "0.7", "2.01", "7.7"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM W3"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    QList<QStringList> rows;
    for (int p = 1; p <= c.held; ++p) {
      const QString ssn = QStringLiteral("212-34-56%1").arg(10 + p);
      const QString last = QStringLiteral("Lee%1").arg(QChar(u'a' + p));
      AddPerson(1, p, ssn, QStringLiteral("Ann"), last);
      for (int k = 0; k < c.oldEach; ++k) {
        const int i = p * 3 + k;
        Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, FEDTX_WH, SS_WAGES, MED_WAGES, "
                            "SICKPAY, BX13_COD1, BX13_AMT1, STATE_LN1, E_ID_LN1, STWGS_LN1, STTX_LN1, YEAR, VOID, EFILE) "
                            "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {p, p == 2 && k == 2 ? QStringLiteral("0") : QString::number(k + 1), ssn,
              QString::fromLatin1(cents[i % 8]), QString::fromLatin1(cents[(i + 3) % 8]),
              QString::fromLatin1(cents[(i + 5) % 8]), QString::fromLatin1(cents[(i + 1) % 8]),
              i % 4 == 0 ? QStringLiteral("X") : QString(), i % 3 == 0 ? QStringLiteral("D") : QStringLiteral("C"),
              QString::fromLatin1(cents[(i + 2) % 8]), i % 5 == 0 ? QStringLiteral("il") : QStringLiteral("IL"),
              QStringLiteral("il-77"), QString::fromLatin1(cents[(i + 4) % 8]), QString::fromLatin1(cents[(i + 6) % 8]),
              i % 7 == 0 ? QString() : QStringLiteral("X"), i % 6 == 0 ? QStringLiteral("x") : QString(),
              i % 5 == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
      }
      QStringList row = Row(ssn, QStringLiteral("Ann"), last, QString::fromLatin1(given[(p + 1) % 8]));
      rows << row;
      if (c.oldEach == 1) continue;
      row[11] = QString::fromLatin1(given[(p + 4) % 8]);
      row[40] = QStringLiteral("WI");
      rows << row;
    }
    if (c.others > 0 && Count(QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE CompanyID = 2")) == 0)
      AddPayer(SamplePayer(2));
    for (int i = 0; i < c.others; ++i)
      Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID, EFILE) VALUES "
                          "(2, 1, ?, '987-65-4321', '0.1', 'X', '', 'N')"),
           {QString::number(i + 1)});
    const SeededW3Passes seeded(sql::Engine::handle(*db().GetDBHandle()));
    ASSERT_TRUE(Import(rows, true).imported());
    EXPECT_EQ(seeded.folds, c.folds);
    EXPECT_EQ(seeded.passes, c.seeded);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")),
              c.held * c.oldEach + rows.size());
    const QStringList imported = W3Rows();
    ASSERT_EQ(imported.size(), c.oldEach == 1 ? 1 : 2) << "a paper row, and an e-file row for the e-filed";
    ASSERT_TRUE(modW3::W2ScreenPaperAndEfileW3(1));
    EXPECT_EQ(imported.join(u'\n'), W3Rows().join(u'\n'));
  }
}

// What the user typed on the W-3 stays through an import that adds to the
// payer's W-2s or replaces them; the boxes he did not type follow the rows.
TEST_F(W2Import, WhatWasTypedOnTheW3StaysThroughAnImport) {
  AddPerson(1, 4, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID, EFILE) VALUES (1, 4, "
                      "'1', '212-34-5678', '10.00', 'X', '', 'N')"));
  Exec(QStringLiteral("INSERT INTO W3 (COMPFEDID, FILING, TOT_FORMS, CTRL_NO, OTHER_EIN, SICKPAYTX, TYPED) VALUES "
                      "(1, 'P', 1, 'CTRL-77', '98-7654320', '150.00', 'SICKPAYTX')"));
  const QStringList row =
      Row(QStringLiteral("987-65-4321"), QStringLiteral("Zed"), QStringLiteral("New"), QStringLiteral("7"));
  const QString w3 = QStringLiteral("SELECT FILING || ' ' || TOT_FORMS || ' ' || WAGES || ' ' || CTRL_NO || ' ' || "
                                    "OTHER_EIN || ' ' || SICKPAYTX FROM W3 WHERE COMPFEDID = 1");
  ASSERT_TRUE(Import({row}, true).imported());
  EXPECT_EQ(Column(w3), QStringList{"P 2 17.00 CTRL-77 98-7654320 150.00"}) << "added to";
  ASSERT_TRUE(Import({row}).imported());
  EXPECT_EQ(Column(w3), QStringList{"P 1 7.00 CTRL-77 98-7654320 150.00"}) << "replaced";
  Exec(QStringLiteral("UPDATE W3 SET TYPED = ''"));
  ASSERT_TRUE(Import({row}).imported());
  EXPECT_EQ(Column(w3), QStringList{"P 1 7.00 CTRL-77 98-7654320 "}) << "box 14 not typed: the W-2s' own";
}

TEST_F(W2Import, FailureWhilePostingLeavesEverythingAsItWas) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN) VALUES (1, 1, '1', '101-11-1111')"));
  Exec(QStringLiteral("INSERT INTO W3 (COMPFEDID, TOT_FORMS) VALUES (1, 1)"));
  MakeFail(QStringLiteral("ControlID"), "INSERT");
  const ImportOutcome out = Import({Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                                        QStringLiteral("5")),
                                    Row(QStringLiteral("12"), QStringLiteral("Bad"), QStringLiteral("Ssn"),
                                        QStringLiteral("5"))});
  EXPECT_EQ(out.state, ImportOutcome::State::Failed);
  EXPECT_EQ(out.failedStep, QStringLiteral("posting the returns"));
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN FROM W2")), QStringList{"101-11-1111"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W3")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM y14W2")), 0);
}

// A row the engine will not stage stops the import: the failure is logged
// with its step, and nothing of the import is kept.
TEST_F(W2Import, ARowTheStagingRefusesIsLoggedAndKeepsNothing) {
  // The connection's own trigger: one of the file's on the staging table
  // goes with the table the import makes again.
  Exec(QStringLiteral("CREATE TEMP TRIGGER fail_staged BEFORE INSERT ON main.y14W2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  const ImportOutcome out = Import({Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                                        QStringLiteral("5"))});
  EXPECT_EQ(out.state, ImportOutcome::State::Failed);
  EXPECT_EQ(out.failedStep, QStringLiteral("copying the rows into the staging table"));
  EXPECT_EQ(Logged(QStringLiteral("Copy y14W2")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);
}

// Rows are staged as the sheet is read: a sheet found unreadable after
// some rows were staged keeps none of them, and a payer's returns stay.
TEST_F(W2Import, ASheetThatFailsPartWayKeepsNothing) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN) VALUES (1, 1, '1', '101-11-1111')"));
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), false, {}};
  int handed = 0;
  const imports::RowSource failing = [&](const std::function<void(const QStringList &)> &row) {
    for (int i = 0; i < 3; ++i, ++handed)
      row(Row(QStringLiteral("212-34-56%1").arg(70 + i), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("5")));
    return false;
  };
  const ImportOutcome out = imports::ImportReturnRows(request, failing, {});
  EXPECT_EQ(handed, 3);
  EXPECT_EQ(out.state, ImportOutcome::State::Failed);
  EXPECT_EQ(out.failedStep, QStringLiteral("copying the rows into the staging table"));
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN FROM W2")), QStringList{"101-11-1111"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM y14W2")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);

  // The same rows from a source that reads to the end are posted.
  const imports::RowSource whole = [&](const std::function<void(const QStringList &)> &row) {
    for (int i = 0; i < 3; ++i)
      row(Row(QStringLiteral("212-34-56%1").arg(70 + i), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("5")));
    return true;
  };
  EXPECT_TRUE(imports::ImportReturnRows(request, whole, {}).imported());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), 3);
}

// The W-2 import's columns are the W-2's box rows' import facts: each box
// with an import title is a staging column of its width at its place and
// fills its return column; the city, state and ZIP the city line is made
// of are the import's own; the template's titles are the staging columns
// the workbook carries (all but box 9), in order.
TEST(W2ImportColumns, ComeFromTheBoxRows) {
  const imports::ModuleDef *m = imports::FindModule(QStringLiteral("W2"));
  const formtable::Entry *form = formtable::DataEntry(QStringLiteral("W2"));
  ASSERT_TRUE(m && form);
  std::map<int, std::pair<QString, int>> byPlace;
  std::map<QString, QString> boxOf;  // staging column -> return column
  for (const formtable::Box &b : form->boxes)
    if (!b.importTitle.isEmpty()) {
      EXPECT_TRUE(byPlace.emplace(b.importPlace, std::pair{b.importTitle, b.importWidth}).second) << b.importPlace;
      boxOf[b.importTitle] = b.column;
    }
  byPlace[8] = {QStringLiteral("CITY"), 40};
  byPlace[9] = {QStringLiteral("STATE"), 2};
  byPlace[10] = {QStringLiteral("ZIP"), 10};
  QStringList expected, names, onSheet;
  for (const auto &[place, c] : byPlace) expected << QStringLiteral("%1 %2 %3").arg(place).arg(c.first).arg(c.second);
  int place = 0;
  for (const imports::StageColumn &c : m->columns) {
    names << QStringLiteral("%1 %2 %3").arg(++place).arg(c.name).arg(c.width);
    if (c.sheet > 0) onSheet << c.name;
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(names.size(), 55);
  EXPECT_EQ(m->sheetColumns, 54);
  QStringList withoutBox9;
  for (const auto &[p, c] : byPlace)
    if (c.first != QLatin1String("BOX9")) withoutBox9 << c.first;
  EXPECT_EQ(onSheet, withoutBox9);
  EXPECT_EQ(imports::TemplateTitles(*imports::FindImportType(QStringLiteral("W2"))), withoutBox9);
  // Every box read fills its own return column, taken by its box.
  std::map<QString, QString> returns;
  for (const imports::ReturnColumn &r : m->returns)
    if (r.take == imports::ReturnColumn::Take::ByBox) returns[r.from] = r.column;
  EXPECT_EQ(returns, boxOf);
  EXPECT_EQ(m->tin, QStringLiteral("SSN"));
  EXPECT_EQ(m->account, QStringLiteral("CONTROL_NO"));
  // Box d's column takes the account number as the recipient's record and
  // every other road take it (the form table states the width apart).
  for (const imports::StageColumn &c : m->columns) {
    if (c.name == m->account) {
      EXPECT_EQ(c.width, payees::kAccountNumberLength);
    }
  }
}

// The staging table is made from those columns: the base database has it
// so, and an import over a table of another layout makes it anew.
TEST_F(W2Import, MakesItsStagingTableFromItsColumns) {
  const auto tableColumns = [] {
    QStringList out;
    for (const sql::ColumnDef &c : db().GetDBHandle()->columns(QStringLiteral("y14W2")))
      out << QStringLiteral("%1 %2").arg(c.name).arg(c.size);
    return out;
  };
  QStringList expected;
  for (const imports::StageColumn &c : imports::FindModule(QStringLiteral("W2"))->columns)
    expected << QStringLiteral("%1 %2").arg(c.name).arg(c.width);
  expected << QStringLiteral("COMPFEDID 4");
  EXPECT_EQ(tableColumns(), expected);

  Exec(QStringLiteral("DROP TABLE y14W2"));
  Exec(QStringLiteral("CREATE TABLE y14W2 (FIRSTNAME TEXT(50), OLD_BOX1 TEXT(18), COMPFEDID INTEGER)"));
  ASSERT_TRUE(Import({Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                          QStringLiteral("5"))})
                  .imported());
  EXPECT_EQ(tableColumns(), expected);
  EXPECT_EQ(Text(QStringLiteral("SELECT WAGES FROM W2 WHERE COMPFEDID = 1")), QStringLiteral("5.00"));
}

}  // namespace

namespace {

// A W-2 the W-2 screen's save refuses is refused by the import in the
// screen's words, its payer's kind of employer read as the screen reads
// it: the household employer's minimum in boxes 1, 3, 5 and 7, the
// employee's first and last names, the social security and Medicare boxes.
TEST_F(W2Import, RowsTheScreensSaveRefusesAreListedInItsWords) {
  const struct {
    const char *ssn, *first, *last, *box1, *box3, *box5;
    bool household;    // the payer is a household employer
    const char *note;  // null: posted
  } cases[] = {
      // An SSN of the EIN form, never regrouped as one.
      {"21-2340009", "Al", "Doe", "10", "10", "10", false, "Please enter a valid SSN."},
      {"212-34-0001", "Al", "Doe", "1000", "1000", "1000", true,
       "Wages, tips, other compensation amount entered is less than the current year minimum of $1,900. Enter zeros "
       "in the Social Security Wages, Social Security Tax withheld, Social Security Tips, Medicare wages and Medicare "
       "tax withheld (boxes 3, 4, 5, 6 and 7)."},
      {"212-34-0002", "Al", "Doe", "2000", "1000", "2000", true,
       "The Social Security Wages and Social Security Tips amount entered is less than the current year minimum of "
       "$1,900. Enter zeros in the Social Security Wages, Social Security Tips and Social Security Tax withheld."},
      {"212-34-0003", "Al", "Doe", "", "", "", true,
       "Please enter an amount in box 1. Wages, tips, other compensation amount of the current year minimum is "
       "$1,900."},
      {"212-34-0004", "Al", "Doe", "1899.99", "0", "0", true, nullptr},
      {"212-34-0005", "Al", "Doe", "1000", "1000", "1000", false, nullptr},
      {"212-34-0006", "Al", "", "10", "10", "10", false, "Employee Last Name is required. (column LASTNAME)"},
      {"212-34-0007", "", "Doe", "10", "10", "10", false, "Please enter employee's first name. (column FIRSTNAME)"},
      {"212-34-0008", "Al", "Doe", "10", "10", "9", false,
       "Medicare wages and tips (Box 5) must be greater than OR equal to Social Security Wage (Box 3) + Social "
       "Security Tips (Box 7)."},
  };
  for (const bool household : {false, true}) {
    SCOPED_TRACE(household);
    Exec(QStringLiteral("UPDATE COMPANY SET TYPE = ? WHERE CompanyID = 1"),
         {household ? QStringLiteral("Household Employer") : QStringLiteral("941 (Regular)")});
    QList<QStringList> rows;
    QStringList listed, posted;
    for (const auto &c : cases) {
      if (c.household != household) continue;
      QStringList row = Row(QLatin1String(c.ssn), QLatin1String(c.first), QLatin1String(c.last), QLatin1String(c.box1));
      row[13] = QLatin1String(c.box3);
      row[15] = QLatin1String(c.box5);
      rows << row;
      (c.note ? listed : posted) << QLatin1String(c.ssn) + (c.note ? u' ' + QLatin1String(c.note) : QString());
    }
    const ImportOutcome out = Import(rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const QStringList notes = Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                                                   "AND FILETYPE = 'W2' ORDER BY SSN"));
    EXPECT_EQ(notes, listed) << notes.join(u'|').toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN FROM W2 ORDER BY EE_SSN")), posted);
  }
}

}  // namespace

// The control number, which the W-2 keeps in capitals, is stored so
// whichever of the rows spells it in lower case (the first, one between,
// the last), and as it stands where none does.
TEST_F(W2Import, TheControlNumberIsStoredInCapitalsWhicheverRowSpellsItInLowerCase) {
  for (const int lower : {0, 2, 4, -1}) {
    SCOPED_TRACE(lower);
    QList<QStringList> rows;
    for (int i = 0; i < 5; ++i) {
      rows << Row(QStringLiteral("212-34-%1").arg(5670 + i), QStringLiteral("Ann"), QStringLiteral("Lee%1").arg(i),
                  QStringLiteral("100"));
      rows.back()[at("CONTROL_NO")] = (i == lower ? QStringLiteral("c-ab%1") : QStringLiteral("C-AB%1")).arg(i);
    }
    const ImportOutcome out = Import(rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, 5);
    EXPECT_EQ(Column(QStringLiteral("SELECT CONTR_NO FROM W2 ORDER BY CONTR_NO COLLATE BINARY")),
              (QStringList{"C-AB0", "C-AB1", "C-AB2", "C-AB3", "C-AB4"}));
  }
}

// Rows refused anywhere in the file (the first, one between, the last,
// several, every one), read from a workbook's rows or a text file: the
// error list holds each refused row once with its reasons (as when it is
// imported alone; the list shows them by TIN), the rows in memory or past
// its room alike, the counts say as much, and the rows that pass are stored
// as the same rows are without the refused ones between them (the same
// recipients' numbers and return numbers).
TEST_F(W2Import, RefusedRowsAnywhereLeaveThePassingRowsAsWithoutThem) {
  constexpr int kRows = 7;
  const auto good = [](int i) {
    return Row(QStringLiteral("212-34-10%1").arg(10 + i), QStringLiteral("Ann%1").arg(i), QStringLiteral("Lee%1").arg(i),
               QStringLiteral("%1.00").arg(100 + i));
  };
  // Refused for its TIN, for its amounts, or for both, by its place.
  const auto bad = [&](int i) {
    QStringList r = good(i);
    if (i % 3 != 1) r[11] = QStringLiteral("ten");
    if (i % 3 != 0) r[4] = QStringLiteral("12-%1").arg(i);
    return r;
  };
  // Every table that numbers the payer's recipients emptied, so each
  // import numbers them from 1.
  QStringList numbering{QStringLiteral("TempPayeeErr"), QStringLiteral("W3"), QStringLiteral("StateID")};
  for (const QString &table : Column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
    for (const sql::ColumnDef &c : db().GetDBHandle()->columns(table))
      if (c.name.compare(QLatin1String("PERSID"), Qt::CaseInsensitive) == 0) numbering << table;
  const auto clear = [&] {
    for (const QString &table : numbering) Exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
  };
  const auto listed = [] {
    return Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY rowid"));
  };
  const auto stored = [] {
    return Column(QStringLiteral("SELECT p.SSN || ' ' || p.PersID || ' ' || w.ID_CLIENT || ' ' || w.WAGES FROM W2 w JOIN "
                                 "PERSON p ON p.CompanyID = w.COMPFEDID AND p.PersID = w.PERSID ORDER BY w.rowid"));
  };
  int files = 0;
  const auto import = [&](const QList<QStringList> &rows, bool text) {
    if (!text) return Import(rows);
    QByteArray bytes;
    for (const QStringList &r : rows) bytes += r.join(u'\t').toUtf8() + "\n";
    const imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), Payer(), false, {}};
    return imports::ImportReturnText(request, TextFile(QStringLiteral("rows%1.txt").arg(++files), bytes), {u'\t', {}, false},
                                     {});
  };
  const struct {
    const char *name;
    std::vector<int> refused;
  } cases[] = {{"none", {}},          {"the first", {0}},           {"one between", {3}},
               {"the last", {6}},     {"first, between and last", {0, 3, 6}},
               {"five together", {1, 2, 3, 4, 5}}, {"every row", {0, 1, 2, 3, 4, 5, 6}}};
  for (const bool spill : {false, true})
  for (const bool text : {false, true}) {
    SCOPED_TRACE(text ? "text" : "workbook");
    SCOPED_TRACE(spill ? "rows past the room in memory" : "rows in memory");
    // No block kept in memory, each of 512 bytes: a few rows a block.
    std::optional<imports::HeldRoomScope> room;
    if (spill) room.emplace(imports::HeldRoom{0, 512});
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      QList<QStringList> rows, passing;
      QStringList notes;  // each refused row's own, as when imported alone
      for (int i = 0; i < kRows; ++i) {
        const bool refused = std::find(c.refused.begin(), c.refused.end(), i) != c.refused.end();
        if (!refused) {
          rows << good(i);
          passing << good(i);
          continue;
        }
        rows << bad(i);
        clear();
        ASSERT_TRUE(import({bad(i)}, text).imported());
        const QStringList alone = listed();
        ASSERT_EQ(alone.size(), 1) << i;
        notes << alone;
      }
      clear();
      QStringList without;
      if (!passing.isEmpty()) {
        ASSERT_TRUE(import(passing, text).imported());
        without = stored();
        ASSERT_EQ(without.size(), passing.size());
      }
      clear();
      const ImportOutcome out = import(rows, text);
      ASSERT_TRUE(out.imported() || (passing.isEmpty() && out.state == ImportOutcome::State::NoRows))
          << out.FailureMessage().toStdString();
      QStringList both = listed();
      both.sort();
      notes.sort();
      EXPECT_EQ(both.join(u'\n').toStdString(), notes.join(u'\n').toStdString());
      EXPECT_EQ(stored().join(u'\n').toStdString(), without.join(u'\n').toStdString());
      EXPECT_EQ(out.counts.original, kRows);
      EXPECT_EQ(out.counts.errors, qint64(c.refused.size()));
      EXPECT_EQ(out.counts.total, qint64(passing.size()));
      EXPECT_EQ(out.counts.listed, qint64(c.refused.size()));
    }
  }
}

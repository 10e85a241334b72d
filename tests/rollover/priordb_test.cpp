#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <sqlite3.h>
#include <functional>
#include <tuple>
#include <vector>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "efile/referencerows.h"
#include "efile/tablesetup.h"
#include "efiletexts.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payers/payerpropagation.h"
#include "platform/prioryear/source.h"
#include "platform/sqlcursor.h"
#include "platform/sqlengine.h"
#include "priorfile.h"
#include "programfolder_fixture.h"
#include "registeredforms.h"
#include "rollover/payeepass.h"
#include "rollover/priordb.h"
#include "rollover/state.h"
#include "sampleservice.h"
#include "totals/modw3.h"
#include "testpayers.h"
#include "testrows.h"
#include "tinjoins.h"
#include "work/factguard.h"
#include "work/records.h"

using namespace rollover;

namespace {

QStringList column(const QString &statement, const sql::Params &params = {}) {
  QStringList values;
  auto cursor = db().Connection().query(sql::Hold::Compared, statement, params);
  for (; !cursor->eof(); cursor->moveNext()) {
    QStringList row;
    for (int i = 0; i < cursor->fieldCount(); ++i) row << cursor->value(i).toString();
    values << row.join('|');
  }
  return values;
}

void exec(const QString &statement, const sql::Params &params = {}) { db().Connection().exec(statement, params); }

// The file's payers and their recipients taken away, as a test arranges it.
void EmptyPayersAndRecipients() {
  const work::Records::Arranging arranging;
  exec("DELETE FROM COMPANY");
  exec("DELETE FROM PERSON");
}

// Whether any of last year's temporary tables is there.
bool PriorTablesPresent() {
  return db().Connection().scalar(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND "
                                                 "name LIKE 'W2013%'")).toInt() > 0;
}

// The same checks run over a Jet file and a SQLite file.
class PriorYearImportTest : public ProgramFolderTest, public ::testing::WithParamInterface<PriorKind> {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    path_ = folder() + "W2013.mdb";
    write(SmallPriorYear());
    {
      const work::Records::Arranging arranging;
      exec("INSERT INTO PriorVersionLocation VALUES ('Vantrel for 2013', '', '')");
    }
  }
  // Last year's file with these tables in place of the one written.
  void write(const std::vector<PriorTableSpec> &tables) {
    QFile::remove(path_);
    ASSERT_TRUE(WritePriorFile(GetParam(), path_, tables));
  }
  void link() { LinkPreviousData(*prioryear::open(path_)); }
  QString path_;
};

TEST_P(PriorYearImportTest, ReadsTextNullsAndYesNoAsTheFileHoldsThem) {
  auto source = prioryear::open(path_);
  const auto rows = ReadRows(*source, "COMPANY", {"OFFICECODE", "Name", "SelComp", "NoSuchColumn"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0].toString(), "0002");
  EXPECT_TRUE(rows[1][0].isNull()) << "no office code";
  EXPECT_FALSE(rows[2][0].isNull()) << "an empty office code is not null";
  EXPECT_EQ(rows[2][0].toString(), "");
  EXPECT_EQ(rows[1][1].toString(), "O\"BRIEN CO");
  EXPECT_EQ(rows[2][1].toString(), QString::fromUtf8("CAF\u00c9 ZETA"));
  EXPECT_EQ(rows[0][2].toString(), "-1");
  EXPECT_EQ(rows[1][2].toString(), "0");
  EXPECT_TRUE(rows[0][3].isNull());
}

// Several tables read in one reading of the file give each table's rows as
// reading it alone does, in the order asked; a table the file lacks
// refuses the whole reading.
TEST_P(PriorYearImportTest, TablesReadTogetherGiveTheRowsOfEachReadAlone) {
  auto source = prioryear::open(path_);
  const QList<std::pair<QString, QStringList>> asked = {
      {"Person", {"SSN", "LName", "CHKSSN", "NoSuchColumn", "PersID"}},
      {"COMPANY", {"Name", "OFFICECODE"}},
      {"FormAlignment", {}},
      {"W2", {"CONTR_NO", "PERSID"}},
  };
  const auto text = [](const prioryear::Source::Utf8Row &row) {
    QStringList values;
    for (const auto &v : row) values << (v.null ? QStringLiteral("<null>") : QString::fromUtf8(v.data, v.size));
    return values.join('|');
  };
  std::vector<QStringList> alone(asked.size()), together(asked.size());
  std::vector<prioryear::Source::TableRead> reads;
  for (int i = 0; i < asked.size(); ++i) {
    source->eachUtf8(asked[i].first, asked[i].second, [&, i](const auto &row) { alone[size_t(i)] << text(row); });
    reads.push_back({asked[i].first, asked[i].second, [&, i](const auto &row) { together[size_t(i)] << text(row); }});
  }
  source->eachUtf8(reads);
  EXPECT_EQ(together, alone);
  ASSERT_EQ(alone[0].size(), 12);
  EXPECT_EQ(alone[0][0], "400-10-1001|PAYEE1|-1|<null>|21");
  EXPECT_EQ(alone[2], QStringList({"", "", ""})) << "rows of no column";
  EXPECT_EQ(alone[3], QStringList({"C-77|30", "|21"}));

  reads.insert(reads.begin() + 1, {"NoSuchTable", {"A"}, [](const auto &) { ADD_FAILURE() << "a row of no table"; }});
  EXPECT_THROW(source->eachUtf8(reads), prioryear::SourceError);
}

// A window open on a payer follows the import: every payer it wrote, or
// wiped, is announced once the import is kept, with his payees and returns.
TEST_P(PriorYearImportTest, TheImportAnnouncesThePayersItWroteAndWiped) {
  testrows::AddPayer(40, {{"Name", "OLD"}});
  link();
  QSet<PayerId> payers, payees, returns;
  const QList<QMetaObject::Connection> heard{
      QObject::connect(&work::records(), &work::Records::payerChanged, [&](PayerId p) { payers << p; }),
      QObject::connect(&work::records(), &work::Records::payeeChanged, [&](PayerId p, qint64) { payees << p; }),
      QObject::connect(&work::records(), &work::Records::returnsChanged,
                       [&](PayerId p, const QString &code) { if (code.isEmpty()) returns << p; })};
  ImportRequest all;
  all.path = path_;
  const auto failure = ImportPriorYear(all);
  for (const auto &c : heard) QObject::disconnect(c);
  ASSERT_FALSE(failure) << failure->step().toStdString();
  const QSet<PayerId> written{1, 2, 3, 40};
  EXPECT_EQ(payers, written);
  EXPECT_EQ(payees, written);
  EXPECT_EQ(returns, written);
}

TEST_P(PriorYearImportTest, AllCompaniesRenumberAndCarryEverythingOver) {
  testrows::AddPayer(40, {{"Name", "OLD"}});
  {
    const work::Records::Arranging arranging;
    exec("INSERT INTO ControlID (CompanyID, PersID, TaxForm, AccountNumber) VALUES (1, 1, 'W2', 'STALE')");
  }
  link();
  ImportRequest all;
  all.path = path_;
  const auto failure = ImportPriorYear(all);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();

  EXPECT_EQ(column("SELECT CompanyID, Name, OFFICECODE, Address1 FROM COMPANY ORDER BY CompanyID"),
            QStringList({"1|ACME|0002|1 Main St", "2|O\"BRIEN CO|0001|1 Main St",
                         QString::fromUtf8("3|CAF\u00c9 ZETA|0001|1 Main St")}));
  EXPECT_EQ(column("SELECT PersID FROM PERSON WHERE CompanyID = 1 ORDER BY PersID").last(), "10");
  EXPECT_EQ(column("SELECT CompanyID, PersID, LNAME FROM PERSON WHERE CompanyID > 1 ORDER BY CompanyID"),
            QStringList({"2|1|SOLO", "3|1|ZED"}));
  EXPECT_EQ(column("SELECT CompanyID, PersID, ClientID, TaxForm, AccountNumber FROM ControlID ORDER BY TaxForm"),
            QStringList({"2|1|1|1099INT|INT'1", "1|10|1|W2|C-77"}))
      << "empty and null account numbers add nothing; the stale numbers are gone";
  EXPECT_EQ(column("SELECT CompanyID, Comp_ID, StateID FROM StateID ORDER BY StateID"),
            QStringList({"1|12-3456789|IL-1", "3|98-7654321|IL-9"}))
      << "each state number reaches its new payer";
  EXPECT_EQ(column("SELECT FormName, UpDown, LeftRight, SecondForm FROM FormAlignment WHERE FormName IN ('W2', "
                   "'1099MISC') ORDER BY FormName"),
            QStringList({"1099MISC|3.25|0.00 Column|1.00 Line Down", "W2|1.25 Lines Up|0.50 Column Left|1.00 Line Up"}));
  EXPECT_EQ(column("SELECT count(*) FROM FormAlignment WHERE FormName = 'NOSUCH'"), QStringList({"0"}));
  EXPECT_EQ(column("SELECT LastName, Suffix FROM Recipient"), QStringList({"PERSON|"}));
  EXPECT_EQ(column("SELECT DirectoryName, Status FROM PriorVersionLocation"), QStringList({path_ + "|Imported"}));
  for (const char *t : {"v2013Company", "v2013Person", "v2013ControlID", "v2013Recipient"})
    EXPECT_EQ(column(QString("SELECT count(*) FROM ") + t), QStringList({"0"})) << t;
}

// Every payer wiped for last year's: nothing the old payer 1 left (a box
// typed on his W-3 and held for his next one, his notes, his e-file log)
// reaches last year's payer who takes his number.
TEST_P(PriorYearImportTest, NothingAWipedPayerLeftReachesThePayerTakingHisNumber) {
  testrows::AddPayer(1, {{"Name", "OLD"}});
  {
    const work::Records::Arranging arranging;
    exec("INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) VALUES ('W3', 1, 'P', 'CTRL_NO', 'OLD-77')");
    exec("INSERT INTO CompanyNotes (CompanyID, Notes) VALUES (1, 'the old payer''s notes')");
    exec("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Filed) VALUES (1, 'OLD', 'W2', -1)");
  }
  link();
  ImportRequest all;
  all.path = path_;
  const auto failure = ImportPriorYear(all);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  ASSERT_EQ(column("SELECT Name FROM COMPANY WHERE CompanyID = 1"), QStringList({"ACME"}));
  testrows::AddReturnFor(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                         {QStringLiteral("123-45-6781"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1 Elm St")},
                         {{"WAGES", "100.00"}, {"EFILE", "N"}});
  ASSERT_NE(modW3::W2ScreenPaperW3(1), modW3::Stored::Failed);
  EXPECT_EQ(column("SELECT COALESCE(CTRL_NO, '') FROM W3 WHERE COMPFEDID = 1"), QStringList({""}))
      << "the old payer's control number is on ACME's W-3";
  EXPECT_EQ(column("SELECT count(*) FROM CompanyNotes"), QStringList({"0"}));
  EXPECT_EQ(column("SELECT count(*) FROM EfileLog WHERE PayerName = 'OLD'"), QStringList({"0"}));
}

// A payee of last year's file holding parts of two addresses is rolled
// over with one: abroad without a state or ZIP code, in the states without
// a province, postal code or country name.
TEST_P(PriorYearImportTest, APayeeRolledOverHoldsOneAddress) {
  ASSERT_TRUE(efile::FillSSACountry());
  auto tables = SmallPriorYear();
  AddPriorRow(tables, "Person",
              {{"SSN", "600-10-0031"}, {"CHKSSN", true}, {"LName", "ABROAD"}, {"FName", "A"}, {"Address1", "9 King St"},
               {"City", "Toronto"}, {"State", "IL"}, {"Zip", "62701"}, {"PROVINCE", "ON"}, {"POSTALCODE", "M5V 2T6"},
               {"COUNTRYCODE", "CA"}, {"COUNTRYNAME", "CANADA"}, {"CompanyID", 9}, {"PersID", 31}});
  AddPriorRow(tables, "Person",
              {{"SSN", "600-10-0032"}, {"CHKSSN", true}, {"LName", "HOME"}, {"FName", "B"}, {"Address1", "1 Elm St"},
               {"City", "Austin"}, {"State", "TX"}, {"Zip", "78704"}, {"PROVINCE", "ON"}, {"POSTALCODE", "M5V 2T6"},
               {"COUNTRYCODE", ""}, {"COUNTRYNAME", "CANADA"}, {"CompanyID", 9}, {"PersID", 32}});
  write(tables);
  link();
  ImportRequest all;
  all.path = path_;
  const auto failure = ImportPriorYear(all);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  EXPECT_EQ(column("SELECT LNAME, CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE "
                   "LNAME IN ('ABROAD', 'HOME') ORDER BY LNAME"),
            QStringList({"ABROAD|Toronto|||ON|M5V 2T6|CA|CANADA", "HOME|Austin|TX|78704||||"}));
}

TEST_P(PriorYearImportTest, AFailingStepChangesNothing) {
  {
    const work::Records::Arranging arranging;
    exec("INSERT INTO Recipient (TempID, LastName) VALUES (5, 'KEPT')");
  }
  // A state ID without a payer name is refused by this year's table.
  auto tables = SmallPriorYear();
  AddPriorRow(tables, "StateID", {{"Comp_ID", "12-3456789"}, {"State", "IL"}, {"StateID", "X"}});
  write(tables);
  link();
  ImportRequest all;
  all.path = path_;
  const auto failure = ImportPriorYear(all);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step(), "Roll forward StateID and Alignment data");
  EXPECT_EQ(column("SELECT count(*) FROM COMPANY"), QStringList({"0"}));
  EXPECT_EQ(column("SELECT LastName FROM Recipient"), QStringList({"KEPT"}));
  EXPECT_EQ(column("SELECT Status FROM PriorVersionLocation"), QStringList({""}));
  EXPECT_NE(StoppedMessage(*failure).indexOf("Roll forward StateID and Alignment data"), -1);
}

// The import reads the file again: one gone or changed since the payer
// list was read stops it at the step that reads it, and changes nothing.
TEST_P(PriorYearImportTest, AFileGoneOrWithoutATableSinceItWasOpenedChangesNothing) {
  testrows::AddPayer(40, {{"Name", "OLD"}});
  auto withoutLtc = SmallPriorYear();
  std::erase_if(withoutLtc, [](const PriorTableSpec &t) { return t.name == "1099LTC"; });
  const struct {
    const char *what;
    std::function<void()> change;
    const char *step, *detail;
  } cases[] = {
      {"gone", [&] { QFile::remove(path_); }, "Collecting payees' data", "There is no file"},
      {"no 1099-LTC table", [&] { write(withoutLtc); }, "Collecting Account Number",
       "Last year's file %1 has no table 1099LTC."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    write(SmallPriorYear());
    link();
    c.change();
    ImportRequest all;
    all.path = path_;
    const auto failure = ImportPriorYear(all);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step(), c.step);
    EXPECT_TRUE(failure->detail().startsWith(QString::fromUtf8(c.detail).replace(QLatin1String("%1"), path_)))
        << failure->detail().toStdString();
    EXPECT_EQ(column("SELECT Name FROM COMPANY"), QStringList({"OLD"}));
    EXPECT_EQ(column("SELECT count(*) FROM PERSON"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT Status FROM PriorVersionLocation"), QStringList({""}));
  }
}

TEST_P(PriorYearImportTest, RowsTheScreensWouldRefuseStayBehindListedAndUncounted) {
  auto tables = SmallPriorYear();
  const auto payee = [&](const QString &ssn, const QString &last, int payer, int id) {
    AddPriorRow(tables, "Person", {{"SSN", ssn}, {"LName", last}, {"FName", "X"}, {"CompanyID", payer}, {"PersID", id}});
  };
  AddPriorRow(tables, "Company",
              {{"CompanyID", 10}, {"OFFICECODE", "0001"}, {"Comp_ID", "11-1111111"}, {"Name", QString("BAD\x1b CO")}});
  AddPriorRow(tables, "StateID", {{"Comp_ID", "11-1111111"}, {"CompName", "BAD"}, {"State", "IL"}, {"StateID", "IL-X"}});
  // An EIN of eight digits, a state number with a control character, an
  // offset that is no number.
  AddPriorRow(tables, "Company", {{"CompanyID", 11}, {"OFFICECODE", "0003"}, {"Comp_ID", "12-345678"}, {"Name", "SHORT EIN"}});
  AddPriorRow(tables, "StateID",
              {{"Comp_ID", "12-3456789"}, {"CompName", "ACME"}, {"State", "IL"}, {"StateID", QString("IL\aY")}});
  AddPriorRow(tables, "StateID", {{"Comp_ID", "12-3456789"}, {"CompName", "ACME"}, {"State", "ZZ"}, {"StateID", "ZZ-1"}});
  AddPriorRow(tables, "FormAlignment", {{"FormName", "1099INT"}, {"UpDown", "up"}, {"LeftRight", "0.00"}, {"SecondForm", "0.00"}});
  payee("400-10-3001", "OFBADCO", 10, 1);
  payee("400-10-3002", "ORPHAN", 99, 1);
  payee("123-45-678901234567890", "LONGSSN", 7, 50);
  payee("ABC-DE-FGHI", "LETTERS", 7, 51);
  payee("400-10-3003", "TAB\tNAME", 7, 52);
  payee("400-10-3004", QString(10000, 'N'), 7, 53);
  payee("400-10-3005", QString::fromUtf8("RTL\u200fMARK"), 7, 54);
  // A country code the program's list does not hold, refused as the
  // imports refuse it; one it holds, in any case, stays.
  AddPriorRow(tables, "Person", {{"SSN", "400-10-3006"}, {"LName", "ABROAD"}, {"FName", "X"}, {"COUNTRYCODE", "JA"},
                                 {"CompanyID", 7}, {"PersID", 55}});
  AddPriorRow(tables, "Person", {{"SSN", "400-10-3007"}, {"LName", "CANADIAN"}, {"FName", "X"}, {"COUNTRYCODE", "ca"},
                                 {"CompanyID", 7}, {"PersID", 56}});
  SetPriorColumnType(tables, "Person", "LName", "memo");  // room for the long name in a Jet file
  write(tables);
  link();
  {
    const work::Records::Arranging arranging;
    db().Connection().exec("DELETE FROM SSA_Country WHERE CountryCode IN ('CA', 'JA')");
  }
  {
    const work::Records::Arranging arranging;
    db().Connection().exec("INSERT INTO SSA_Country (CountryCode, CountryName) VALUES ('CA', 'CANADA')");
  }
  ImportRequest all;
  all.path = path_;
  PriorImport outcome;
  ASSERT_FALSE(ImportPriorYear(all, {}, &outcome));
  EXPECT_EQ(outcome.payers, 3);
  EXPECT_EQ(outcome.payees, 13) << "only the payees that arrived";
  QStringList refused;
  for (const Refusal &r : outcome.refused) refused << r.tin + "|" + r.name.left(10) + "|" + r.reason;
  EXPECT_EQ(refused, QStringList({"11-1111111|BAD\x1b CO|Name holds a control character",
                                  "12-345678|SHORT EIN|Incorrect TIN",
                                  "12-3456789|ACME|StateID holds a control character",
                                  "12-3456789|ACME|Unknown state in State",
                                  "|1099INT|UpDown is no number",
                                  "123-45-678901234567890|LONGSSN, X|Incorrect TIN",
                                  "ABC-DE-FGHI|LETTERS, X|Invalid SSN",
                                  "400-10-3003|TAB\tNAME, |LName holds a control character",
                                  "400-10-3004|NNNNNNNNNN|LName longer than 40 characters",
                                  QString::fromUtf8("400-10-3005|RTL\u200fMARK, |LName holds a control character"),
                                  "400-10-3006|ABROAD, X|Unknown country code JA in COUNTRYCODE",
                                  "400-10-3001|OFBADCO, X|Its payer was not rolled over",
                                  "400-10-3002|ORPHAN, X|Its payer is not in last year's file"}));
  EXPECT_EQ(column("SELECT count(*) FROM PERSON"), QStringList({"13"}));
  EXPECT_EQ(column("SELECT count(*) FROM COMPANY"), QStringList({"3"}));
  EXPECT_EQ(column("SELECT count(*) FROM StateID WHERE StateID = 'IL-X' OR State = 'ZZ' OR StateID LIKE 'IL_Y'"),
            QStringList({"0"}));
  EXPECT_NE(column("SELECT UpDown FROM FormAlignment WHERE FormName = '1099INT'"), QStringList({"up"}));
}

// Every text column of this year's payers that last year's file carries,
// save the TINs (judged as TINs): a payer whose value there holds a line
// break is refused in the words a recipient is refused in, listed so in
// the payer list, and his payee is listed with him, not carried over.
TEST_P(PriorYearImportTest, APayerWithALineBreakInAnyTextColumnIsRefusedWithHisPayees) {
  auto tables = SmallPriorYear();
  const QStringList carried = PriorColumns(PriorTable{"Company"});
  QHash<QString, QString> reasons;  // by EIN: the refusal expected
  int id = 100;
  for (const sql::ColumnDef &c : db().Connection().columns("COMPANY")) {
    if (c.type != sql::ColumnType::Text || c.name.compare("Comp_ID", Qt::CaseInsensitive) == 0 ||
        c.name.compare("E_SSN", Qt::CaseInsensitive) == 0)
      continue;
    SCOPED_TRACE(c.name.toStdString());
    QString prior;
    for (const QString &p : carried)
      if (p.compare(c.name, Qt::CaseInsensitive) == 0) prior = p;
    ASSERT_FALSE(prior.isEmpty()) << "a payer column last year's file does not carry";
    ++id;
    const QString ein = QString("11-1111%1").arg(id);
    QVariantMap row{{"CompanyID", id}, {"OFFICECODE", "0001"}, {"Comp_ID", ein}, {"Name", "PAYER"}};
    for (const QString &key : row.keys())
      if (key.compare(prior, Qt::CaseInsensitive) == 0) row.remove(key);
    row.insert(prior, "X\nY");
    AddPriorRow(tables, "Company", row);
    AddPriorRow(tables, "Person", {{"SSN", QString("400-20-%1").arg(1000 + id)}, {"LName", "P"}, {"FName", "X"},
                                   {"CompanyID", id}, {"PersID", 1}});
    reasons.insert(ein, c.name.toUpper() + " holds a control character");
  }
  write(tables);
  link();
  for (const PriorPayer &p : CollectPayers().listed) {
    if (!reasons.contains(p.tin)) continue;
    EXPECT_EQ(p.fault.toUpper(), reasons[p.tin].toUpper()) << p.tin.toStdString();
  }
  ImportRequest all;
  all.path = path_;
  PriorImport outcome;
  ASSERT_FALSE(ImportPriorYear(all, {}, &outcome));
  QHash<QString, QString> refused;
  for (const Refusal &r : outcome.refused) refused.insert(r.tin, r.reason);
  for (auto r = reasons.cbegin(); r != reasons.cend(); ++r) {
    EXPECT_EQ(refused.value(r.key()).toUpper(), r.value().toUpper()) << r.key().toStdString();
    const QString payee = QString("400-20-%1").arg(1000 + r.key().right(3).toInt());
    EXPECT_EQ(refused.value(payee), "Its payer was not rolled over") << payee.toStdString();
  }
  EXPECT_EQ(column("SELECT count(*) FROM COMPANY WHERE Comp_ID LIKE '11-1111%'"), QStringList({"0"}));
  EXPECT_EQ(column("SELECT count(*) FROM PERSON WHERE SSN LIKE '400-20-%'"), QStringList({"0"}));
  EXPECT_EQ(outcome.payers, 3) << "last year's other payers go in";
}

// A row of last year's recipient pool with a control character is refused
// as a payee is, and listed; the others are carried over.
TEST_P(PriorYearImportTest, APoolRecipientWithAControlCharacterIsRefusedAndListed) {
  auto tables = SmallPriorYear();
  AddPriorRow(tables, "Recipient", {{"TempID", 2}, {"SSN", "700-00-0002"}, {"FirstName", "A"}, {"LastName", "LINE\nBREAK"}});
  AddPriorRow(tables, "Recipient", {{"TempID", 3}, {"SSN", "700-00-0003"}, {"FirstName", "B"}, {"LastName", "TAB"},
                                    {"Address1", "1\tRD"}});
  write(tables);
  link();
  ImportRequest all;
  all.path = path_;
  PriorImport outcome;
  ASSERT_FALSE(ImportPriorYear(all, {}, &outcome));
  QStringList refused;
  for (const Refusal &r : outcome.refused) refused << r.tin + "|" + r.reason;
  EXPECT_EQ(refused, QStringList({"700-00-0002|LastName holds a control character",
                                  "700-00-0003|Address1 holds a control character"}));
  EXPECT_EQ(column("SELECT SSN FROM Recipient"), QStringList({"700-00-0001"}));
}

TEST_P(PriorYearImportTest, EachPayersPayeesAreNumberedInTheOrderOfTheFile) {
  // Payees of last year's payers 8 and 9, interleaved, with old numbers out
  // of their order.
  auto tables = SmallPriorYear();
  int row = 0;
  for (const auto &[payer, id, last] : std::vector<std::tuple<int, int, QString>>{
           {9, 7, "B1"}, {8, 9, "A2"}, {9, 2, "B2"}, {8, 1, "A3"}})
    AddPriorRow(tables, "Person",
                {{"SSN", QString("500-20-%1").arg(1000 + ++row)}, {"LName", last}, {"FName", "X"}, {"CompanyID", payer},
                 {"PersID", id}});
  AddPriorRow(tables, "1099INT", {{"COMPFEDID", 8}, {"PERSID", 9}, {"ID_CLIENT", "1"}, {"ACCT_NO", "A2-ACCT"}});
  write(tables);
  link();
  ImportRequest all;
  all.path = path_;
  ASSERT_FALSE(ImportPriorYear(all));
  EXPECT_EQ(column("SELECT CompanyID, PersID, LNAME FROM PERSON WHERE CompanyID > 1 ORDER BY CompanyID, PersID"),
            QStringList({"2|1|SOLO", "2|2|A2", "2|3|A3", "3|1|ZED", "3|2|B1", "3|3|B2"}));
  EXPECT_EQ(column("SELECT CompanyID, PersID FROM ControlID WHERE AccountNumber = 'A2-ACCT'"), QStringList({"2|2"}));
}

TEST_P(PriorYearImportTest, OneCompanyTakesTheNextNumberAndOnlyItsOwnRows) {
  for (int id = 1; id <= 5; ++id) testrows::AddPayer(id, {{"Name", "P"}, {"OFFICECODE", "0001"}});
  {
    const work::Records::Arranging arranging;
    exec("INSERT INTO Recipient (TempID, LastName) VALUES (5, 'KEPT')");
  }
  link();
  ImportRequest one;
  one.singleCompany = true;
  one.priorCompanyId = "9";
  one.taxId = "98-7654321";
  one.path = path_;
  ASSERT_FALSE(ImportPriorYear(one));
  EXPECT_EQ(column("SELECT CompanyID, OFFICECODE FROM COMPANY WHERE CompanyID = 6"), QStringList({"6|0001"}));
  EXPECT_EQ(column("SELECT CompanyID, PersID, LNAME FROM PERSON"), QStringList({"6|1|ZED"}));
  EXPECT_EQ(column("SELECT CompanyID, StateID FROM StateID"), QStringList({"6|IL-9"}));
  EXPECT_EQ(column("SELECT LastName FROM Recipient"), QStringList({"KEPT"})) << "the pool is copied only when empty";
  EXPECT_EQ(column("SELECT count(*) FROM ControlID"), QStringList({"0"}));
  EXPECT_TRUE(PriorTablesPresent()) << "last year's tables stay for the next payer";
}

// Last year's payer 9 (no office code) rolled over as a new payer and into
// this year's payer 1: the payer added gets "0001" and empty texts, while
// every payer and payee the roll-over does not write keeps its empty code
// and its nulls, the payer rolled into and its recipient not in last year's
// file included.
TEST_P(PriorYearImportTest, RollOverWritesOnlyThePayersAndPayeesItRollsOver) {
  const QString kept = "||null|null";
  const QString unfilled = "IFNULL(OFFICECODE, 'null') || '|' || IFNULL(PROVINCE, 'null') || '|' || IFNULL(TYPE, 'null')";
  for (const PayerId into : {PayerId(0), PayerId(1)}) {
    SCOPED_TRACE(into ? "into payer 1" : "as a new payer");
    EmptyPayersAndRecipients();
    for (const auto &[id, tin] : {std::pair{1, "98-7654321"}, std::pair{2, "11-1111111"}}) {
      testrows::AddPayer(id, {{"Comp_ID", tin}, {"Name", "HERE"}, {"OFFICECODE", ""}, {"PROVINCE", QVariant()},
                              {"TYPE", QVariant()}});
      testrows::AddPayee(id, 1, {{"SSN", QString("620-00-000%1").arg(id)}, {"LNAME", "HERE"}, {"SUFFIX", QVariant()}});
    }
    link();
    ImportRequest one;
    one.singleCompany = true;
    one.priorCompanyId = "9";
    one.taxId = "98-7654321";
    one.path = path_;
    one.intoPayer = into;
    one.sameRecipient = SameRecipient::Replace;
    const auto failure = ImportPriorYear(one);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    EXPECT_EQ(column("SELECT CompanyID || '|' || " + unfilled + " FROM COMPANY ORDER BY CompanyID"),
              into ? QStringList({"1" + kept, "2" + kept}) : QStringList({"1" + kept, "2" + kept, "3|0001||"}));
    EXPECT_EQ(column("SELECT CompanyID || '|' || LNAME || '|' || IFNULL(SUFFIX, 'null') FROM PERSON ORDER BY "
                     "CompanyID, PersID"),
              QStringList({"1|HERE|null", into ? "1|ZED|" : "2|HERE|null", into ? "2|HERE|null" : "3|ZED|"}));
  }
}

TEST_P(PriorYearImportTest, PayerListSkipsPayersAlreadyHereByTinAndOfficeCode) {
  testrows::AddPayer(1, {{"Comp_ID", "12-3456789"}, {"OFFICECODE", "0002"}});
  testrows::AddPayer(2, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0009"}});
  link();
  const PriorPayers payers = CollectPayers();
  const std::vector<Refusal> &present = payers.present;
  ASSERT_EQ(present.size(), 1u);
  EXPECT_EQ(present[0].tin + "|" + present[0].name, "12-3456789|ACME");
  EXPECT_NE(present[0].reason.indexOf("already in this year's data"), -1);
  QStringList listed;
  for (const PriorPayer &p : payers.listed) listed << p.tin + "|" + p.priorId;
  EXPECT_EQ(listed, QStringList({"98-7654321|9", "234-56-7890|8"}));
  DeleteW2013Data();
  EXPECT_FALSE(PriorTablesPresent());
}

// Rolled-over payees carry this year's list line, which the payer and
// recipient lists show; a suffix typed on last year's second name line
// becomes the suffix, so the person is offered where individuals are.
TEST_P(PriorYearImportTest, RolledOverPayeesGetTheirListLineAndASuffixLeavesNameLine2) {
  auto tables = SmallPriorYear();
  const auto payee = [&](const QString &ssn, const QString &last, const QString &name2, const QString &list, int id) {
    AddPriorRow(tables, "Person",
                {{"SSN", ssn}, {"CHKSSN", true}, {"LName", last}, {"FName", "X"}, {"Name2", name2}, {"NameList", list},
                 {"CompanyID", 9}, {"PersID", id}});
  };
  payee("400-10-3009", "JUNIOR", " jr. ", "", 60);
  payee("400-10-3010", "OWNLINE", "", "400-10-3010   KEPT AS IT WAS", 61);
  payee("400-10-3011", "CAREOF", "C/O SMITH", "", 62);
  // A business by its last name alone, whose line last year's file wrote
  // with a comma after it, and whose street is on the second line alone.
  AddPriorRow(tables, "Person",
              {{"SSN", "12-3456782"}, {"CHKSSN", false}, {"LName", "ZETA SUPPLY LLC"},
               {"NameList", "12-3456782   ZETA SUPPLY LLC,"}, {"Address2", "APT 4"}, {"CompanyID", 9}, {"PersID", 63}});
  write(tables);
  link();
  ImportRequest all;
  all.path = path_;
  ASSERT_FALSE(ImportPriorYear(all));
  EXPECT_EQ(column("SELECT NAMELIST FROM PERSON WHERE LNAME = 'PAYEE1'"), QStringList({"400-10-1001   PAYEE1, A"}));
  EXPECT_EQ(column("SELECT SUFFIX || '|' || NAME2 || '|' || NAMELIST FROM PERSON WHERE CompanyID = 3 ORDER BY PersID"),
            QStringList({"|" "|600-10-0001   ZED, C", "JR||400-10-3009   JUNIOR, X",
                         "||400-10-3010   KEPT AS IT WAS", "|C/O SMITH|400-10-3011   CAREOF, X  C/O SMITH",
                         "||12-3456782     ZETA SUPPLY LLC"}));
  EXPECT_EQ(column("SELECT ADDRESS1 || '|' || ADDRESS2 FROM PERSON WHERE SSN = '12-3456782'"), QStringList({"APT 4|"}));
  EXPECT_EQ(column("SELECT count(*) FROM PERSON WHERE IFNULL(NAMELIST, '') = ''"), QStringList({"0"}));
}

// Last year's payer 9 (CAFÉ ZETA) rolled over into this year's payer 1 of its
// TIN, which holds recipients of every TIN form, some flags stale, ZED
// (600-10-0001) among them; NEWBIE (600-10-0002, flag off) is appended.
class IntoPayerHeldTest : public PriorYearImportTest {
 protected:
  std::optional<StepError> rollOver(SameRecipient mode, PriorImport *out = nullptr) {
    link();
    ImportRequest one;
    one.singleCompany = true;
    one.priorCompanyId = "9";
    one.taxId = "98-7654321";
    one.path = path_;
    one.intoPayer = 1;
    one.sameRecipient = mode;
    return ImportPriorYear(one, {}, out);
  }
};

// Those there taking last year's names: the recipient written has the flag
// his TIN's form gives (a dash fourth -1, a dash third or "APPLIED FOR" 0,
// another TIN its flag as it was); those held before and not written keep
// theirs, stale ones too; the one appended keeps last year's flag, as when
// those there are kept, which checks no flag.
TEST_P(IntoPayerHeldTest, RecipientsThereTakingLastYearsNamesHoldTheFlagsOfTheirTinsAndTheOthersKeepTheirs) {
  auto tables = SmallPriorYear();
  AddPriorRow(tables, "Person",
              {{"SSN", "600-10-0002"}, {"CHKSSN", false}, {"LName", "NEWBIE"}, {"FName", "D"}, {"CompanyID", 9},
               {"PersID", 2}});
  write(tables);
  const struct {
    const char *tin;
    int flag;
  } held[] = {{"600-10-0001", 0}, {"12-3456789", -1}, {"APPLIED FOR", -1}, {"applied for", -1}, {"123456789", 0},
              {"123456789", -1}, {"", -1},           {"400-10-9999", -1}, {"400-10-8888", 0}};
  const auto tinFormFlag = [](const QString &tin, int flag) {
    if (tin.compare("APPLIED FOR", Qt::CaseInsensitive) == 0 || tin.mid(2, 1) == "-") flag = 0;
    if (tin.mid(3, 1) == "-") flag = -1;
    return flag;
  };
  QStringList appended;
  for (const SameRecipient mode : {SameRecipient::Keep, SameRecipient::Replace}) {
    const bool replace = mode == SameRecipient::Replace;
    SCOPED_TRACE(replace ? "replaced" : "kept");
    EmptyPayersAndRecipients();
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    testrows::AddPayer(2, {{"Comp_ID", "11-1111111"}, {"OFFICECODE", "0001"}});
    testrows::AddPayee(2, 1, {{"SSN", "400-10-7777"}, {"CHKSSN", 0}});
    QStringList expected;
    int id = 0;
    // Some held as older roads stored them, with the digits alone, in the
    // file the program opens again (which gives them the screens' form).
    QStringList older;
    for (const auto &h : held) {
      const bool digits = QLatin1String(h.tin) == QLatin1String("123456789");
      const QString opened = !digits ? QString(h.tin) : h.flag == -1 ? "123-45-6789" : "12-3456789";
      // Last year's ZED C in other letters: the same person.
      testrows::AddPayee(1, ++id, {{"SSN", opened}, {"CHKSSN", h.flag}, {"LNAME", "Zed"}, {"FNAME", "c"}});
      if (digits) older << QString("UPDATE PERSON SET SSN = '%1' WHERE CompanyID = 1 AND PersID = %2").arg(h.tin).arg(id);
      const bool written = replace && QLatin1String(h.tin) == QLatin1String("600-10-0001");
      expected << QString("%1|%2").arg(id).arg(written ? tinFormFlag(h.tin, h.flag) : h.flag);
    }
    reopenAfter(older);
    PriorImport out;
    // No statement finds one of them by his TIN alone, as the engine runs it.
    TinJoinWatch watch(db().Connection());
    const auto failure = rollOver(mode, &out);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    EXPECT_EQ(watch.faults().join(u'\n').toStdString(), "");
    EXPECT_EQ(out.replaced, replace ? 1 : 0);
    EXPECT_EQ(column("SELECT LNAME FROM PERSON WHERE CompanyID = 1 AND PersID = 1"),
              QStringList({replace ? "ZED" : "Zed"}));
    EXPECT_EQ(column("SELECT PersID, CHKSSN FROM PERSON WHERE CompanyID = 1 AND PersID <= ? ORDER BY PersID", {id}),
              expected);
    appended << column("SELECT PersID, LNAME, CHKSSN FROM PERSON WHERE CompanyID = 1 AND PersID > ?", {id});
    EXPECT_EQ(column("SELECT CHKSSN FROM PERSON WHERE CompanyID = 2"), QStringList({"0"})) << "another payer's";
  }
  ASSERT_EQ(appended.size(), 2);
  EXPECT_TRUE(appended[0].startsWith("10|NEWBIE|")) << appended[0].toStdString();
  EXPECT_EQ(appended[1], appended[0]);
}

// A payer holding two recipients of last year's TIN, each with a return of
// every type: the one of last year's names (in other letters) takes them,
// and every return of his, the 1099-H's among them, follows; the other,
// a person of other names, keeps his record and every return of his.
TEST_P(IntoPayerHeldTest, TheRecipientOfTheTinAndNamesAndEveryReturnOfHisTakeLastYears) {
  // Last year's address has no state or ZIP code: each keeps his own, and
  // is listed under his own name.
  auto tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == "Person")
      for (QVariantList &r : t.rows)
        if (r[1] == "600-10-0001") r[8] = "9 OAK AVE", r[10] = "DALLAS";
  write(tables);
  EmptyPayersAndRecipients();
  testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
  int copies = 0;
  for (const int persId : {1, 2}) {
    payees::PayeeRecord now;
    now.CompanyID = 1;
    now.PersID = persId;
    now.SSN = "600-10-0001";
    now.FName = persId == 1 ? "c" : "Bea";
    now.LName = persId == 1 ? "Zed" : "Now";
    now.Address1 = "1 Elm St", now.City = "Austin", now.State = "TX", now.Zip = "78704";
    testrows::AddPayee(1, persId,
                       {{"SSN", now.SSN}, {"CHKSSN", -1}, {"FNAME", now.FName}, {"LNAME", now.LName},
                        {"ADDRESS1", now.Address1}, {"CITY", now.City}, {"STATE", now.State}, {"ZIP", now.Zip}});
    for (const formtable::Entry &e : formtable::Every()) {
      if (e.transmittal || e.byPersId) continue;
      testrows::Columns row;
      for (const auto &[column, value] : payees::PropagatedColumns(e.code, now)) row.insert(column, value);
      testrows::AddReturn(e.code, 1, persId, "1", row);
      copies += persId == 1;
    }
  }
  // The question before counts the one the run will find.
  EXPECT_EQ(RecipientsAlreadyThere(path_, "9", 1), 1);
  PriorImport out;
  TinJoinWatch watch(db().Connection());
  const auto failure = rollOver(SameRecipient::Replace, &out);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  EXPECT_GT(watch.searches(), 0);
  EXPECT_EQ(watch.faults().join(u'\n').toStdString(), "") << "none found by his TIN alone";
  EXPECT_EQ(out.partly, 1) << "the one of last year's names";
  EXPECT_EQ(out.replaced + out.kept + out.already, 0);
  QStringList listed;
  for (const Refusal &r : out.refused) listed << r.tin + ' ' + r.name + ": " + r.reason.left(24);
  EXPECT_EQ(listed, QStringList({"600-10-0001 ZED, C: Kept this year's address"}));
  EXPECT_EQ(column("SELECT PersID || ' ' || LNAME || ' ' || FNAME FROM PERSON WHERE CompanyID = 1 AND SSN = "
                   "'600-10-0001' ORDER BY PersID"),
            QStringList({"1 ZED C", "2 Now Bea"}));
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal || e.byPersId) continue;
    EXPECT_EQ(column(QString("SELECT %1 FROM %2 WHERE COMPFEDID = 1 ORDER BY PERSID")
                         .arg(sql::quoteIdentifier(e.payeePrefix() + "LNAME"), sql::quoteIdentifier(e.code))),
              QStringList({"ZED", "Now"}))
        << e.code.toStdString();
  }
  EXPECT_EQ(copies, registeredforms::kReturnTypes - 1) << "every return type but the W-2c";
}

// Those there taking last year's names and address, where last year's
// file holds less than this year's: a block last year left empty keeps
// this year's (ZED had no address), and his return, opened, is not
// refused. Where last year's address is not whole, was abroad, or would be
// refused by his returns or their e-file when this year's is not, and
// where last year's telephone is refused by the recipient screen, he keeps
// this year's and is listed naming the block and why; his name is taken
// all the same.
TEST_P(IntoPayerHeldTest, ARecipientTakesLastYearsValuesOnlyWhereLastYearHoldsOne) {
  const formtable::Entry &misc = *formtable::Find("1099MISC");
  QString payerName;
  for (const formtable::Box &b : misc.boxes)
    if (b.source == formtable::Source::Payer) payerName = b.column;
  const auto refusedOpened = [&misc] {
    work::ReturnDocument doc;
    EXPECT_TRUE(formdata::LoadDocument(misc, doc, "COMPFEDID = 1 AND PERSID = 1", {}));
    return formdata::SaveRefused(formdata::CheckedDocument(misc, doc)).has_value();
  };
  ASSERT_TRUE(efile::FillSSACountry()) << "the country codes an address abroad is checked by";
  const struct {
    const char *name;
    QVariantMap last;  // ZED's boxes last year beside his names
    const char *reason;  // empty: he takes last year's
    const char *person;  // his row after
  } cases[] = {
      {"no address", {}, "", "ZED|C|1 ELM ST|AUSTIN|TX|78701|||"},
      {"no state or ZIP",
       {{"Address1", "9 OAK AVE"}, {"City", "DALLAS"}},
       "Kept this year's address: last year's address (9 OAK AVE, DALLAS) has no state or ZIP code",
       "ZED|C|1 ELM ST|AUSTIN|TX|78701|||"},
      {"a state no e-file takes",
       {{"Address1", "9 OAK AVE"}, {"City", "DALLAS"}, {"State", "ZZ"}, {"Zip", "75201"}},
       "Kept this year's address: with last year's address, the recipient's 1099-MISC ",
       "ZED|C|1 ELM ST|AUSTIN|TX|78701|||"},
      {"a telephone the screen refuses",
       {{"Phone", "555-0100"}},
       "Kept this year's telephone: last year's telephone (555-0100) is no telephone number the recipient screen takes",
       "ZED|C|1 ELM ST|AUSTIN|TX|78701|||"},
      {"an address abroad",
       {{"Address1", "9 KING ST"}, {"City", "TORONTO"}, {"PROVINCE", "ON"}, {"POSTALCODE", "M5V 2T6"},
        {"COUNTRYCODE", "CA"}, {"COUNTRYNAME", "CANADA"}},
       "Kept this year's address: last year's address was abroad (9 KING ST, TORONTO ON M5V 2T6 CANADA)",
       "ZED|C|1 ELM ST|AUSTIN|TX|78701|||"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto tables = SmallPriorYear();
    for (PriorTableSpec &t : tables)
      if (t.name == "Person") std::erase_if(t.rows, [](const QVariantList &r) { return r[1] == "600-10-0001"; });
    QVariantMap zed{{"SSN", "600-10-0001"}, {"CHKSSN", true}, {"LName", "ZED"}, {"FName", "C"}, {"CompanyID", 9},
                    {"PersID", 1}};
    zed.insert(c.last);
    AddPriorRow(tables, "Person", zed);
    write(tables);
    for (const char *table : {"COMPANY", "PERSON", "\"1099MISC\""}) {
      const work::Records::Arranging arranging;
      exec(QString("DELETE FROM %1").arg(table));
    }
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    // Last year's ZED C in other letters: the same person.
    testrows::AddPayee(1, 1, {{"SSN", "600-10-0001"}, {"CHKSSN", -1}, {"LNAME", "Zed"}, {"FNAME", "c"},
                              {"ADDRESS1", "1 ELM ST"}, {"CITY", "AUSTIN"}, {"STATE", "TX"}, {"ZIP", "78701"}});
    testrows::AddReturnFor("1099MISC", 1, 1, "1", {"600-10-0001", "c", "Zed", "1 ELM ST"},
                           {{"R_CSZ", "AUSTIN, TX 78701"}, {"RENTS", "10.00"}, {payerName, "CAFE LUMIERE"}});
    ASSERT_FALSE(refusedOpened());
    PriorImport out;
    const auto failure = rollOver(SameRecipient::Replace, &out);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    const QString reason = QString::fromUtf8(c.reason);
    EXPECT_EQ(out.replaced, reason.isEmpty() ? 1 : 0);
    EXPECT_EQ(out.partly, reason.isEmpty() ? 0 : 1) << "his name is taken";
    EXPECT_EQ(out.kept, 0);
    if (reason.isEmpty()) {
      EXPECT_TRUE(out.refused.empty()) << out.refused.front().reason.toStdString();
    } else {
      ASSERT_EQ(out.refused.size(), 1u);
      EXPECT_EQ(out.refused[0].tin, "600-10-0001");
      EXPECT_TRUE(out.refused[0].reason.startsWith(reason)) << out.refused[0].reason.toStdString();
    }
    QStringList boxes;
    for (const char *box : {"LNAME", "FNAME", "ADDRESS1", "CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE"})
      boxes << QString("IFNULL(%1, '')").arg(box);
    EXPECT_EQ(column("SELECT " + boxes.join(" || '|' || ") + " FROM PERSON WHERE CompanyID = 1 AND PersID = 1"),
              QStringList({c.person}));
    EXPECT_FALSE(refusedOpened());
  }
}

// A business named in last year's last-name box alone, held this year
// with a return of every type that shows a second name line, its name on
// that line: Replace hands him last year's names and address, his returns
// carry the name on their second name line still, and none of them is
// refused, so he is not kept back.
TEST_P(IntoPayerHeldTest, ABusinessInTheLastNameBoxTakesLastYearsNamesOnItsSecondNameLine) {
  auto tables = SmallPriorYear();
  AddPriorRow(tables, "Person",
              {{"SSN", "33-4455667"}, {"CHKSSN", false}, {"LName", "ZETA SUPPLY LLC"}, {"Address1", "9 ELM ST"},
               {"City", "DOVER"}, {"State", "DE"}, {"Zip", "19901"}, {"CompanyID", 9}, {"PersID", 2}});
  write(tables);
  EmptyPayersAndRecipients();
  testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
  testrows::AddPayee(1, 1, {{"SSN", "33-4455667"}, {"CHKSSN", 0}, {"LNAME", "ZETA SUPPLY LLC"}, {"ADDRESS1", "1 OLD RD"},
                            {"CITY", "AUSTIN"}, {"STATE", "TX"}, {"ZIP", "78701"}});
  std::vector<const formtable::Entry *> types;
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal || e.byPersId || e.tableOnly) continue;
    const formtable::Box *name2 = nullptr, *payer = nullptr;
    for (const formtable::Box &b : e.boxes) {
      if (b.source == formtable::Source::Name2) name2 = &b;
      if (b.source == formtable::Source::Payer) payer = &b;
    }
    if (!name2) continue;
    testrows::AddReturnFor(e.code, 1, 1, "1", {"33-4455667", "", "", "1 OLD RD"},
                           {{e.shape.cityLine, "AUSTIN, TX 78701"}, {name2->column, "ZETA SUPPLY LLC"},
                            {payer ? payer->column : QString("P_NAME"), "CAFE LUMIERE"}});
    types.push_back(&e);
  }
  ASSERT_GT(types.size(), 15u);
  const auto refused = [](const formtable::Entry &e) {
    work::ReturnDocument doc;
    EXPECT_TRUE(formdata::LoadDocument(e, doc, "COMPFEDID = 1 AND PERSID = 1", {}));
    const formdata::Refused r = formdata::PeopleRefused(formdata::CheckedDocument(e, doc), true);
    return r ? r->text() : QString();
  };
  for (const formtable::Entry *e : types) ASSERT_EQ(refused(*e).toStdString(), "") << e->code.toStdString();
  PriorImport out;
  const auto failure = rollOver(SameRecipient::Replace, &out);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  EXPECT_EQ(out.replaced, 1);
  ASSERT_TRUE(out.refused.empty()) << out.refused[0].reason.toStdString();
  for (const formtable::Entry *e : types) {
    SCOPED_TRACE(e->code.toStdString());
    QString name2;
    for (const formtable::Box &b : e->boxes)
      if (b.source == formtable::Source::Name2) name2 = b.column;
    EXPECT_EQ(column(QString("SELECT %1 || '|' || %2 || '|' || %3 FROM %4 WHERE COMPFEDID = 1 AND PERSID = 1")
                         .arg(e->shape.payee + "LNAME", name2, e->shape.street(), e->table())),
              QStringList({"|ZETA SUPPLY LLC|9 ELM ST"}));
    EXPECT_EQ(refused(*e).toStdString(), "");
  }
}

// This year's recipients whose street stands alone on their second line,
// met by last year's of their TINs holding that street on the second line,
// on the first, or another street: Replace hands each last year's address
// as every road places it, the street once on the first line; Keep leaves
// each as he was. None ends with a street on both lines.
TEST_P(IntoPayerHeldTest, AStreetAloneOnTheSecondLineEndsOnceWhicheverRecipientIsKept) {
  auto tables = SmallPriorYear();
  const struct {
    const char *tin, *address1, *address2, *replaced;
  } cases[] = {{"600-20-0001", "", "4417 CEDAR AVE", "4417 CEDAR AVE|"},
               {"600-20-0002", "4417 CEDAR AVE", "", "4417 CEDAR AVE|"},
               {"600-20-0003", "9 ELM ST", "", "9 ELM ST|"}};
  int persId = 70;
  for (const auto &c : cases)
    AddPriorRow(tables, "Person",
                {{"SSN", c.tin}, {"CHKSSN", false}, {"LName", "DOE"}, {"FName", "ANN"}, {"Address1", c.address1},
                 {"Address2", c.address2}, {"City", "SALEM"}, {"State", "OR"}, {"Zip", "97301"}, {"CompanyID", 9},
                 {"PersID", persId++}});
  write(tables);
  for (const SameRecipient mode : {SameRecipient::Keep, SameRecipient::Replace}) {
    const bool replace = mode == SameRecipient::Replace;
    SCOPED_TRACE(replace ? "replaced" : "kept");
    EmptyPayersAndRecipients();
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    int id = 0;
    for (const auto &c : cases)
      testrows::AddPayee(1, ++id, {{"SSN", c.tin}, {"CHKSSN", -1}, {"LNAME", "DOE"}, {"FNAME", "ANN"}, {"ADDRESS1", ""},
                                   {"ADDRESS2", "4417 CEDAR AVE"}, {"CITY", "SALEM"}, {"STATE", "OR"}, {"ZIP", "97301"}});
    const auto failure = rollOver(mode);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    for (const auto &c : cases)
      EXPECT_EQ(column("SELECT ADDRESS1 || '|' || ADDRESS2 FROM PERSON WHERE CompanyID = 1 AND SSN = ?", {c.tin}),
                QStringList({replace ? c.replaced : "|4417 CEDAR AVE"}))
          << c.tin;
  }
}

// Replace over this year's recipients of two payers, DELTA (a W-2 and a
// 1099-INT each) and EPSILON (a 1099-MISC and a 1098 each), whose e-files
// all build, from last year's two payers of their TINs: each recipient
// last year's finds by his TIN and names (a payee of other names is
// another person, added beside him) and every return of his takes last
// year's name and address each whole or not at all, a suffix held in last year's second name line is his suffix,
// a block his returns' e-files would refuse stays this year's, each block
// kept is listed with why, and every e-file builds after.
TEST_P(IntoPayerHeldTest, ReplaceTakesLastYearsNameAndAddressEachWholeAndKeepsWhatAnEfileWouldRefuse) {
  struct Name {
    const char *first, *middle, *last, *suffix, *name2;
  };
  struct Address {
    const char *street, *street2, *city, *state, *zip, *province = "", *postal = "", *country = "", *countryName = "";
  };
  const Address austin{"1 Elm St", "", "Austin", "TX", "78704"};
  const struct Case {
    const char *what, *tin;
    Name now;
    Address nowAt;
    Name last;  // as last year's file holds it
    Address lastAt;
    bool suffixInName2;  // last year's second name line is his suffix
    bool takes[2][2];    // DELTA, EPSILON: takes last year's name, address
    const char *why[2];  // DELTA's, EPSILON's listed reason holds this; empty: not listed
  } cases[] = {
      // A business (an EIN: no W-2) named last year in the last-name box
      // alone, whose returns carry it on their second name line.
      {"a business name over a person's", "61-1000001", {"Zoe", "", "Zeta", "", "ZETA SUPPLY LLC"}, austin,
       {"", "", "ZETA SUPPLY LLC", "", ""}, {"5 Pine Rd", "", "Austin", "TX", "78704"}, false,
       {{true, true}, {true, true}}, {"", ""}},
      // A person's SSN named by a last name alone: his returns refuse it.
      {"a last name alone over a person's", "601-10-0009", {"Zoe", "", "Zeta", "", ""}, austin,
       {"", "", "ZETA", "", ""}, austin, false, {{false, true}, {false, true}},
       {"Kept this year's name: with last year's name, the recipient's ", "Kept this year's name: with last year's name, the recipient's "}},
      {"a second street line this year only", "601-10-0002", {"Bo", "", "Lee", "", ""},
       {"40 Elm St", "Apt 9", "Austin", "TX", "78704"}, {"Bo", "", "Lee", "", ""},
       {"8 Oak Ave", "", "Dallas", "TX", "75201"}, false, {{true, true}, {true, true}}, {"", ""}},
      {"a city without state and ZIP last year", "601-10-0003", {"Cy", "", "Hart", "", ""}, austin,
       {"Cy", "", "Hart", "", ""}, {"9 Oak Ave", "", "Dallas", "", ""}, false, {{true, false}, {true, false}},
       {"Kept this year's address: last year's address (9 Oak Ave, Dallas) has no state or ZIP code",
        "Kept this year's address: last year's address (9 Oak Ave, Dallas) has no state or ZIP code"}},
      {"another middle initial", "601-10-0004", {"Mary", "J", "Smith", "", ""}, austin, {"Robert", "", "Smith", "", ""},
       austin, false, {{true, true}, {true, true}}, {"", ""}},
      {"a suffix in last year's second name line", "601-10-0005", {"Al", "", "Jones", "", ""}, austin,
       {"Al", "", "Jones", "", "JR"}, {"2 Oak Ave", "", "Dallas", "TX", "75201"}, true, {{true, true}, {true, true}},
       {"", ""}},
      {"a last name and a street longer than the wage file takes", "601-10-0006", {"Al", "", "Bart", "", ""}, austin,
       {"Al", "", "BARTHOLOMEW-WORTHINGTON", "", ""}, {"1234 NORTHWESTERN BOULEVARD AP", "", "Austin", "TX", "78704"},
       false, {{false, false}, {true, true}},
       {"Kept this year's name: with last year's name, the recipient's W-2 could not be e-filed (the last name is 23 characters long, "
        "longer than the 20 characters the W-2 e-file record holds); kept this year's address: with last year's address, the recipient's "
        "W-2 could not be e-filed (the street address is 30 characters long, longer than the 22 characters the W-2 "
        "e-file record holds)",
        ""}},
      {"a name line longer than the IRS file takes", "601-10-0007", {"Ann", "", "Lee", "", ""}, austin,
       {"ALEXANDRA-MARIE", "Q", "VANDERHOFSTADT-ABERNATHY", "", ""}, {"7 Oak Ave", "", "Dallas", "TX", "75201"}, false,
       {{false, true}, {false, true}},
       {"Kept this year's name: with last year's name, the recipient's ",
        "characters long, longer than the 40 characters the IRS e-file record holds"}},
      // A suffix alone on last year's second name line of a name without
      // a last name: the suffix is his suffix, and the name, which his
      // recipient screen refuses for an SSN, is kept and listed.
      {"a suffix alone on the second name line of a name without a last name", "601-10-0010",
       {"Nora", "", "Quill", "", ""}, austin, {"Nora", "Q", "", "", "JR"}, {"3 Oak Ave", "", "Dallas", "TX", "75201"}, true,
       {{false, true}, {false, true}},
       {"Kept this year's name: last year's name (Nora Q JR) has no last name",
        "Kept this year's name: last year's name (Nora Q JR) has no last name"}},
      {"an address abroad last year", "601-10-0008", {"Lu", "", "Roy", "", ""}, austin, {"Lu", "", "Roy", "", ""},
       {"9 King St", "", "Toronto", "", "", "ON", "M5V 2T6", "CA", "CANADA"}, false, {{true, false}, {true, false}},
       {"Kept this year's address: last year's address was abroad (9 King St, TORONTO ON M5V 2T6 CANADA)",
        "Kept this year's address: last year's address was abroad"}},
  };
  ASSERT_TRUE(efile::FillSSACountry()) << "the country codes an address abroad is checked by";
  const auto record = [](const Case &c, const Name &n, const Address &a) {
    payees::PayeeRecord r;
    r.SSN = c.tin;
    r.FName = n.first, r.MName = n.middle, r.LName = n.last, r.Suffix = n.suffix, r.Name2 = n.name2;
    r.Address1 = a.street, r.Address2 = a.street2, r.City = a.city, r.State = a.state, r.Zip = a.zip;
    r.Province = a.province, r.PostalCode = a.postal, r.CountryCode = a.country, r.CountryName = a.countryName;
    return r;
  };
  const auto placedLast = [](const Case &c) {
    Name n = c.last;
    if (c.suffixInName2) n.suffix = n.name2, n.name2 = "";
    return n;
  };
  // Last year's payers 9 (98-7654321) and 7 (12-3456789) hold them all.
  auto tables = SmallPriorYear();
  for (const int priorPayer : {9, 7})
    for (const Case &c : cases) {
      const Name &n = c.last;
      const Address &a = c.lastAt;
      AddPriorRow(tables, "Person",
                  {{"SSN", c.tin}, {"CHKSSN", true}, {"FName", n.first}, {"MName", n.middle}, {"LName", n.last},
                   {"Name2", n.name2}, {"Address1", a.street}, {"Address2", a.street2}, {"City", a.city},
                   {"State", a.state}, {"Zip", a.zip}, {"PROVINCE", a.province}, {"POSTALCODE", a.postal},
                   {"COUNTRYCODE", a.country}, {"COUNTRYNAME", a.countryName}, {"CompanyID", priorPayer},
                   {"PersID", 100 + int(&c - cases)}});
    }
  write(tables);
  for (const char *table : {"COMPANY", "PERSON", "W2", "W3", "\"1099INT\"", "\"1099MISC\"", "\"1098\""}) {
    const work::Records::Arranging arranging;
    exec(QString("DELETE FROM %1").arg(table));
  }
  const QStringList forms[2] = {{"W2", "1099INT"}, {"1099MISC", "1098"}};
  const char *const tins[2] = {"98-7654321", "12-3456789"};
  payers::PayerRecord payers[2];
  // A recipient with an EIN has no W-2.
  const auto formsOf = [&](const Case &c, int p) {
    QStringList out = forms[p];
    if (QString(c.tin).mid(2, 1) == "-") out.removeAll("W2");
    return out;
  };
  for (int p = 0; p < 2; ++p) {
    payers[p] = testrows::PayerOf(p + 1, p == 0 ? "DELTA" : "EPSILON", tins[p]);
    payers[p].OfficeCode = "0005";
    payers[p].Type = "941 (Regular)";
    testrows::SavePayer(payers[p]);
    if (p == 0) testrows::AddTransmittal("W3", 1, "E", {{"E_FEDID", tins[0]}});
    for (const Case &c : cases) {
      const int persId = 1 + int(&c - cases);
      payees::PayeeRecord now = record(c, c.now, c.nowAt);
      testrows::Columns person{{"SSN", c.tin}, {"CHKSSN", -1}};
      const QStringList columns = {"FNAME", "MNAME", "LNAME", "SUFFIX", "NAME2", "ADDRESS1", "ADDRESS2", "CITY",
                                   "STATE", "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME"};
      const QString values[] = {now.FName,   now.MName, now.LName,    now.Suffix,     now.Name2,
                                now.Address1, now.Address2, now.City, now.State,      now.Zip,
                                now.Province, now.PostalCode, now.CountryCode, now.CountryName};
      for (int i = 0; i < columns.size(); ++i) person.insert(columns[i], values[i]);
      for (const QString &f : formsOf(c, p)) person.insert(f, -1);
      testrows::AddPayee(p + 1, persId, person);
      for (const QString &f : formsOf(c, p)) {
        testrows::Columns row{{"EFILE", "N"}};
        for (const auto &[column, value] : payees::PropagatedColumns(f, now)) row.insert(column, value);
        if (f == "W2")
          for (const char *box : {"WAGES", "SS_WAGES", "MED_WAGES"}) row.insert(box, "1000");
        else
          row.insert(f == "1099MISC" ? "RENTS" : "INTEREST", "100");
        testrows::AddReturn(f, p + 1, persId, "1", row);
      }
    }
    // The payer's boxes of his returns, as his screen's save writes them.
    const work::FactWriter writer(work::Scope::Arranging);
    DBBatch batch;
    work::records().payerSaved(p + 1);
    work::records().returnsWritten(p + 1, QString());
    ASSERT_TRUE(payers::PropagatePayer(payers[p]));
    ASSERT_TRUE(batch.Commit());
  }
  UseSampleEfileService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  const auto everyEfileBuilds = [&](const char *when) {
    const auto w2 = efiletexts::BuildEfw2({{1}, {}});
    EXPECT_TRUE(w2.status.ok()) << when << ": " << w2.status.message().toStdString();
    for (int p = 0; p < 2; ++p)
      for (const QString &f : forms[p]) {
        if (f == "W2") continue;
        const auto irs = efiletexts::BuildFire({f, {p + 1}, {}});
        EXPECT_TRUE(irs.status.ok()) << when << " " << f.toStdString() << ": " << irs.status.message().toStdString();
      }
  };
  everyEfileBuilds("before");

  PriorImport outcome[2];
  for (int p = 0; p < 2; ++p) {
    link();
    ImportRequest one;
    one.singleCompany = true;
    one.priorCompanyId = p == 0 ? "9" : "7";
    one.taxId = tins[p];
    one.path = path_;
    one.intoPayer = p + 1;
    one.sameRecipient = SameRecipient::Replace;
    const auto failure = ImportPriorYear(one, {}, &outcome[p]);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  }
  everyEfileBuilds("after");
  // The IRS payee record of the one whose name was kept carries his name
  // as his recipient screen stores it: his name on the first name line,
  // no suffix for a company's on the second (EPSILON, whom no W-2 of his
  // held back).
  {
    const auto irs = efiletexts::BuildFire({"1099MISC", {2}, {}});
    ASSERT_TRUE(irs.status.ok()) << irs.status.message().toStdString();
    QStringList names;
    for (const QString &line : irs.text.split("\r\n"))
      if (line.startsWith('B') && line.mid(11, 9) == "601100010") names << line.mid(247, 40).trimmed() << line.mid(287, 40).trimmed();
    EXPECT_EQ(names, QStringList({"NORA QUILL", ""}));
  }

  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const int persId = 1 + int(&c - cases);
    // Last year's payee of other names is another person: this year's
    // recipient of the TIN keeps all he has, unlisted, and last year's is
    // added beside him.
    const Name last = placedLast(c);
    const bool joins = RecipientNameKey(c.now.first, c.now.last, c.now.name2) ==
                       RecipientNameKey(last.first, last.last, last.name2);
    for (int p = 0; p < 2; ++p) {
      SCOPED_TRACE(p == 0 ? "DELTA" : "EPSILON");
      EXPECT_EQ(column("SELECT COUNT(*) FROM PERSON WHERE CompanyID = ? AND SSN = ?", {p + 1, c.tin}),
                QStringList({joins ? "1" : "2"}));
      const payees::PayeeRecord expected =
          record(c, joins && c.takes[p][0] ? placedLast(c) : c.now, joins && c.takes[p][1] ? c.lastAt : c.nowAt);
      const payees::PayeeLoad stored = payees::LoadPayee(p + 1, persId);
      ASSERT_EQ(stored.status, result::Status::Ok);
      const payees::PayeeRecord &r = stored.record;
      EXPECT_EQ(QStringList({r.FName, r.MName, r.LName, r.Suffix, r.Name2}),
                QStringList({expected.FName, expected.MName, expected.LName, expected.Suffix, expected.Name2}));
      EXPECT_EQ(QStringList({r.Address1, r.Address2, r.City, r.State, r.Zip, r.Province, r.PostalCode, r.CountryCode,
                             r.CountryName}),
                QStringList({expected.Address1, expected.Address2, expected.City, expected.State, expected.Zip,
                             expected.Province, expected.PostalCode, expected.CountryCode, expected.CountryName}));
      for (const QString &f : formsOf(c, p)) {
        SCOPED_TRACE(f.toStdString());
        for (const auto &[box, value] : payees::PropagatedColumns(f, expected))
          EXPECT_EQ(column(QString("SELECT %1 FROM %2 WHERE COMPFEDID = ? AND PERSID = ?")
                               .arg(box, formtable::Find(f)->table()),
                           {p + 1, persId}),
                    QStringList({value}))
              << box.toStdString();
      }
      std::vector<Refusal> listed;
      for (const Refusal &r : outcome[p].refused)
        if (r.tin == c.tin) listed.push_back(r);
      if (!joins || QString(c.why[p]).isEmpty()) {
        EXPECT_TRUE(listed.empty()) << listed.front().reason.toStdString();
      } else {
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_TRUE(listed[0].reason.contains(QString(c.why[p]))) << listed[0].reason.toStdString();
      }
    }
  }
  // Of those last year's payee finds by his TIN and names, those that
  // took every block last year's file holds (the second street line, the
  // suffix) and those kept as they were: a block of last year's that was
  // his already is not one he took (the city without a state and the
  // address abroad, whose other block is kept, took nothing).
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(outcome[p].replaced, 2);
    EXPECT_EQ(outcome[p].partly, 0);
    EXPECT_EQ(outcome[p].kept, 2);
  }

}

// The engine's steps (of its virtual machine: a few for each row a
// statement reads or writes) of every statement run by `work`.
qint64 EngineSteps(const std::function<void()> &work) {
  sqlite3 *h = sql::Engine::handle(db().Connection());
  qint64 steps = 0;
  sqlite3_trace_v2(
      h, SQLITE_TRACE_PROFILE,
      [](unsigned, void *total, void *statement, void *) {
        *static_cast<qint64 *>(total) +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt *>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
      },
      &steps);
  work();
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  return steps;
}

// Each recipient there that takes last year's names is saved on its own;
// what the roll-over reads and writes grows with the recipients, not with
// their square, as it did while every save checked the TIN form of every
// recipient the payer holds.
TEST_P(IntoPayerHeldTest, WorkGrowsWithTheRecipientsReplaced) {
  std::vector<qint64> steps;
  for (const int held : {40, 160}) {
    SCOPED_TRACE(held);
    EmptyPayersAndRecipients();
    auto tables = SmallPriorYear();
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    for (int i = 1; i <= held; ++i) {
      const QString tin = QString("610-10-%1").arg(i, 4, 10, QChar('0'));
      AddPriorRow(tables, "Person",
                  {{"SSN", tin}, {"CHKSSN", true}, {"LName", "LAST"}, {"FName", "F"}, {"CompanyID", 9},
                   {"PersID", 10 + i}});
      testrows::AddPayee(1, i, {{"SSN", tin}, {"CHKSSN", -1}, {"LNAME", "Last"}, {"FNAME", "f"}});
    }
    write(tables);
    PriorImport out;
    steps.push_back(EngineSteps([&] {
      const auto failure = rollOver(SameRecipient::Replace, &out);
      ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    }));
    ASSERT_EQ(out.replaced, held);
  }
  EXPECT_LE(steps[1], 4 * steps[0]) << "four times the recipients, at most four times the steps: " << steps[0]
                                    << " for 40, " << steps[1] << " for 160";
}

// Replace over recipients who hold returns and recipients who hold none:
// the rows written in the return tables are those of the returns held,
// each with last year's name, as every save of them wrote; a table he
// holds no return in is not written to at all (a statement each, for each
// recipient replaced, where every table was rewritten).
TEST_P(IntoPayerHeldTest, ReplaceWritesOnlyTheReturnsARecipientHolds) {
  auto tables = SmallPriorYear();
  EmptyPayersAndRecipients();
  testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
  constexpr int kHeld = 6;
  for (int i = 1; i <= kHeld; ++i) {
    const QString tin = QString("610-10-%1").arg(i, 4, 10, QChar('0'));
    AddPriorRow(tables, "Person",
                {{"SSN", tin}, {"CHKSSN", true}, {"LName", "LAST"}, {"FName", "F"}, {"Address1", "8 Oak Ave"},
                 {"City", "Dallas"}, {"State", "TX"}, {"Zip", "75201"}, {"CompanyID", 9}, {"PersID", 10 + i}});
    testrows::AddPayee(1, i,
                       {{"SSN", tin}, {"CHKSSN", -1}, {"LNAME", "Last"}, {"FNAME", "f"}, {"ADDRESS1", "1 Elm St"},
                        {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78704"}});
    // The odd ones hold a W-2 and a 1099-INT; the even ones none.
    if (i % 2 == 1)
      for (const char *code : {"W2", "1099INT"})
        testrows::AddReturnFor(code, 1, i, "1", {tin, "f", "Last", "1 Elm St"});
  }
  write(tables);
  QSet<QString> expected;
  for (const char *code : {"W2", "1099INT"})
    for (const QString &rowid : column(QString("SELECT rowid FROM [%1] WHERE COMPFEDID = 1").arg(code)))
      expected << QString("%1 %2").arg(code, rowid);
  ASSERT_EQ(expected.size(), 6);

  QSet<QString> returnTables;
  for (const formtable::Entry &e : formtable::All())
    if (!e.transmittal) returnTables << e.code.toUpper();
  QSet<QString> written;
  int owner = 0;
  db().Connection().watchRows(&owner, {[&](const char *table) { return returnTables.contains(QString(table).toUpper()); },
                                       [&](int, const char *table, qint64 rowid) {
                                         written << QString("%1 %2").arg(QString(table).toUpper()).arg(rowid);
                                       }});
  // The statements that write a return table, by the table they write.
  static QHash<QString, int> *updates = nullptr;
  QHash<QString, int> counted;
  updates = &counted;
  sqlite3 *h = sql::Engine::handle(db().Connection());
  sqlite3_trace_v2(h, SQLITE_TRACE_STMT, [](unsigned, void *, void *stmt, void *) {
    const QString text = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt))).simplified();
    if (text.startsWith("UPDATE ", Qt::CaseInsensitive))
      (*updates)[text.section(' ', 1, 1).remove('"').remove('[').remove(']').toUpper()]++;
    return 0;
  }, nullptr);
  PriorImport out;
  const auto failure = rollOver(SameRecipient::Replace, &out);
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  db().Connection().unwatchRows(&owner);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  ASSERT_EQ(out.replaced, kHeld);

  EXPECT_EQ(written, expected);
  EXPECT_EQ(column("SELECT DISTINCT EE_LNAME || ' ' || EE_FNAME || ' ' || EE_ADDR1 FROM W2 WHERE COMPFEDID = 1"),
            QStringList{"LAST F 8 Oak Ave"});
  EXPECT_EQ(column("SELECT DISTINCT R_LNAME || ' ' || R_FNAME || ' ' || R_ADDR FROM [1099INT] WHERE COMPFEDID = 1"),
            QStringList{"LAST F 8 Oak Ave"});
  EXPECT_EQ(column("SELECT DISTINCT LNAME FROM PERSON WHERE CompanyID = 1 AND PersID <= 6"), QStringList{"LAST"});
  // Each holder's two tables, an UPDATE each (and one of his account
  // numbers where he has one); none for a table nobody replaced holds.
  for (auto at = counted.cbegin(); at != counted.cend(); ++at)
    if (returnTables.contains(at.key())) {
      EXPECT_TRUE(at.key() == "W2" || at.key() == "1099INT") << at.key().toStdString() << " " << at.value();
      EXPECT_LE(at.value(), 2 * (kHeld / 2)) << at.key().toStdString();
    }
}

// A recipient an older release stored with his TIN in another form than
// the screens write (its digits alone, blanks for its hyphens), in a file
// opened since, is last year's of that TIN: kept, or replaced, his return
// with him; never appended beside him. The digits of an EIN are not an
// SSN's: one flagged an EIN is another recipient. A TIN last year's file
// holds in another form the imports take (its digits alone, read by its
// flag, blanks for its hyphens or around it, a hyphen elsewhere) is read
// as the screens write it: it joins the recipient of that TIN and is
// counted as there already, once however often the file lists him.
TEST_P(IntoPayerHeldTest, ATinHeldInAnotherFormIsLastYearsOfThatTin) {
  auto tables = SmallPriorYear();
  const struct {
    const char *priorTin, *heldTin;
    int flag;
    const char *opened;  // as the file holds it once opened
    bool same;
  } cases[] = {{"610-10-0001", "610100001", -1, "610-10-0001", true},
               {"610-10-0002", "610 10 0002", -1, "610-10-0002", true},
               {"61-0100003", "610100003", 0, "61-0100003", true},
               {"610-10-0004", "610100004", 0, "61-0100004", false},
               {"610100005", "610-10-0005", -1, "610-10-0005", false},
               {"610 10 0006", "610-10-0006", -1, "610-10-0006", true},
               {" 610-10-0007 ", "610-10-0007", -1, "610-10-0007", true},
               {"610-100008", "610-10-0008", -1, "610-10-0008", true}};
  for (const auto &c : cases)
    AddPriorRow(tables, "Person",
                {{"SSN", c.priorTin}, {"CHKSSN", QString(c.priorTin).size() != 9 || QString(c.priorTin).contains('-')},
                 {"LName", "LAST"}, {"FName", "F"}, {"Address1", "8 Oak Ave"}, {"City", "Dallas"}, {"State", "TX"},
                 {"Zip", "75201"}, {"CompanyID", 9}, {"PersID", 20 + int(&c - cases)}});
  // The first listed twice: one recipient there, counted once.
  AddPriorRow(tables, "Person",
              {{"SSN", "610-10-0001"}, {"CHKSSN", true}, {"LName", "LAST"}, {"FName", "F"}, {"Address1", "8 Oak Ave"},
               {"City", "Dallas"}, {"State", "TX"}, {"Zip", "75201"}, {"CompanyID", 9}, {"PersID", 40}});
  write(tables);
  for (const SameRecipient mode : {SameRecipient::Keep, SameRecipient::Replace}) {
    const bool replace = mode == SameRecipient::Replace;
    SCOPED_TRACE(replace ? "replaced" : "kept");
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM COMPANY");
      exec("DELETE FROM PERSON");
      exec("DELETE FROM [1099INT]");
    }
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    int id = 0;
    // Held as older roads stored them, in the file the program opens again.
    QStringList older;
    for (const auto &c : cases) {
      testrows::AddPayee(1, ++id,
                         {{"SSN", c.opened}, {"CHKSSN", c.flag}, {"LNAME", "Last"}, {"FNAME", "f"},
                          {"ADDRESS1", "1 Elm St"}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78704"}});
      testrows::AddReturnFor("1099INT", 1, id, "1", {c.opened, "f", "Last", "1 Elm St"});
      older << QString("UPDATE PERSON SET SSN = '%1' WHERE CompanyID = 1 AND PersID = %2").arg(c.heldTin).arg(id)
            << QString("UPDATE [1099INT] SET R_SSN = '%1' WHERE COMPFEDID = 1 AND PERSID = %2").arg(c.heldTin).arg(id);
    }
    reopenAfter(older);
    EXPECT_EQ(RecipientsAlreadyThere(path_, "9", 1), 6);
    PriorImport out;
    const auto failure = rollOver(mode, &out);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    QStringList expected;
    id = 0;
    for (const auto &c : cases) {
      ++id;
      expected << QString("%1 %2 %3|%2").arg(id).arg(c.opened, replace && c.same ? "LAST" : "Last");
    }
    EXPECT_EQ(column("SELECT p.PersID || ' ' || p.SSN || ' ' || p.LNAME || '|' || r.R_SSN FROM PERSON p JOIN "
                     "[1099INT] r ON r.COMPFEDID = p.CompanyID AND r.PERSID = p.PersID WHERE p.CompanyID = 1 "
                     "ORDER BY p.PersID"),
              expected);
    // Only the EIN's digits under last year's SSN, and last year's digits
    // flagged an EIN under this year's SSN, are other recipients.
    EXPECT_EQ(column("SELECT SSN FROM PERSON WHERE CompanyID = 1 AND PersID > ? AND SSN LIKE '61%' ORDER BY PersID",
                     {id}),
              QStringList({"610-10-0004", "61-0100005"}));
    EXPECT_EQ(replace ? out.replaced : out.kept, 6);
    QStringList refused;
    for (const Refusal &r : out.refused)
      if (r.tin.startsWith("610")) refused << r.tin + ": " + r.reason;
    EXPECT_EQ(refused, QStringList());
  }
}

// Recipients there kept: the roll-over reads the recipients it looks up
// by TIN, not every one the payer holds. A recipient held with a null where
// the roll-over's own rows hold the empty text keeps it, as another payer's
// does, and a TIN last year's payer lists twice that was not there is
// appended twice.
TEST_P(IntoPayerHeldTest, KeptRecipientsCostTheRowsReadNotTheRecipientsHeld) {
  auto tables = SmallPriorYear();
  for (const int persId : {2, 3})
    AddPriorRow(tables, "Person",
                {{"SSN", "600-10-0003"}, {"CHKSSN", true}, {"LName", "TWICE"}, {"FName", "E"}, {"CompanyID", 9},
                 {"PersID", persId}});
  write(tables);
  const char *unfilled = "(PROVINCE IS NULL OR POSTALCODE IS NULL OR COUNTRYCODE IS NULL OR COUNTRYNAME IS NULL OR "
                         "SUFFIX IS NULL OR ControlID IS NULL)";
  const int sizes[] = {40, 10000};
  std::vector<qint64> steps;
  for (const int held : sizes) {
    SCOPED_TRACE(held);
    {
      const work::Records::Arranging arranging;
      exec("DELETE FROM COMPANY");
      exec("DELETE FROM PERSON");
      exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO PERSON "
           "(CompanyID, PersID, SSN, CHKSSN, LNAME) SELECT 1, i, printf('620-%02d-%04d', i / 10000, i % 10000), -1, "
           "'NOW' FROM n",
           {held});
    }
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    testrows::AddPayer(2, {{"Comp_ID", "11-1111111"}, {"OFFICECODE", "0001"}});
    testrows::AddPayee(1, held + 1, {{"SSN", "600-10-0001"}, {"LNAME", "Zed"}, {"FNAME", "c"}, {"PROVINCE", QVariant()}});
    testrows::AddPayee(1, held + 2, {{"SSN", "600-10-0009"}, {"SUFFIX", QVariant()}, {"COUNTRYNAME", QVariant()}});
    testrows::AddPayee(1, held + 3, {{"SSN", "600-10-0008"}, {"ControlID", QVariant()}});
    testrows::AddPayee(2, 1, {{"SSN", "400-10-7777"}, {"SUFFIX", QVariant()}});
    ASSERT_EQ(column(QString("SELECT count(*) FROM PERSON WHERE %1").arg(unfilled)), QStringList({"4"}));
    EXPECT_EQ(RecipientsAlreadyThere(path_, "9", 1), 1);
    PriorImport out;
    steps.push_back(EngineSteps([&] {
      const auto failure = rollOver(SameRecipient::Keep, &out);
      ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    }));
    EXPECT_EQ(out.kept, 1);
    EXPECT_EQ(out.payees, 2);
    EXPECT_EQ(column("SELECT LNAME || '|' || IFNULL(PROVINCE, 'null') FROM PERSON WHERE CompanyID = 1 AND SSN = "
                     "'600-10-0001'"),
              QStringList({"Zed|null"}));
    EXPECT_EQ(column(QString("SELECT CompanyID FROM PERSON WHERE %1 ORDER BY CompanyID").arg(unfilled)),
              QStringList({"1", "1", "1", "2"}));
    EXPECT_EQ(column("SELECT PersID - ?, LNAME FROM PERSON WHERE CompanyID = 1 AND SSN = '600-10-0003' ORDER BY PersID",
                     {held}),
              QStringList({"4|TWICE", "5|TWICE"}));
  }
  EXPECT_LT(steps[1] - steps[0], (sizes[1] - sizes[0]) / 10)
      << "less than a step for every ten recipients more: " << steps[0] << " for " << sizes[0] << ", " << steps[1]
      << " for " << sizes[1];
}

// Every row of the payer's recipients and of their returns, each value
// that is not empty, and the words and counts of a run.
QStringList StoredRows(const QString &table, const QString &where) {
  static const QRegularExpression switchColumn("^(W2[CG]?|\\d{4}[A-Z]*)$");
  QStringList rows;
  auto cursor = db().Connection().query(sql::Hold::Compared,
                                        QString("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(table, where));
  for (; !cursor->eof(); cursor->moveNext()) {
    QStringList row;
    for (int i = 0; i < cursor->fieldCount(); ++i)
      if (const QVariant v = cursor->value(i); !v.isNull() && !v.toString().isEmpty()) {
        // A recipient's switches of the types he holds none of are left out.
        if (v.toString() == "0" && switchColumn.match(cursor->fieldName(i).toUpper()).hasMatch()) continue;
        row << cursor->fieldName(i).toUpper() + '=' + v.toString();
      }
    rows << table + ": " + row.join(' ');
  }
  return rows;
}

QStringList SaidAndCounted(const PriorImport &out) {
  QStringList said{QString("payees %1, replaced %2, partly %3, kept %4, already %5")
                       .arg(out.payees)
                       .arg(out.replaced)
                       .arg(out.partly)
                       .arg(out.kept)
                       .arg(out.already)};
  for (const Refusal &r : out.refused) said << r.tin + " | " + r.name + " | " + r.reason;
  return said;
}

// A Replace over recipients who hold no return, one who holds a W-2 and a
// 1099-INT, two of one TIN (one of them holding a 1099-INT), a TIN last
// year's file lists twice, one whose replacement moves him abroad and one
// whose address abroad is kept, one whose name is kept, one whom last
// year's file leaves as he is: the rows it leaves, in the recipients' and
// their returns' tables, and what it says, are these.
TEST_P(IntoPayerHeldTest, ReplaceLeavesTheseRowsAndWords) {
  ASSERT_TRUE(efile::FillSSACountry()) << "the country codes an address abroad is checked by";
  auto tables = SmallPriorYear();
  const auto prior = [&](const char *tin, int persId, QVariantMap more) {
    QVariantMap row{{"SSN", tin}, {"CHKSSN", true}, {"LName", "LAST"}, {"FName", "F"}, {"Address1", "8 Oak Ave"},
                    {"City", "Dallas"}, {"State", "TX"}, {"Zip", "75201"}, {"CompanyID", 9}, {"PersID", persId}};
    for (auto at = more.cbegin(); at != more.cend(); ++at) row.insert(at.key(), at.value());
    AddPriorRow(tables, "Person", row);
  };
  const QVariantMap toronto{{"Address1", "9 King St"}, {"City", "Toronto"},       {"State", ""},
                            {"Zip", ""},               {"PROVINCE", "ON"},        {"POSTALCODE", "M5V 2T6"},
                            {"COUNTRYCODE", "CA"},     {"COUNTRYNAME", "CANADA"}};
  prior("610-10-0001", 11, {{"LName", "ONE"}});
  prior("610-10-0002", 12, {{"LName", "TWO"}, {"MName", "Q"}, {"Phone", "(512) 555-0100"}});
  prior("610-10-0003", 13, {{"LName", "THREE"}, {"Address2", "Apt 4"}});
  prior("610-10-0004", 14, {{"LName", "FOUR"}, {"FName", "G"}});
  prior("610-10-0006", 15, toronto);
  prior("610-10-0007", 16, toronto);
  prior("610-10-0008", 17, {{"LName", ""}, {"FName", "ONLY"}, {"City", "Houston"}});
  prior("610-10-0009", 18, {{"LName", "NOW"}, {"FName", "N"}, {"Address1", "1 Elm St"}, {"City", "Austin"},
                            {"Zip", "78704"}});
  prior("610-10-0001", 19, {{"LName", "ONE AGAIN"}, {"Address1", "2 Pine Rd"}});
  prior("610-10-0010", 20, {{"LName", "NEW"}});
  write(tables);
  EmptyPayersAndRecipients();
  testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
  const testrows::Columns austin{{"CHKSSN", -1}, {"LNAME", "NOW"},  {"FNAME", "N"},    {"ADDRESS1", "1 Elm St"},
                                 {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78704"}, {"NAMELIST", "kept as stored"}};
  // Each held under last year's names in other letters (the same person),
  // but the second of 610-10-0004, another person of that TIN.
  const struct {
    int persId;
    const char *tin, *last, *first;
    std::vector<const char *> returns;
    bool noAddress = false;
  } held[] = {{1, "610-10-0001", "One", "f", {}},
              {2, "610-10-0002", "Two", "f", {}},
              {3, "610-10-0003", "Three", "f", {"W2", "1099INT"}},
              {4, "610-10-0004", "Four", "g", {}},
              {5, "610-10-0004", "NOW", "N", {"1099INT"}},
              {6, "610-10-0006", "Last", "f", {}, true},
              {7, "610-10-0007", "Last", "f", {}},
              {8, "610-10-0008", "", "Only", {}},
              {9, "610-10-0009", "NOW", "N", {}}};
  for (const auto &h : held) {
    testrows::Columns person = austin;
    person.insert("SSN", h.tin);
    person.insert("LNAME", h.last);
    person.insert("FNAME", h.first);
    if (h.noAddress)
      for (const char *c : {"ADDRESS1", "CITY", "STATE", "ZIP"}) person.insert(c, "");
    testrows::AddPayee(1, h.persId, person);
    for (const char *code : h.returns)
      testrows::AddReturnFor(code, 1, h.persId, "1", {h.tin, h.first, h.last, "1 Elm St"},
                             {{QString(code) == "W2" ? "EMP_CITY" : "R_CSZ", "Austin, TX 78704"}});
  }
  PriorImport out;
  const auto failure = rollOver(SameRecipient::Replace, &out);
  ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
  QStringList rows = SaidAndCounted(out);
  rows << StoredRows("PERSON", "CompanyID = 1") << StoredRows("W2", "COMPFEDID = 1")
       << StoredRows("[1099INT]", "COMPFEDID = 1");
  const QStringList expected = {
      "payees 3, replaced 5, partly 2, kept 0, already 1",
      "610-10-0007 | LAST, F | Kept this year's address: last year's address was abroad (9 King St, TORONTO ON "
      "M5V 2T6 CANADA), this year's is in the states",
      "610-10-0008 | ONLY | Kept this year's name: last year's name (ONLY) has no last name, which the recipient "
      "screen asks for",
      "PERSON: COMPANYID=1 PERSID=1 SSN=610-10-0001 CHKSSN=-1 LNAME=ONE FNAME=F NAMELIST=610-10-0001   ONE, F "
      "ADDRESS1=8 Oak Ave CITY=Dallas STATE=TX ZIP=75201",
      "PERSON: COMPANYID=1 PERSID=2 SSN=610-10-0002 CHKSSN=-1 LNAME=TWO FNAME=F MNAME=Q NAMELIST=610-10-0002   "
      "TWO, F Q ADDRESS1=8 Oak Ave CITY=Dallas STATE=TX ZIP=75201 PHONE=(512) 555-0100",
      "PERSON: COMPANYID=1 PERSID=3 SSN=610-10-0003 CHKSSN=-1 LNAME=THREE FNAME=F NAMELIST=610-10-0003   THREE, "
      "F ADDRESS1=8 Oak Ave ADDRESS2=Apt 4 CITY=Dallas STATE=TX ZIP=75201",
      "PERSON: COMPANYID=1 PERSID=4 SSN=610-10-0004 CHKSSN=-1 LNAME=FOUR FNAME=G NAMELIST=610-10-0004   FOUR, G "
      "ADDRESS1=8 Oak Ave CITY=Dallas STATE=TX ZIP=75201",
      // Another person of 610-10-0004: he and his return keep all they had.
      "PERSON: COMPANYID=1 PERSID=5 SSN=610-10-0004 CHKSSN=-1 LNAME=NOW FNAME=N NAMELIST=kept as stored "
      "ADDRESS1=1 Elm St CITY=Austin STATE=TX ZIP=78704",
      "PERSON: COMPANYID=1 PERSID=6 SSN=610-10-0006 CHKSSN=-1 LNAME=LAST FNAME=F NAMELIST=610-10-0006   LAST, F "
      "ADDRESS1=9 King St CITY=Toronto PROVINCE=ON POSTALCODE=M5V 2T6 COUNTRYCODE=CA COUNTRYNAME=CANADA",
      "PERSON: COMPANYID=1 PERSID=7 SSN=610-10-0007 CHKSSN=-1 LNAME=LAST FNAME=F NAMELIST=610-10-0007   LAST, F "
      "ADDRESS1=1 Elm St CITY=Austin STATE=TX ZIP=78704",
      "PERSON: COMPANYID=1 PERSID=8 SSN=610-10-0008 CHKSSN=-1 FNAME=Only NAMELIST=610-10-0008   Only ADDRESS1=8 "
      "Oak Ave CITY=Houston STATE=TX ZIP=75201",
      // Last year's name and address are his already: nothing to take, nothing written.
      "PERSON: COMPANYID=1 PERSID=9 SSN=610-10-0009 CHKSSN=-1 LNAME=NOW FNAME=N NAMELIST=kept as stored "
      "ADDRESS1=1 Elm St CITY=Austin STATE=TX ZIP=78704",
      "PERSON: COMPANYID=1 PERSID=10 SSN=600-10-0001 CHKSSN=-1 LNAME=ZED FNAME=C NAMELIST=600-10-0001   ZED, C",
      "PERSON: COMPANYID=1 PERSID=11 SSN=610-10-0001 CHKSSN=-1 LNAME=ONE AGAIN FNAME=F NAMELIST=610-10-0001   "
      "ONE AGAIN, F ADDRESS1=2 Pine Rd CITY=Dallas STATE=TX ZIP=75201",
      "PERSON: COMPANYID=1 PERSID=12 SSN=610-10-0010 CHKSSN=-1 LNAME=NEW FNAME=F NAMELIST=610-10-0010   NEW, F "
      "ADDRESS1=8 Oak Ave CITY=Dallas STATE=TX ZIP=75201",
      "W2: COMPFEDID=1 PERSID=3 ID_CLIENT=1 EE_SSN=610-10-0003 EE_FNAME=F EE_LNAME=THREE EE_ADDR1=8 Oak Ave "
      "EE_ADDR2=Apt 4 EMP_CITY=Dallas, TX 75201 YEAR=X PRINTED=0 EFILE=N",
      "[1099INT]: COMPFEDID=1 PERSID=3 ID_CLIENT=1 R_SSN=610-10-0003 R_FNAME=F R_LNAME=THREE R_ADDR=8 Oak Ave "
      "Apt 4 R_CSZ=Dallas, TX 75201 FINISHED=-1 PRINTED=0 EFILE=N",
      // His return, with him.
      "[1099INT]: COMPFEDID=1 PERSID=5 ID_CLIENT=1 R_SSN=610-10-0004 R_FNAME=N R_LNAME=NOW R_ADDR=1 Elm St "
      "R_CSZ=Austin, TX 78704 FINISHED=-1 PRINTED=0 EFILE=N",
  };
  EXPECT_EQ(rows, expected) << rows.join("\n").toStdString();
}

// The recipients replaced who hold no return are looked up, judged and
// written together, a few hundred at a time: twice as many of them run
// the statements of half as many and a few more, not a statement or more
// each (the first run, of 15, reads what the connection keeps once).
TEST_P(IntoPayerHeldTest, ReplacedRecipientsHoldingNoReturnCostNoStatementEach) {
  std::vector<qint64> statements;
  for (const int held : {15, 300, 600}) {
    SCOPED_TRACE(held);
    EmptyPayersAndRecipients();
    auto tables = SmallPriorYear();
    testrows::AddPayer(1, {{"Comp_ID", "98-7654321"}, {"OFFICECODE", "0005"}, {"Name", "Cafe Lumiere"}});
    for (int i = 1; i <= held; ++i) {
      const QString tin = QString("610-10-%1").arg(i, 4, 10, QChar('0'));
      AddPriorRow(tables, "Person",
                  {{"SSN", tin}, {"CHKSSN", true}, {"LName", "LAST"}, {"FName", "F"}, {"Address1", "8 Oak Ave"},
                   {"City", "Dallas"}, {"State", "TX"}, {"Zip", "75201"}, {"CompanyID", 9}, {"PersID", 10 + i}});
      testrows::AddPayee(1, i, {{"SSN", tin}, {"CHKSSN", -1}, {"LNAME", "Last"}, {"FNAME", "f"},
                                {"ADDRESS1", "1 Elm St"}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78704"}});
    }
    write(tables);
    sqlite3 *h = sql::Engine::handle(db().Connection());
    static qint64 counted = 0;
    counted = 0;
    sqlite3_trace_v2(h, SQLITE_TRACE_PROFILE, [](unsigned, void *, void *, void *) {
      ++counted;
      return 0;
    }, nullptr);
    PriorImport out;
    const auto failure = rollOver(SameRecipient::Replace, &out);
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    ASSERT_FALSE(failure) << failure->step().toStdString() << failure->detail().toStdString();
    ASSERT_EQ(out.replaced, held);
    EXPECT_EQ(column("SELECT DISTINCT LNAME || ' ' || CITY FROM PERSON WHERE CompanyID = 1 AND PersID <= ?", {held}),
              QStringList{"LAST Dallas"});
    statements.push_back(counted);
  }
  EXPECT_LT(statements[2] - statements[1], 300 / 50)
      << "300 replaced: " << statements[1] << ", 600: " << statements[2];
}

INSTANTIATE_TEST_SUITE_P(Files, IntoPayerHeldTest, ::testing::Values(PriorKind::Jet, PriorKind::Sqlite),
                         [](const auto &info) { return info.param == PriorKind::Jet ? "Jet" : "Sqlite"; });

INSTANTIATE_TEST_SUITE_P(Files, PriorYearImportTest, ::testing::Values(PriorKind::Jet, PriorKind::Sqlite),
                         [](const auto &info) { return info.param == PriorKind::Jet ? "Jet" : "Sqlite"; });

TEST(PriorYearFile, AFileThatIsNoDatabaseIsRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath("W2013.mdb");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, 'x'));
  f.close();
  EXPECT_THROW(prioryear::open(path), prioryear::SourceError);
  EXPECT_THROW(prioryear::open(dir.filePath("missing.mdb")), prioryear::SourceError);
}

// Last year's file holds the tables of what last year's program kept, and
// the roll-over reads no other: a return type new this year, of which last
// year's files hold no table, is one the roll-over does not read.
TEST(PriorYearFile, EveryTableTheRollOverReadsIsOneLastYearsProgramKept) {
  QStringList kept;
  for (const PriorTableSpec &t : SmallPriorYear()) kept << t.name.toUpper();
  for (const PriorTable &t : PriorTables())
    EXPECT_TRUE(kept.contains(t.source.toUpper()))
        << t.source.toStdString() << ": a type new this year is not rolled over (its entry's rolledOver = false)";
}

// Values travel from the reader as the file's bytes and are stored as
// they come; bytes that are no UTF-8 are stored as the text they read as,
// with replacement characters.
class PriorYearBytesTest : public ProgramFolderTest {};

TEST_F(PriorYearBytesTest, TextThatIsNoUtf8IsStoredWithReplacementCharacters) {
  openDatabase();
  const QString path = folder() + "W2013.mdb";
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  sqlite3 *file = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &file), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(file, "UPDATE Company SET Name = CAST(X'4143C34D45FF' AS TEXT) WHERE CompanyID = 7", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(file);
  LinkPreviousData(*prioryear::open(path));
  EXPECT_EQ(column("SELECT hex(Name), City FROM temp.W2013Company ORDER BY rowid"),
            QStringList({"4143EFBFBD4D45EFBFBD|Springfield", "4F22425249454E20434F|Springfield",
                         "434146C389205A455441|Springfield"}));
  EXPECT_EQ(column("SELECT typeof(CompanyID), typeof(OFFICECODE) FROM temp.W2013Company ORDER BY rowid"),
            QStringList({"integer|text", "integer|null", "integer|text"}))
      << "numbers kept as numbers, an empty cell as null";
}

// Payer numbers that a SQLite file holds as text ("007", "7.0") are the
// numbers a column of whole numbers makes of them: the payees belong to
// their payer, are counted with it and keep their account numbers.
TEST_F(PriorYearBytesTest, PayerNumbersSpelledOtherwiseAreTheirNumbers) {
  openDatabase();
  const QString path = folder() + "W2013.mdb";
  auto tables = SmallPriorYear();
  for (const char *table : {"Person", "1099INT"})
    for (const char *column : {"CompanyID", "PersID", "COMPFEDID"}) SetPriorColumnType(tables, table, column, "text");
  for (PriorTableSpec &t : tables)
    for (QVariantList &row : t.rows) {
      if (t.name == "Person" && row[19] == 8) row[19] = "008";
      if (t.name == "Person" && row[19] == 9) row[19] = "9.0";
      if (t.name == "1099INT" && row[0] == 8) row[0] = " 8";
    }
  AddPriorRow(tables, "Person", {{"SSN", "600-10-0002"}, {"LName", "TEXTUAL"}, {"FName", "X"}, {"CompanyID", "9.5"},
                                 {"PersID", "A"}});
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, tables));
  LinkPreviousData(*prioryear::open(path));
  EXPECT_EQ(PriorPayees(), 13);
  EXPECT_EQ(PriorPayees("8"), 1);
  EXPECT_EQ(PriorPayees("9"), 1);
  ImportRequest all;
  all.path = path;
  PriorImport outcome;
  ASSERT_FALSE(ImportPriorYear(all, {}, &outcome));
  EXPECT_EQ(column("SELECT CompanyID, PersID, LNAME FROM PERSON WHERE CompanyID > 1 ORDER BY CompanyID"),
            QStringList({"2|1|SOLO", "3|1|ZED"}));
  EXPECT_EQ(column("SELECT CompanyID, PersID, AccountNumber FROM ControlID WHERE TaxForm = '1099INT'"),
            QStringList({"2|1|INT'1"}));
  ASSERT_EQ(outcome.refused.size(), 1u);
  EXPECT_EQ(outcome.refused[0].reason, "Its payer is not in last year's file");
}

TEST(AlignmentLabels, EachColumnHasItsOwnSteps) {
  const struct {
    const char *stored, *upDown, *secondForm, *leftRight;
  } cases[] = {
      {"-1.25", "1.25 Lines Up", "1.00 Line Up", "1.50 Columns Left"},
      {"-0.25", "0.25 Line Up", "0.25 Line Up", "0.50 Column Left"},
      {"2.75", "1.50 Lines Down", "1.00 Line Down", "2.00 Columns Right"},
      {"-3.25", "-3.25", "-3.25", "2.00 Columns Left"},
      {"0.00", "0.00 Line", "0.00 Line", "0.00 Column"},
      {"1.00 Line Down", "1.00 Line Down", "1.00 Line Down", "1.00 Line Down"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UpDownLabel(c.stored), c.upDown) << c.stored;
    EXPECT_EQ(SecondFormLabel(c.stored), c.secondForm) << c.stored;
    EXPECT_EQ(LeftRightLabel(c.stored), c.leftRight) << c.stored;
  }
}

}  // namespace


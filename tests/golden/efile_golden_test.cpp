// Golden e-file texts: the SSA wage file of a few W-2s and the IRS file of
// every form the program files with the IRS, each built from a small
// fixture and compared line by line with tests/golden/efile/.
// VANTREL_WRITE_GOLDEN=1 writes the files instead (see golden.h).
//
// Every return fills every column of its table: the names, marks, dates,
// codes and texts below by hand, every other column a distinct amount
// (golden::AmountFor), so a record field read from another column, or an
// amount dropped or moved to another slot, changes the text.
#include <gtest/gtest.h>

#include <QTemporaryFile>
#include <algorithm>
#include <functional>
#include <set>

#include "data/statements.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/irs/fireforms.h"
#include "efile/recordlayout.h"
#include "efile/ssa/efw2build.h"
#include "efile/tablesetup.h"
#include "forms/table/table.h"
#include "firetestdata.h"
#include "golden.h"
#include "testrows.h"
#include "work/records.h"

namespace {

using Columns = QMap<QString, QVariant>;

// The lines of an e-file text, checked to end each with CR LF.
QStringList RecordLines(const QString &text) {
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  for (const QString &l : lines) EXPECT_FALSE(l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n')));
  return lines;
}

// A build streamed into a file writes, byte for byte, the golden text
// (each golden line ending in CR LF).
void ExpectStreamedGolden(const QString &relative, const std::function<efile::BuildStatus(QIODevice &)> &build) {
  if (golden::Writing()) return;
  QTemporaryFile out;
  ASSERT_TRUE(out.open());
  const efile::BuildStatus status = build(out);
  ASSERT_TRUE(status.ok()) << status.message().toStdString();
  out.close();
  ASSERT_TRUE(out.open());
  QFile golden(golden::Path(relative));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  const QByteArray want = golden.readAll().replace("\n", "\r\n");
  const QByteArray got = out.readAll();
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want) << "the streamed text differs from " << relative.toStdString();
}

// Every row a build staged for the agency (work tables and twins, in the
// order they were put in), as golden blocks: a build made faster must
// stage the same rows, value for value, as it writes the same text.
QStringList StagedRows(efile::Agency agency) {
  QStringList out;
  for (const efile::RecordPair &pair : efile::RecordPairs()) {
    if (pair.agency != agency) continue;
    for (const QString &table : {pair.work, pair.twin}) {
      if (!db().TableExists(table)) continue;
      const QString select = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sql::quoteIdentifier(table));
      if (db().GetDBHandle()->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(sql::quoteIdentifier(table))).toInt() > 0)
        out << golden::Rows(table, select);
    }
  }
  return out;
}

Columns operator+(Columns a, const Columns &b) {
  a.insert(b);
  return a;
}

// ---------------------------------------------------------------- SSA

class GoldenEfw2 : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    testrows::AddPayer(1, {{"Name", "Acme Tools"}, {"Name2", "West Plant"}, {"OfficeCode", "ab12"}, {"Address1", "12 Oak St"},
                           {"Address2", "Suite 4"}, {"City", "Dayton"}, {"State", "oh"}, {"Zip", "45402-1234"},
                           {"Telephone", "(937) 555-0100"}, {"Fax", "(937) 555-0101"}, {"CONTACTNAME", "Jo Ray"},
                           {"Email", "jo@acme.test"}});
    testrows::AddPayer(2, {{"Name", "Bell Farms"}, {"Address1", "4 Rural Rte"}, {"City", "Ames"}, {"State", "IA"},
                           {"Zip", "50010"}, {"Telephone", "5155550199"}});
    // Payer 1 has a W-3 of the W-2s not yet e-filed, which the file sends
    // (the paper row serves), and one of those e-filed before: a state
    // non-501c employer of household employees with third-party sick pay.
    // Payer 2 has the plain kinds.
    testrows::AddTransmittal("W3", 1, "P",
                             {{"E_FEDID", "31-1234567"}, {"ESTAB_NUM", "ab12"}, {"OTHER_EIN", "31-7654321"},
                              {"SICKPAYTX", "1234.56"}, {"SICK_CHKBX", "X"}, {"942_CHKBX", "X"}, {"StateNon501c", "X"}});
    testrows::AddTransmittal("W3", 1, "E", {{"E_FEDID", "99-9999999"}});
    testrows::AddTransmittal("W3", 2, "E", {{"E_FEDID", "42-1112223"}, {"941_CHKBX", "X"}, {"NONEAPPLY", "X"}});
    const struct {
      int payer, persId;
      const char *ssn, *city, *state, *zip;
    } employees[] = {{1, 1, "222-33-4444", "Dayton", "oh", "45402-6789"},
                     {1, 3, "444-55-6666", "Akron", "OH", "44308"},
                     {2, 1, "555-66-7777", "Ames", "ia", "50010"}};
    for (const auto &e : employees)
      testrows::AddPayee(e.payer, e.persId,
                         {{"SSN", e.ssn}, {"CITY", e.city}, {"STATE", e.state}, {"ZIP", e.zip}, {"W2", -1}});
    testrows::AddPayee(1, 2,
                       {{"SSN", "APPLIED FOR"}, {"CITY", "Ottawa"}, {"PROVINCE", "ON"}, {"POSTALCODE", "K1A 0B1"},
                        {"COUNTRYCODE", "CA"}, {"W2", -1}});
  }

  // A W-2: the texts, codes and marks given, every amount distinct.
  static void W2(int payer, int persId, int n, const Columns &columns) {
    golden::PutReturn(QStringLiteral("W2"),
                      Columns{{"COMPFEDID", payer}, {"PERSID", persId}, {"ID_CLIENT", "1"}, {"YEAR", "X"},
                              {"EFILE", "N"}} + columns,
                      n);
  }
  // The names and address of a W-2.
  static Columns Texts(const char *ssn, const char *first, const char *middle, const char *last) {
    return {{"EE_SSN", ssn},         {"EE_FNAME", first},    {"EE_MNAME", middle},
            {"EE_LNAME", last},      {"EE_SUFFIX", "Jr"},    {"EE_ADDR1", "5 Elm Rd"},
            {"EE_ADDR2", "Apt 2"}};
  }
};

TEST_F(GoldenEfw2, WageFileOfTwoPayers) {
  // Every box 12 line, box 14 line, both state lines and local lines, the
  // three marks, allocated tips (the optional record).
  W2(1, 1, 1,
     Texts("222-33-4444", "Mary", "a", "O\"Brien, Sr") +
         Columns{{"CONTR_NO", "C7"}, {"BX13_COD1", "dd"}, {"BX13_COD2", "e"}, {"BX13_COD3", "AA"},
                 {"BX13_COD4", "w"}, {"STAT_EE", "X"}, {"RET_PLN", "X"}, {"SICKPAY", "X"},
                 {"OTH_LN1", "union dues"}, {"OTH_LN2", "Uniforms"}, {"OTH_LN3", "sdi"}, {"OTH_LN4", "ln4"},
                 {"OTH_LN4B", "ln4b"}, {"STATE_LN1", "ny"}, {"E_ID_LN1", "ny-1"}, {"STATE_LN2", "OH"},
                 {"E_ID_LN2", "oh-2"}, {"LOC_LN1", "Dayton"}, {"LOC_LN2", "Kettrng"}});
  // Foreign, SSN applied for, no marks; only the second state line has
  // amounts, a state in small letters is coded.
  W2(1, 2, 2,
     Texts("APPLIED FOR", "Luc", "", "Roy") +
         Columns{{"CONTR_NO", ""}, {"BX13_COD1", ""}, {"BX13_COD2", ""}, {"BX13_COD3", ""}, {"BX13_COD4", ""},
                 // No box 12 line: an amount without its code is refused.
                 {"BX13_AMT1", ""}, {"BOX13_LN2", ""}, {"BOX13_LN3", ""}, {"BOX13_LN4", ""},
                 {"STAT_EE", ""}, {"RET_PLN", ""}, {"SICKPAY", ""}, {"OTH_LN1", ""}, {"OTH_LN2", ""},
                 {"OTH_LN3", ""}, {"OTH_LN4", ""}, {"OTH_LN4B", ""}, {"STATE_LN1", ""}, {"E_ID_LN1", ""},
                 {"STWGS_LN1", ""}, {"STTX_LN1", ""}, {"LOCWG_LN1", ""}, {"LOCTX_LN1", ""}, {"ALLOC_TIPS", "0"},
                 {"STATE_LN2", "pr"}, {"E_ID_LN2", "pr-9"}, {"LOC_LN1", ""}, {"LOC_LN2", ""}});
  // Left out: void for the year (not counted) and already e-filed.
  W2(1, 3, 3, Texts("444-55-6666", "Not", "", "Counted") + Columns{{"YEAR", ""}, {"STATE_LN1", "OH"},
                                                                     {"STATE_LN2", "OH"}, {"BX13_COD1", "C"},
                                                                     {"BX13_COD2", "D"}, {"BX13_COD3", "E"},
                                                                     {"BX13_COD4", "F"}});
  W2(1, 3, 4, Texts("444-55-6666", "Sent", "", "Before") + Columns{{"ID_CLIENT", "2"}, {"EFILE", "Y"},
                                                                     {"STATE_LN1", "OH"}, {"STATE_LN2", "OH"},
                                                                     {"BX13_COD1", "C"}, {"BX13_COD2", "D"},
                                                                     {"BX13_COD3", "E"}, {"BX13_COD4", "F"}});
  W2(2, 1, 5, Texts("555-66-7777", "Al", "b", "Bo") + Columns{{"CONTR_NO", "0042"}, {"BX13_COD1", "D"},
                                                                {"BX13_COD2", "DD"}, {"BX13_COD3", ""},
                                                                {"BX13_COD4", ""}, {"BOX13_LN3", ""},
                                                                {"BOX13_LN4", ""}, {"STATE_LN1", "IA"},
                                                                {"E_ID_LN1", "ia-7"}, {"STATE_LN2", ""},
                                                                {"E_ID_LN2", ""}, {"STWGS_LN2", ""},
                                                                {"STTX_LN2", ""}, {"LOCWG_LN2", ""},
                                                                {"LOCTX_LN2", ""}, {"RET_PLN", "X"},
                                                                {"LOC_LN1", "Ames"}, {"LOC_LN2", ""}});

  const auto b = efiletexts::BuildEfw2({{1, 2}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  EXPECT_TRUE(b.notices.isEmpty());
  EXPECT_EQ(b.wageRecords, 3);
  EXPECT_GOLDEN(QStringLiteral("efile/efw2_w2.txt"), RecordLines(b.text));
  EXPECT_GOLDEN(QStringLiteral("efile/staged/efw2_w2.txt"), StagedRows(efile::Agency::SSA));
  ExpectStreamedGolden(QStringLiteral("efile/efw2_w2.txt"),
                       [](QIODevice &out) { return efw2::BuildEfw2({{1, 2}, {}}, out).status; });
}

// ---------------------------------------------------------------- IRS

// A form's fixture: per return the columns that hold no amount (names,
// marks, dates, codes, texts, states); every other column an amount.
struct FireCase {
  const char *code;
  const char *tin, *first, *middle, *last, *name2, *street;  // the recipient's columns
  Columns domestic;  // payer 1, recipient 1 (Newark, NJ)
  Columns foreign;   // payer 1, recipient 2 (Toronto, Canada), with an EIN and a business name
  Columns other;     // payer 2, recipient 1 (Austin, TX: no state of the combined program)
};

// The forms' fixtures given by hand, where a form's own fields ask for
// values of their own (codes, losses, long texts). A void return of payer 1
// (recipient 3) takes the domestic columns, a corrected one of payer 2
// (recipient 2) the other ones; neither is filed.
const std::vector<FireCase> &HandCases() {
  static const std::vector<FireCase> cases = {
      {"1098", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"INSURANCE", "850.25"}, {"DESC1", "12 Elm St"}, {"DESC2", "lot 1"}},
       {{"INSURANCE", ""}, {"DESC1", "Lot 7"}, {"DESC2", ""}},
       {{"INSURANCE", "1200"}, {"DESC1", ""}, {"DESC2", ""}}},
      {"1098T", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"HALFTIME", "X"}, {"GRADUATE", ""}, {"BOX6", "X"}, {"METHOD2006", ""}, {"ServiceProvider", "sp-1"}},
       {{"HALFTIME", ""}, {"GRADUATE", "X"}, {"BOX6", ""}, {"METHOD2006", "X"}, {"ServiceProvider", ""}},
       {{"HALFTIME", "X"}, {"GRADUATE", "X"}, {"BOX6", "X"}, {"METHOD2006", "X"}, {"ServiceProvider", ""}}},
      // Boxes 8 to 11 may hold a loss.
      {"1099B", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"BOX8", "-1250.75"}, {"BOX10", "-40.1"}, {"BOX1B", "11/2/2013"}, {"BOX1C", "03/15/2014"},
        {"CUSIP", "037833100"}, {"PROPERTY_DISC", "100 sh Apple"}, {"FORM8949_0", "d"}, {"FORM8949_1", ""},
        {"FORM8949_2", ""}, {"FORM8949_3", ""}, {"BOX1F", "w"}, {"TIN_2", "X"}, {"BOX5", "X"}, {"BOX3", "X"},
        {"BOX2_1", "X"}, {"BOX2_2", ""}, {"BOX6_1", "X"}, {"BOX6_2", ""}, {"BOX7", "X"}, {"BOX14_1", "nj"},
        {"BOX15_1", "nj-9"}, {"BOX14_2", "ny"}, {"BOX15_2", "ny-2"}},
       {{"BOX9", "-300.2"}, {"BOX11", "-13.45"}, {"BOX1B", ""}, {"BOX1C", "12/31/2014"}, {"CUSIP", ""},
        {"PROPERTY_DISC", "Bonds"}, {"FORM8949_0", "e"}, {"FORM8949_1", ""}, {"FORM8949_2", ""},
        {"FORM8949_3", ""}, {"BOX1F", ""}, {"TIN_2", ""}, {"BOX5", "X"}, {"BOX3", ""}, {"BOX2_1", "X"},
        {"BOX2_2", "X"}, {"BOX6_1", "X"}, {"BOX6_2", "X"}, {"BOX7", ""}, {"BOX14_1", "CA"}, {"BOX15_1", "ca-1"},
        {"BOX14_2", ""}, {"BOX15_2", ""}},
       {{"BOX1B", "1/1/2014"}, {"BOX1C", "2/1/2014"}, {"CUSIP", ""}, {"PROPERTY_DISC", ""}, {"FORM8949_0", ""},
        {"FORM8949_1", ""}, {"FORM8949_2", ""}, {"FORM8949_3", ""}, {"BOX1F", ""}, {"TIN_2", ""}, {"BOX5", ""},
        {"BOX3", "X"}, {"BOX2_1", ""}, {"BOX2_2", "X"}, {"BOX6_1", ""}, {"BOX6_2", "X"}, {"BOX7", ""},
        {"BOX14_1", "tx"}, {"BOX15_1", "tx-3"}, {"BOX14_2", ""}, {"BOX15_2", ""}}},
      {"1099C", "D_SSN", "D_FNAME", "D_MNAME", "D_LNAME", "D_NAME2", "D_ADDR",
       {{"BOX6", "g"}, {"TXTDATE", "3/7/2014"}, {"DESC1", "Auto loan"}, {"DESC2", "acct 9"}, {"YESCHK", "X"},
        {"NOCHK", ""}},
       {{"BOX6", "a"}, {"TXTDATE", "12/31/2014"}, {"DESC1", "Line of credit"}, {"DESC2", ""}, {"YESCHK", ""},
        {"NOCHK", "X"}},
       {{"BOX6", ""}, {"TXTDATE", ""}, {"DESC1", ""}, {"DESC2", ""}, {"YESCHK", ""}, {"NOCHK", ""}}},
      {"1099DIV", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"TIN_2", "X"}, {"FORUS_POS", "France"}, {"STATE", "nj"}, {"STATEID", "nj-1"}, {"STATE2", "ny"},
        {"STATEID2", "ny-2"}},
       {{"TIN_2", ""}, {"FORUS_POS", ""}, {"STATE", "CA"}, {"STATEID", "ca-1"}, {"STATE2", ""}, {"STATEID2", ""}},
       {{"TIN_2", ""}, {"FORUS_POS", ""}, {"STATE", "TX"}, {"STATEID", "tx-3"}, {"STATE2", ""}, {"STATEID2", ""}}},
      {"1099INT", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"TIN_2", "X"}, {"POSSESSION", "canada"}, {"P_RTN", "021000021"}, {"CUSIP", "123456789ab"}, {"STATE", "nj"},
        {"STATEID", "nj-1"}, {"STATE2", "ny"}, {"STATEID2", "ny-2"}},
       {{"TIN_2", ""}, {"POSSESSION", ""}, {"P_RTN", ""}, {"CUSIP", ""}, {"STATE", "CA"}, {"STATEID", "ca-1"},
        {"STATE2", ""}, {"STATEID2", ""}},
       {{"TIN_2", ""}, {"POSSESSION", ""}, {"P_RTN", ""}, {"CUSIP", ""}, {"STATE", "TX"}, {"STATEID", "tx-3"},
        {"STATE2", ""}, {"STATEID2", ""}}},
      {"1099MISC", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"TIN_2", "X"}, {"TIN2", "X"}, {"DIR_SALES", "X"}, {"P_STATE1", "nj"}, {"P_STATEID1", "nj-77"},
        {"P_STATE2", "ny"}, {"P_STATEID2", "ny-2"}, {"P_STATEID1B", "nj-b"}, {"P_STATEID2B", "ny-b"}},
       {{"TIN_2", ""}, {"TIN2", ""}, {"DIR_SALES", ""}, {"P_STATE1", "CA"}, {"P_STATEID1", "ca1"},
        {"P_STATE2", ""}, {"P_STATEID2", ""}, {"P_STATEID1B", ""}, {"P_STATEID2B", ""}},
       {{"TIN_2", ""}, {"TIN2", ""}, {"DIR_SALES", "X"}, {"P_STATE1", "TX"}, {"P_STATEID1", "tx9"},
        {"P_STATE2", ""}, {"P_STATEID2", ""}, {"P_STATEID1B", ""}, {"P_STATEID2B", ""}}},
      // An IRA distribution reports its gross distribution again.
      {"1099R", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR1",
       {{"TXT7", "7d"}, {"TXT2b_1", "X"}, {"TXT2b_2", ""}, {"TXTIRA", "X"}, {"TXT9aPERCENT", "5"},
        {"Year_Roth", "2010"}, {"TXT8PERCENT", "12"}, {"TXTSTATE_1", "nj"}, {"TXTSTATELN_1", "nj-1"},
        {"TXTSTATE_2", "ny"}, {"TXTSTATELN_2", "ny-2"}, {"Blank1", ""}},
       {{"TXT7", "1"}, {"TXT2b_1", ""}, {"TXT2b_2", "X"}, {"TXTIRA", ""}, {"TXT9aPERCENT", "75"},
        {"Year_Roth", ""}, {"TXT8PERCENT", ""}, {"TXTSTATE_1", "CA"}, {"TXTSTATELN_1", "ca-1"},
        {"TXTSTATE_2", ""}, {"TXTSTATELN_2", ""}, {"Blank1", ""}},
       {{"TXT7", "G"}, {"TXT2b_1", ""}, {"TXT2b_2", ""}, {"TXTIRA", ""}, {"TXT9aPERCENT", ""}, {"Year_Roth", ""},
        {"TXT8PERCENT", ""}, {"TXTSTATE_1", "TX"}, {"TXTSTATELN_1", "tx-3"}, {"TXTSTATE_2", ""},
        {"TXTSTATELN_2", ""}, {"Blank1", ""}}},
      {"1099S", "R_SSN", "R_FNAME", "R_MNAME", "R_LNAME", "R_NAME2", "R_ADDR",
       {{"CHKBOX4", "X"}, {"TXTDATE", "12/30/2014"}, {"TXT_NOTE1", "Lot 4"}, {"TXT_NOTE2", "Block 2"},
        {"TXT_NOTE3", "Plat 9"}, {"TXT_NOTE4", "Erie"}},
       {{"CHKBOX4", ""}, {"TXTDATE", "1/2/2014"}, {"TXT_NOTE1", "Unit 5"}, {"TXT_NOTE2", ""}, {"TXT_NOTE3", ""},
        {"TXT_NOTE4", ""}},
       {{"CHKBOX4", ""}, {"TXTDATE", "6/15/2014"}, {"TXT_NOTE1", ""}, {"TXT_NOTE2", ""}, {"TXT_NOTE3", ""},
        {"TXT_NOTE4", ""}}},
  };
  return cases;
}

// The columns the fixture's returns are given whatever the form: the keys,
// the marks and the recipient's (FileOfBothPayers), and those every row
// keeps as the table makes it.
bool GivenByTheReturn(const QString &column) {
  static const QStringList given{"COMPFEDID", "PERSID", "ID_CLIENT", "FINISHED", "EFILE", "VOID",
                                 "CORRECTED", "ACCT_NO",  "YEAR",      "PRINTED",  "FILING"};
  return given.contains(column, Qt::CaseInsensitive);
}

// The fixture of a filed form no hand row gives, made from its box rows:
// the recipient's columns by the boxes' sources; of its own boxes each
// mark, date, code and text a value of its kind (the domestic return all
// of them, the foreign one none, the other one marks and dates), every
// other column an amount.
FireCase MadeCase(const formtable::Entry &type) {
  // The fixture's texts live as long as the program.
  static std::vector<QByteArray> held;
  const auto kept = [](const QString &text) {
    held.push_back(text.toLatin1());
    return held.back().constData();
  };
  FireCase c{kept(type.code), "", "", "", "", "", "", {}, {}, {}};
  const auto column = [&](formtable::Source source) -> const char * {
    for (const formtable::Box &b : type.boxes)
      if (b.source == source && !b.column.isEmpty()) return kept(b.column);
    return "";
  };
  c.tin = column(formtable::Source::SSN);
  c.first = column(formtable::Source::FName);
  c.middle = column(formtable::Source::MI);
  c.last = column(formtable::Source::LName);
  c.name2 = column(formtable::Source::Name2);
  c.street = column(formtable::Source::Address);
  using K = formtable::Kind;
  for (const formtable::Box &b : type.boxes) {
    if (b.column.isEmpty() || GivenByTheReturn(b.column) || b.source != formtable::Source::Empty) continue;
    if (b.group != formtable::Group::Return && b.group != formtable::Group::Account) continue;
    if (b.kind == K::Amount || b.kind == K::Number) continue;
    QString domestic, foreign, other;
    if (b.kind == K::Mark) {
      domestic = other = QStringLiteral("X");
    } else if (b.kind == K::Date || b.kind == K::FullDate) {
      domestic = QStringLiteral("03/07/2014"), foreign = QStringLiteral("12/31/2014"), other = QStringLiteral("06/15/2014");
    } else if (b.linePart == formtable::Box::LinePart::State) {
      domestic = QStringLiteral("nj"), foreign = QStringLiteral("CA"), other = QStringLiteral("TX");
    } else if (b.linePart == formtable::Box::LinePart::Number) {
      domestic = QStringLiteral("nj-1"), foreign = QStringLiteral("ca-1"), other = QStringLiteral("tx-3");
    } else if (!b.codes.isEmpty()) {
      domestic = b.codes.back();
    } else {
      domestic = b.keys == formtable::Keys::Digits ? QStringLiteral("7") : QStringLiteral("t");
    }
    c.domestic.insert(b.column, domestic);
    c.foreign.insert(b.column, foreign);
    c.other.insert(b.column, other);
  }
  return c;
}

// Every filed form's fixture: its hand row, else one made from its box rows.
const std::vector<FireCase> &FireCases() {
  static const std::vector<FireCase> cases = [] {
    std::vector<FireCase> out;
    for (const irs::FireForm &f : irs::FireForms()) {
      const auto hand = std::find_if(HandCases().begin(), HandCases().end(),
                                     [&f](const FireCase &c) { return f.code == QLatin1String(c.code); });
      out.push_back(hand != HandCases().end() ? *hand : MadeCase(*formtable::Find(f.code)));
    }
    return out;
  }();
  return cases;
}

// The test names the form, not the fixture's bytes.
void PrintTo(const FireCase &c, std::ostream *os) { *os << c.code; }

QString FileName(const FireCase &c) {
  return QStringLiteral("efile/fire_%1.txt").arg(QString::fromLatin1(c.code).toLower());
}

// The payers of FireTest: 1 Acme Mortgage (EIN, domestic, second address
// line), 2 Beta Bank (SSN, foreign address).
class GoldenFire : public FireTest, public ::testing::WithParamInterface<FireCase> {
 protected:
  void SetUp() override {
    FireTest::SetUp();
    const struct {
      int payer, persId;
      const char *city, *state, *zip;
    } payees[] = {{1, 1, "Newark", "NJ", "07102-1234"},
                  {1, 3, "Trenton", "NJ", "08608"},
                  {2, 1, "Austin", "tx", "73301"},
                  {2, 2, "Waco", "TX", "76701"}};
    for (const auto &p : payees)
      testrows::AddPayee(p.payer, p.persId, {{"CITY", p.city}, {"STATE", p.state}, {"ZIP", p.zip}});
    testrows::AddPayee(1, 2, {{"CITY", "Toronto"}, {"PROVINCE", "ON"}, {"POSTALCODE", "M5V 2T6"}, {"COUNTRYCODE", "CA"}});
    const work::Records::Arranging arranging;
    for (const irs::FireForm &f : irs::FireForms())
      exec(QStringLiteral("UPDATE PERSON SET %1 = -1").arg(sql::quoteIdentifier(f.code)));
  }

  // The recipient's columns of a return.
  struct Recipient {
    const char *tin, *first, *middle, *last, *name2, *street, *account;
  };
  static void Return(const FireCase &c, int payer, int persId, int n, const Recipient &r, const Columns &own,
                     const char *voidMark = "", const char *corrected = "") {
    const Columns row{{"COMPFEDID", payer}, {"PERSID", persId}, {"ID_CLIENT", "1"}, {"FINISHED", -1},
                      {"EFILE", "N"},       {"VOID", voidMark}, {"CORRECTED", corrected}, {c.tin, r.tin},
                      {c.first, r.first},   {c.middle, r.middle}, {c.last, r.last}, {c.name2, r.name2},
                      {c.street, r.street}, {"ACCT_NO", r.account}};
    golden::PutReturn(QString::fromLatin1(c.code), row + own, n);
  }
};

TEST_P(GoldenFire, FileOfBothPayers) {
  const FireCase &c = GetParam();
  Return(c, 1, 1, 1, {"111-22-3333", "Ann", "B", "O\"Neil", "", "1 Main St", "acct-1"}, c.domestic);
  Return(c, 1, 2, 2, {"98-7654321", "", "", "", "Maple Leaf Holdings", "200 King St W", ""}, c.foreign);
  Return(c, 1, 3, 3, {"333-44-5555", "Void", "", "Return", "", "3 Gone Rd", "v"}, c.domestic, "X");
  Return(c, 2, 1, 4, {"444-55-6666", "Cy", "", "Long-Name", "Trust", "9 Bay Rd", "44"}, c.other);
  Return(c, 2, 2, 5, {"555-66-7777", "Corrected", "", "Return", "", "5 Bay Rd", "c"}, c.other, "", "X");

  const auto b = efiletexts::BuildFire({QString::fromLatin1(c.code), {1, 2}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  EXPECT_EQ(b.payees, 3);
  EXPECT_GOLDEN(FileName(c), RecordLines(b.text));
  EXPECT_GOLDEN(QStringLiteral("efile/staged/") + FileName(c).section(QLatin1Char('/'), -1), StagedRows(efile::Agency::IRS));
  ExpectStreamedGolden(FileName(c), [&c](QIODevice &out) {
    return irs::BuildFire({QString::fromLatin1(c.code), {1, 2}, {}}, out).status;
  });
}

INSTANTIATE_TEST_SUITE_P(Forms, GoldenFire, ::testing::ValuesIn(FireCases()),
                         [](const ::testing::TestParamInfo<FireCase> &info) {
                           return std::string("Form") + info.param.code;
                         });

// Every form the program files with the IRS has its golden file, and no
// golden file is left of a form it does not file; a hand row is of a form
// it files.
TEST(GoldenFireForms, EveryFiledFormHasItsGolden) {
  std::set<std::string> filed, fixtures;
  for (const irs::FireForm &f : irs::FireForms()) filed.insert(f.code.toStdString());
  for (const FireCase &c : FireCases()) fixtures.insert(c.code);
  EXPECT_EQ(filed, fixtures);
  for (const FireCase &c : HandCases()) EXPECT_TRUE(filed.count(c.code)) << c.code << " is not filed";
  QStringList made{QStringLiteral("efw2_w2.txt")};
  for (const FireCase &c : FireCases()) made << FileName(c).section(QLatin1Char('/'), 1);
  EXPECT_EQ(golden::Unmade(QStringLiteral("efile"), made), QStringList{});
  EXPECT_EQ(golden::Unmade(QStringLiteral("efile/staged"), made), QStringList{});
}

}  // namespace

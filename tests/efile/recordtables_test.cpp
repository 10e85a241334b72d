// The record tables: one definition per record gives both tables of a pair,
// every twin adds up to its line, and the creators keep existing tables.
#include <gtest/gtest.h>

#include "data/statements.h"
#include "efile/recordlayout.h"
#include "efile/tablecreators.h"
#include "efilefixture.h"
#include "fieldposition.h"

namespace {

using efile::FindPair;
using efile::RecordPair;

// The sizes expected of one pair: the columns of its work table, the fields of its record, and the
// characters of its line. The first two differ where the work table has columns that are no part
// of the record, as in SSA_RA with 41 columns to 40 fields; IRS_T has none.
struct PairCase {
  const char *work;
  int workColumns;
  int recordFields;
  int line;
  int workTextWidth;  // 0: not checked
};

// Column counts and widths of every pair. SSA_RF and IRS_F carry a real
// payer key column besides their record.
const PairCase kPairs[] = {
    {"SSA_RA", 41, 40, 512, 516},       {"SSA_RE", 35, 33, 512, 515},
    {"SSA_RW", 72, 67, 692, 0},         {"SSA_RO", 31, 26, 512, 0},
    {"SSA_RS", 45, 40, 512, 0},         {"SSA_RT", 35, 32, 512, 545},
    {"SSA_RU", 27, 24, 512, 537},       {"SSA_RV", 36, 33, 516, 531},
    {"SSA_RF", 14, 11, 512, 521},       {"IRS_T", 36, 36, 750, 0},
    {"IRS_A", 30, 28, 750, 0},          {"IRS_C", 32, 28, 750, 0},
    {"IRS_K", 34, 30, 750, 0},          {"IRS_F", 18, 15, 750, 0},
    {"IRS_1099B", 59, 55, 750, 773},    {"IRS_1099C", 50, 46, 750, 771},
    {"IRS_1099DIV", 50, 46, 750, 773},  {"IRS_1099INT", 51, 47, 750, 773},
    {"IRS_1099MISC", 51, 47, 750, 773}, {"IRS_1099R", 55, 51, 750, 773},
    {"IRS_1099S", 51, 47, 750, 773},    {"IRS_1098", 46, 42, 750, 771},
    {"IRS_1098T", 51, 47, 750, 771},
};

// Every pair the program defines, a type's added later among them: its
// twin's fields add up to its line and each is a column of its work table.
TEST(RecordLayout, EveryRecordAddsUpToItsLine) {
  // With no pairs the loop below would check nothing and the test would pass, so an empty list
  // must fail first.
  ASSERT_FALSE(efile::RecordPairs().empty());
  for (const RecordPair &p : efile::RecordPairs()) {
    const auto work = efile::WorkTableDef(p);
    int line = 0;
    // The fields fill the line without gaps, blanks being fields of their own, so a width changed
    // in one place must be made up in another for the sum to stay at the line length.
    for (const auto &f : p.recordFields()) line += f.twinWidth;
    EXPECT_EQ(line, p.lineLength) << p.work.toStdString();
    for (const auto &f : p.recordFields()) EXPECT_TRUE(f.inWork()) << p.work.toStdString() << " " << f.name.toStdString();
  }
}

// The pairs named above hold the columns, fields and line their records
// have; a pair added later is left to the check of every pair.
TEST(RecordLayout, TheNamedRecordsHoldTheirColumnsAndWidths) {
  for (const auto &c : kPairs) {
    const RecordPair *p = FindPair(QString::fromLatin1(c.work));
    // The pointer is used right after this, so a name that finds no pair has to end the test here.
    ASSERT_TRUE(p) << c.work;
    const auto work = efile::WorkTableDef(*p);
    EXPECT_EQ(work.columns.size(), c.workColumns) << c.work;
    EXPECT_EQ(p->recordFields().size(), c.recordFields) << c.work;
    EXPECT_EQ(p->lineLength, c.line) << c.work;
    if (c.workTextWidth) {
      int width = 0;
      // Columns of other types add nothing, and text columns outside the record do count. The sum
      // therefore need not match the line: SSA_RF has 521 characters of text columns beside a line
      // of 512.
      for (const auto &col : work.columns)
        if (col.type == sql::ColumnType::Text) width += col.size;
      EXPECT_EQ(width, c.workTextWidth) << c.work;
    }
  }
}

// Positions count from 1. This catches what the sum of the widths can't: two wrong widths that
// cancel out leave the line length right but move the fields between them. When a field's width
// changes, the positions after it have to be worked out again.
TEST(RecordLayout, FieldsStandAtTheirRecordPositions) {
  const struct {
    const char *table;
    const char *field;
    int position;
  } cases[] = {
      {"SSA_RA", "Submitter_EIN", 3},      {"SSA_RA", "Comp_Name", 38},       {"SSA_RA", "Contact_Email", 446},
      {"SSA_RA", "Preparer_Code", 500},    {"SSA_RE", "Employer_EIN", 8},     {"SSA_RE", "Employer_Kind", 174},
      {"SSA_RE", "ContactEmail", 279},     {"SSA_RE", "Blank2_5", 505},       {"SSA_RW", "Wages_Tips", 188},
      {"SSA_RW", "Roth_403", 452},         {"SSA_RW", "Third_Party_Indicator", 489},
      {"SSA_RW", "Blank5", 490},           {"SSA_RW", "ControlNumber", 513},  {"SSA_RW", "Box20LocalName", 686},
      {"SSA_RO", "Roth_457", 111},         {"SSA_RO", "Wages_Puerto_Rico", 275}, {"SSA_RO", "Blank4_2", 485},
      {"SSA_RS", "Quarterly_Wages", 203},  {"SSA_RS", "State_Code2", 274},    {"SSA_RS", "Supp_Data2", 413},
      {"SSA_RS", "Blank4", 488},           {"SSA_RT", "Wages_Tips", 10},      {"SSA_RT", "Third_Party_Tax", 325},
      {"SSA_RT", "Blank2_1", 400},         {"SSA_RU", "Wages_Puerto_Rico", 355}, {"SSA_RU", "Blank2", 490},
      {"SSA_RF", "Total_RW", 8},           {"SSA_RF", "Blank2_8", 498},       {"SSA_RV", "Time_Created", 509},
      {"IRS_T", "Comp_Contact_Email", 359}, {"IRS_T", "Vendor_Indicator", 518}, {"IRS_T", "CRLF", 749},
      {"IRS_A", "Blank2", 44},             {"IRS_A", "Transfer_Agent", 133},  {"IRS_A", "Rec_Sequence_Num", 500},
      {"IRS_C", "Control_Total_G", 286},   {"IRS_K", "State_Tax_Withheld", 707}, {"IRS_K", "Fed_State", 747},
      {"IRS_F", "Total_Payees", 50},       {"IRS_1099B", "Form8949", 617},    {"IRS_1099C", "Liability", 595},
      {"IRS_1099INT", "CUSIP", 587},       {"IRS_1099R", "Date_Roth", 552},   {"IRS_1099R", "Blank7_2", 656},
      {"IRS_1099S", "Blank8", 747},        {"IRS_1098T", "Method2006", 550},
  };
  // Each table named in the cases must be one FindPair knows, since its result is dereferenced at
  // once.
  for (const auto &c : cases)
    EXPECT_EQ(FieldPosition(*FindPair(QString::fromLatin1(c.table)), QString::fromLatin1(c.field)), c.position)
        << c.table << " " << c.field;
  // The frame of every payee record.
  for (const char *form : {"1099B", "1099C", "1099DIV", "1099INT", "1099MISC", "1099R", "1099S", "1098", "1098T"}) {
    const RecordPair *p = FindPair(QStringLiteral("IRS_") + QString::fromLatin1(form));
    // From 55 to 235 there is room for fifteen amounts of twelve characters, and Amount_G is a
    // further one, ending at 246. One character follows at 247, and the name starts at 248. A form
    // that changes a width in this stretch breaks the positions the payee tests read.
    EXPECT_EQ(FieldPosition(*p, QStringLiteral("Amount1")), 55) << form;
    EXPECT_EQ(FieldPosition(*p, QStringLiteral("Amount_G")), 235) << form;
    EXPECT_EQ(FieldPosition(*p, QStringLiteral("Payee_Name1")), 248) << form;
    EXPECT_EQ(FieldPosition(*p, QStringLiteral("Rec_Sequence_Num")), 500) << form;
    EXPECT_EQ(FieldPosition(*p, QStringLiteral("Special_Data")), 663) << form;
    // Position 749 leaves exactly two characters, the line end, in a line of 750.
    EXPECT_EQ(FieldPosition(*p, QStringLiteral("CRLF")), 749) << form;
  }
}

// A line of a text is read back by its own record: the record of the
// line's length whose type the line begins with.
TEST(RecordLines, ALineIsReadByTheRecordOfItsLengthAndType) {
  // Neither length nor type is enough alone: "RW" is known at 692 but not at 512, and "RE" the
  // other way round. A "B" line one character short finds no record either.
  const struct {
    int length;
    const char *type;
    const char *pair;  // nullptr: no record
  } cases[] = {
      {692, "RW", "SSA_RW"}, {512, "RE", "SSA_RE"}, {512, "RF", "SSA_RF"}, {750, "T", "IRS_T"},
      {750, "C", "IRS_C"},   {512, "RW", nullptr},  {692, "RE", nullptr},  {750, "Z", nullptr},
      {749, "B", nullptr},
  };
  for (const auto &c : cases) {
    // All after the type is blank, so nothing but the type and the length can lead to the record.
    const QString line = QString::fromLatin1(c.type).leftJustified(c.length);
    const RecordPair *p = efile::RecordOfLine(line);
    // A null result is turned into "none", so a case without a record compares like the others and
    // a mismatch prints both names.
    EXPECT_EQ(p ? p->work.toStdString() : std::string("none"), c.pair ? c.pair : "none") << c.length << " " << c.type;
  }
  // Any payee record: its name line stands at 248 in every form's.
  QString b = QStringLiteral("B").leftJustified(750);
  // Index 247 is position 248. Seven characters replace seven, which keeps the line at the 750
  // that the lookup goes by.
  b.replace(247, 7, QStringLiteral("ANN LEE"));
  const RecordPair *p = efile::RecordOfLine(b);
  ASSERT_TRUE(p);
  // The type "B" is shared by the payee records and doesn't tell the form, so the agency is
  // checked here and not the name of the pair.
  EXPECT_EQ(p->agency, efile::Agency::IRS);
  // The field is found whatever the case of its name. Its text comes back at the full width of 40,
  // blanks included, hence the trimming here; a field the record doesn't have gives an empty text.
  EXPECT_EQ(efile::FieldText(*p, b, QStringLiteral("payee_name1")).trimmed(), QStringLiteral("ANN LEE"));
  EXPECT_EQ(efile::FieldText(*p, b, QStringLiteral("Payee_Name1")).size(), 40);
  EXPECT_TRUE(efile::FieldText(*p, b, QStringLiteral("Employee_FName")).isEmpty());
}

// Runs the creators and plain SQL against a real database, so that defaults, required columns and
// widths are tested as the tables enforce them and not as the definitions state them.
class RecordTablesTest : public EfileTest {
 protected:
  // Inserts a row that names only the required key columns.
  static void insertKeysOnly(const QString &table) {
    // Takes the name of either table of a pair. The twin and the work table have different
    // definitions, so the name decides which one supplies the required columns.
    const RecordPair *p = FindPair(table);
    const auto def = p->twin == table ? efile::TwinTableDef(*p) : efile::WorkTableDef(*p);
    QStringList names, values;
    // The comma joins both appends under the one condition, which keeps names and values in step.
    // The same 7 goes into every required column, whatever it holds.
    for (const auto &c : def.columns)
      if (c.required) names << c.name, values << QStringLiteral("7");
    // A table without required columns needs this form, because an INSERT with an empty column
    // list is not valid SQL.
    if (names.isEmpty())
      exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    else
      exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
  }
};

// The second call for each table is the real test: a table that already fits its definition must
// come through with its columns and its one row untouched.
TEST_F(RecordTablesTest, ACreatorMakesItsTableOnceAndKeepsItsRows) {
  for (const auto &pair : efile::RecordPairs()) {
    for (const QString &table : {pair.work, pair.twin}) {
      // Any table left from the set-up goes first, so that the first call really creates one and
      // the row count starts at zero.
      exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
      ASSERT_TRUE(efile::CreateRecordTable(table)) << table.toStdString();
      insertKeysOnly(table);
      const int columns = int(db().Connection().columns(table).size());
      // Held in the program's very definition: kept, rows and all.
      EXPECT_TRUE(efile::CreateRecordTable(table)) << table.toStdString();
      EXPECT_EQ(count(table), 1) << table.toStdString();
      EXPECT_EQ(int(db().Connection().columns(table).size()), columns) << table.toStdString();
    }
  }
}

TEST_F(RecordTablesTest, DefaultsHoldDecimalAmountsInWorkTablesAndZerosInTwins) {
  for (const char *t : {"SSA_RT", "Efile_SSA_RT", "IRS_1099MISC", "Efile_IRS_1099MISC", "IRS_F", "Efile_IRS_F"})
    ASSERT_TRUE(efile::CreateRecordTable(QString::fromLatin1(t)) || hasTable(QString::fromLatin1(t)));
  exec(QStringLiteral("INSERT INTO SSA_RT (CompanyID, Tax_Year, Agency) VALUES (12, '2014', 'SSA')"));
  // Joining the columns checks three defaults at once: "RT", seven zeros for the count and 0.00
  // for the amount. In SQL a null in the chain makes the whole result null, so a missing default
  // can't slip through; columns expected to be null are read on their own.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Rec_Identifier || Total_RW || Wages_Tips FROM SSA_RT")), "RT00000000.00");
  EXPECT_TRUE(scalar(QStringLiteral("SELECT Adv_Earned_Income FROM SSA_RT")).isNull());
  exec(QStringLiteral("INSERT INTO Efile_SSA_RT DEFAULT VALUES"));
  // The twin holds the amount as the line does, as fifteen zeros without a point, where the work
  // table has 0.00.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Wages_Tips FROM Efile_SSA_RT")), QString(15, QLatin1Char('0')));
  exec(QStringLiteral("INSERT INTO IRS_1099MISC (PersID, CompanyID) VALUES (1, 2)"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Rec_Type || Amount_G || State_Tax_Withheld FROM IRS_1099MISC")), "B0.000.00");
  EXPECT_TRUE(scalar(QStringLiteral("SELECT Payee_Name1 FROM IRS_1099MISC")).isNull());
  exec(QStringLiteral("INSERT INTO Efile_IRS_1099MISC DEFAULT VALUES"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT Amount1 FROM Efile_IRS_1099MISC")), QString(12, QLatin1Char('0')));
  exec(QStringLiteral("INSERT INTO IRS_F (CompanyID) VALUES (3)"));
  // The count after the "F" defaults to 1 in eight digits, followed by 21 zeros.
  EXPECT_EQ(scalar(QStringLiteral("SELECT Rec_Type || A_Count || Zero_Field FROM IRS_F")),
            QStringLiteral("F00000001") + QString(21, QLatin1Char('0')));
  EXPECT_TRUE(scalar(QStringLiteral("SELECT Rec_Sequence_Num FROM IRS_F")).isNull());
}

TEST_F(RecordTablesTest, RowsThatARecordCannotHoldAreRefused) {
  ASSERT_TRUE(efile::CreateRecordTable(QStringLiteral("IRS_1099MISC")));
  // A work row needs its payer and payee.
  EXPECT_THROW(exec(QStringLiteral("INSERT INTO IRS_1099MISC (CompanyID) VALUES (1)")), sql::Error);
  EXPECT_THROW(exec(QStringLiteral("INSERT INTO IRS_1099MISC (PersID) VALUES (1)")), sql::Error);
  // A value wider than its field.
  EXPECT_THROW(exec(QStringLiteral("INSERT INTO IRS_1099MISC (PersID, CompanyID, Payee_Name1) VALUES (1, 1, ?)"),
                    {QString(41, QLatin1Char('A'))}),
               sql::Error);
  // The empty text, a full-width value and a return number of three digits
  // are taken.
  exec(QStringLiteral("INSERT INTO IRS_1099MISC (PersID, CompanyID, Payee_Name1, Payee_Name2, ID_CLIENT) "
                      "VALUES (1, 1, ?, '', '100')"),
       {QString(40, QLatin1Char('A'))});
  // One row in all shows that the three refused inserts left nothing behind.
  EXPECT_EQ(count(QStringLiteral("IRS_1099MISC")), 1);
}

TEST_F(RecordTablesTest, TwinsCarryRealKeysBesideTheRecord) {
  const RecordPair *rw = FindPair(QStringLiteral("SSA_RW"));
  const auto twin = efile::TwinTableDef(*rw);
  QStringList tail;
  // The keys must be the last three columns, in this order, after the fields of the record. A
  // column added behind them fails the comparison.
  for (int i = twin.columns.size() - 3; i < twin.columns.size(); ++i) tail << twin.columns[i].name;
  EXPECT_EQ(tail, (QStringList{"CompanyID", "PersID", "ID_CLIENT"}));
  // A payer key of any size finds its row.
  ASSERT_TRUE(efile::CreateRecordTable(QStringLiteral("Efile_SSA_RS")));
  // Both keys have seven digits, and the query asks for both as numbers, so the row is found only
  // if neither was cut or changed on the way in.
  exec(QStringLiteral("INSERT INTO Efile_SSA_RS (CompanyID, PersID, ID_CLIENT) VALUES (1234567, 7654321, '12')"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Efile_SSA_RS WHERE CompanyID = 1234567 AND PersID = 7654321")),
            1);
}

}  // namespace

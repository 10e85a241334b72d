// The sheet reader hands over what each cell displays. The workbooks are
// made here with libxlsxwriter, cell formats included.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "platform/sheet/delimited.h"
#include "platform/sheet/formulabook.h"
#include "platform/sheet/formularesults.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/sheetwriter.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/xlscells.h"
#include "twinbooks.h"

namespace {

QList<QStringList> ReadAll(const QString &path, const QString &sheet, int rows, int columns,
                           sheet::ReadResult *result = nullptr, const sheet::ColumnReading &reading = {},
                           const sheet::RefusedSink &refused = {}) {
  QList<QStringList> out;
  const sheet::ReadResult r = sheet::ReadSheet(
      path, sheet, rows, columns,
      [&](int index, const QStringList &cells) {
        EXPECT_EQ(index, out.size());
        out << cells;
      },
      reading, refused);
  if (result) *result = r;
  return out;
}

TEST(NumberFormat, ShowsNumbersAsTheSheetDoes) {
  struct Case {
    double value;
    const char *code;
    const char *shown;
  } cases[] = {
      {123456789, "000-00-0000", "123-45-6789"},
      {12345678, "000-00-0000", "012-34-5678"},
      {123456789, "00-0000000", "12-3456789"},
      {1234.5, "#,##0.00", "1,234.50"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {1234567.891, "#,##0", "1,234,568"},
      {0.5, "0%", "50%"},
      {0.1234, "0.00%", "12.34%"},
      {1234.5, "General", "1234.5"},
      {41640, "m/d/yyyy", "1/1/2014"},
      {41640, "mm/dd/yyyy", "01/01/2014"},
      {-1234.5, "#,##0.00_);(#,##0.00)", "(1,234.50)"},
      {1234.5, "$#,##0.00", "$1,234.50"},
      {5551234567, "(000) 000-0000", "(555) 123-4567"},
      {0, "0.00", "0.00"},
      {0.004, "0.00", "0.00"},
      {123, "@", "123"},
      {1e12, "General", "1E+12"},
      {-5, "[$$-409]#,##0.00;\\-[$$-409]#,##0.00", "-$5.00"},
      {1234.5, "[$EUR-1809] #,##0.00", "EUR 1,234.50"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(sheet::FormatNumber(c.value, QString::fromLatin1(c.code)), QString::fromLatin1(c.shown))
        << c.value << " " << c.code;
}

// A number as it is held: no format's rounding, no exponent, no binary noise.
TEST(NumberFormat, StoredNumberIsTheValueItself) {
  const struct {
    double value;
    const char *text;
  } cases[] = {{1234.5, "1234.5"}, {-5, "-5"}, {0.1 + 0.2, "0.3"}, {1234.567, "1234.567"},
               {1e12, "1000000000000"}, {-0.0, "0"}, {999999999.99, "999999999.99"}};
  for (const auto &c : cases) EXPECT_EQ(sheet::StoredNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

class SheetFiles : public ::testing::Test {
 protected:
  QString Path(const QString &name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(SheetFiles, XlsxCellsArriveAsDisplayed) {
  const QByteArray path = Path(QStringLiteral("shown.xlsx")).toUtf8();
  lxw_workbook *book = workbook_new(path.constData());
  workbook_add_worksheet(book, "Other");
  lxw_worksheet *ws = workbook_add_worksheet(book, "y14W2");
  lxw_format *ssn = workbook_add_format(book);
  format_set_num_format(ssn, "000-00-0000");
  lxw_format *money = workbook_add_format(book);
  format_set_num_format(money, "#,##0.00");
  lxw_format *date = workbook_add_format(book);
  format_set_num_format(date, "mm/dd/yyyy");
  worksheet_write_string(ws, 0, 0, "SSN", nullptr);
  worksheet_write_string(ws, 0, 1, "Wages", nullptr);
  worksheet_write_number(ws, 1, 0, 123456789, ssn);
  worksheet_write_number(ws, 1, 1, 52000.5, money);
  worksheet_write_number(ws, 1, 2, 41700, date);
  worksheet_write_string(ws, 1, 3, "O'Neil", nullptr);
  worksheet_write_formula_num(ws, 1, 4, "=B2*2", nullptr, 104001);
  worksheet_write_number(ws, 3, 0, 7, nullptr);  // row 3 empty in between
  worksheet_write_string(ws, 9, 0, "past the rows asked for", nullptr);
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

  sheet::ReadResult r;
  const auto rows = ReadAll(Path(QStringLiteral("shown.xlsx")), QStringLiteral("y14W2"), 5, 4, &r);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0], (QStringList{"SSN", "Wages", "", ""}));
  EXPECT_EQ(rows[1], (QStringList{"123-45-6789", "52,000.50", "03/02/2014", "O'Neil"}));
  EXPECT_EQ(rows[2], (QStringList{"", "", "", ""}));
  EXPECT_EQ(rows[3], (QStringList{"7", "", "", ""}));
  EXPECT_EQ(rows[4], (QStringList{"", "", "", ""}));

  const auto formula = ReadAll(Path(QStringLiteral("shown.xlsx")), QStringLiteral("y14W2"), 2, 5);
  EXPECT_EQ(formula[1][4], QStringLiteral("104001"));

  // A count far above the sheet ends at its last row (row 10).
  EXPECT_EQ(ReadAll(Path(QStringLiteral("shown.xlsx")), QStringLiteral("y14W2"), 1000000000, 4).size(), 10);
}

// A workbook written row by row holds its texts in the cells themselves
// (t="inlineStr"), not in a shared-string part.
TEST_F(SheetFiles, XlsxInlineStringsArrive) {
  const QByteArray path = Path(QStringLiteral("inline.xlsx")).toUtf8();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook *book = workbook_new_opt(path.constData(), &options);
  lxw_worksheet *ws = workbook_add_worksheet(book, "y14W2");
  worksheet_write_string(ws, 0, 0, "SSN", nullptr);
  worksheet_write_string(ws, 0, 1, "Last", nullptr);
  worksheet_write_string(ws, 1, 0, "123-45-6789", nullptr);
  worksheet_write_string(ws, 1, 1, "O'Neil & Sons", nullptr);
  worksheet_write_number(ws, 1, 2, 12.5, nullptr);
  worksheet_write_string(ws, 2, 1, "  two  blanks ", nullptr);
  lxw_format *bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_rich_string_tuple first{nullptr, const_cast<char *>("Star ")}, second{bold, const_cast<char *>("Parts")};
  lxw_rich_string_tuple *runs[] = {&first, &second, nullptr};
  worksheet_write_rich_string(ws, 2, 2, runs, nullptr);
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

  sheet::ReadResult r;
  const auto rows = ReadAll(Path(QStringLiteral("inline.xlsx")), QStringLiteral("y14W2"), 10, 3, &r);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (QStringList{"SSN", "Last", ""}));
  EXPECT_EQ(rows[1], (QStringList{"123-45-6789", "O'Neil & Sons", "12.5"}));
  EXPECT_EQ(rows[2], (QStringList{"", "  two  blanks ", "Star Parts"})) << "rich text runs join";
}

// Without formulas the rows are handed on while the file is read; the cell
// formats (read after the sheets by the parser) still apply to every row.
TEST_F(SheetFiles, XlsxRowsWithoutFormulasKeepTheirFormats) {
  const QByteArray path = Path(QStringLiteral("plain.xlsx")).toUtf8();
  lxw_workbook *book = workbook_new(path.constData());
  lxw_worksheet *ws = workbook_add_worksheet(book, "y14W2");
  workbook_add_worksheet(book, "After");
  lxw_format *ssn = workbook_add_format(book);
  format_set_num_format(ssn, "000-00-0000");
  lxw_format *money = workbook_add_format(book);
  format_set_num_format(money, "#,##0.00");
  for (int r = 1; r <= 300; ++r) {
    worksheet_write_number(ws, lxw_row_t(r), 0, 100000000 + r, ssn);
    worksheet_write_number(ws, lxw_row_t(r), 1, 1000.5 * r, money);
    worksheet_write_string(ws, lxw_row_t(r), 2, QStringLiteral("Name %1").arg(r).toUtf8().constData(), nullptr);
  }
  worksheet_write_number(ws, 305, 0, 7, nullptr);
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

  sheet::ReadResult r;
  const auto rows = ReadAll(Path(QStringLiteral("plain.xlsx")), QStringLiteral("y14W2"), 1000, 3, &r);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  ASSERT_EQ(rows.size(), 306);
  EXPECT_EQ(rows[0], (QStringList{"", "", ""}));
  EXPECT_EQ(rows[1], (QStringList{"100-00-0001", "1,000.50", "Name 1"}));
  EXPECT_EQ(rows[300], (QStringList{"100-00-0300", "300,150.00", "Name 300"}));
  EXPECT_EQ(rows[303], (QStringList{"", "", ""}));
  EXPECT_EQ(rows[305], (QStringList{"7", "", ""}));
  EXPECT_EQ(ReadAll(Path(QStringLiteral("plain.xlsx")), QStringLiteral("y14W2"), 3, 3)[2][0], QStringLiteral("100-00-0002"));
}

TEST_F(SheetFiles, MissingSheetOrFileHandsNothingOver) {
  ASSERT_TRUE(sheet::WriteWorkbook(Path(QStringLiteral("one.xlsx")), {{QStringLiteral("Sheet1"), {{"a"}}}}));
  sheet::ReadResult r;
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("one.xlsx")), QStringLiteral("RecipientList"), 3, 2, &r).isEmpty());
  EXPECT_EQ(r.status, sheet::ReadStatus::NoSheet);
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("none.xlsx")), QStringLiteral("x"), 3, 2, &r).isEmpty());
  EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
  QFile junk(Path(QStringLiteral("junk.xlsx")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a workbook");
  junk.close();
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("junk.xlsx")), QStringLiteral("x"), 3, 2, &r).isEmpty());
  EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
}

TEST_F(SheetFiles, WrittenWorkbookReadsBack) {
  ASSERT_TRUE(sheet::WriteWorkbook(Path(QStringLiteral("t.xlsx")),
                                   {{QStringLiteral("RecipientList"), {{"TIN", "First"}, {"123-45-6789", "Ann"}}}}));
  const auto rows = ReadAll(Path(QStringLiteral("t.xlsx")), QStringLiteral("RecipientList"), 2, 2);
  EXPECT_EQ(rows[1], (QStringList{"123-45-6789", "Ann"}));
}

TEST_F(SheetFiles, DelimitedTextKeepsQuotedCommas) {
  QFile f(Path(QStringLiteral("r.csv")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("TIN,Name\r\n123-45-6789, \"Smith, Jr.\" ,x\n\"say \"\"hi\"\"\",2\r");
  f.close();
  // Four rows asked of a file of three: no empty row is made up.
  const auto rows = ReadAll(Path(QStringLiteral("r.csv")), QStringLiteral("ignored"), 4, 3);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[1], (QStringList{"123-45-6789", "Smith, Jr.", "x"}));
  EXPECT_EQ(rows[2], (QStringList{"say \"hi\"", "2", ""}));
  EXPECT_EQ(sheet::SplitDelimited(QStringLiteral("a;\"b;c\";d"), u';', QString()),
            (QStringList{"a", "\"b", "c\"", "d"}));
}

// A legacy .xls workbook reads as its .xlsx twin: each number cell as its
// format shows it (ZIP and TIN with their leading zeros, dates as shown,
// currency with its sign and brackets), and in the columns asked for as
// numbers, the number the cell holds. The sheet is found whatever the case
// of its name.
TEST_F(SheetFiles, LegacyWorkbookReadsAsItsXlsxTwin) {
  using twinbooks::Number;
  using twinbooks::Text;
  const QString currency = QStringLiteral("$#,##0.00_);($#,##0.00)");
  const twinbooks::Rows rows = {
      {Text(QStringLiteral("ZIP")), Text(QStringLiteral("SSN")), Text(QStringLiteral("Date")),
       Text(QStringLiteral("Amount")), Text(QStringLiteral("Plain"))},
      {Number(2134, QStringLiteral("00000")), Number(12345678, QStringLiteral("000-00-0000")),
       Number(41703, QStringLiteral("mm/dd/yyyy")), Number(1234, currency), Number(1234.5)},
      {Number(501, QStringLiteral("00000")), Number(1234567, QStringLiteral("000-00-0000")),
       Number(41703, QStringLiteral("m/d/yyyy")), Number(-5, currency), Text(QStringLiteral("text"))},
      {Number(12345), Number(123456789, QStringLiteral("00-0000000")), Number(41703.5, QStringLiteral("d-mmm-yy")),
       Number(0.1 + 0.2, QStringLiteral("#,##0.00")), Number(-7)},
  };
  ASSERT_TRUE(twinbooks::Write(Path(QStringLiteral("twin")), QStringLiteral("Y141098"), rows));
  // An .ods that saved no text beside its numbers shows them under their
  // data styles.
  ASSERT_TRUE(twinbooks::WriteOds(Path(QStringLiteral("twin-styles.ods")), QStringLiteral("Y141098"), rows, false));
  const QList<QStringList> shown = {
      {"ZIP", "SSN", "Date", "Amount", "Plain"},
      {"02134", "012-34-5678", "03/05/2014", "$1,234.00 ", "1234.5"},
      {"00501", "001-23-4567", "3/5/2014", "($5.00)", "text"},
      {"12345", "12-3456789", "5-Mar-14", "0.30", "-7"},
  };
  for (const char *ext : {".xlsx", ".xls", ".ods", "-styles.ods"}) {
    SCOPED_TRACE(ext);
    const QString path = Path(QStringLiteral("twin") + QLatin1String(ext));
    sheet::ReadResult r;
    EXPECT_EQ(ReadAll(path, QStringLiteral("y141098"), 10, 5, &r), shown);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    sheet::ColumnReading reading;
    reading.numbers = {3};
    reading.digits = {{0, 5}, {1, 9}, {4, 3}};
    const auto numbers = ReadAll(path, QStringLiteral("Y141098"), 10, 5, &r, reading);
    EXPECT_EQ(numbers[1][3], QStringLiteral("1234"));
    EXPECT_EQ(numbers[2][3], QStringLiteral("-5"));
    EXPECT_EQ(numbers[3][3], QStringLiteral("0.3"));
    EXPECT_EQ(numbers[2][4], QStringLiteral("text"));  // only number cells change
    EXPECT_EQ(numbers[1][0], QStringLiteral("02134"));  // other columns as shown
    // A code kept as a plain number has lost its leading zeros: they come
    // back; a formatted one, a fraction or a negative stays as shown.
    EXPECT_EQ(numbers[3][0], QStringLiteral("12345"));
    EXPECT_EQ(numbers[1][4], QStringLiteral("1234.5"));
    EXPECT_EQ(numbers[3][4], QStringLiteral("-7"));
  }
  sheet::ColumnReading zip;
  zip.digits = {{0, 5}};
  // A ZIP+4 kept as a number gets its zeros back to nine digits, as a
  // ZIP does to five.
  ASSERT_TRUE(twinbooks::Write(Path(QStringLiteral("plainzip")), QStringLiteral("S"),
                               {{twinbooks::Text(QStringLiteral("ZIP"))},
                                {twinbooks::Number(2134)},
                                {twinbooks::Number(41012345)},
                                {twinbooks::Number(123456)},
                                {twinbooks::Number(1234567890)}}));
  for (const char *ext : {".xlsx", ".xls", ".ods"})
    EXPECT_EQ(ReadAll(Path(QStringLiteral("plainzip") + QLatin1String(ext)), QStringLiteral("S"), 5, 1, nullptr, zip),
              (QList<QStringList>{{"ZIP"}, {"02134"}, {"041012345"}, {"000123456"}, {"1234567890"}}))
        << ext;
}

// A formula cell reads as its stored result shows, from each format: a
// number under its format (and as the number in a column read as numbers),
// a text, an empty text. A formula whose file holds no result refuses the
// workbook with its cell named, never reads empty or as 0.
TEST_F(SheetFiles, FormulaCellsReadAsTheirStoredResults) {
  using twinbooks::Formula;
  using twinbooks::FormulaText;
  using twinbooks::Text;
  const twinbooks::Rows rows = {
      {Text(QStringLiteral("Amount")), Text(QStringLiteral("Shown")), Text(QStringLiteral("Name")),
       Text(QStringLiteral("Blank"))},
      {Formula(QStringLiteral("=100+23.45"), 123.45), Formula(QStringLiteral("=1000+234.5"), 1234.5, QStringLiteral("#,##0.00")),
       FormulaText(QStringLiteral("=\"ACME\""), QStringLiteral("ACME")), FormulaText(QStringLiteral("=\"\""), QString())},
  };
  ASSERT_TRUE(twinbooks::Write(Path(QStringLiteral("formulas")), QStringLiteral("S"), rows));
  twinbooks::Rows unworked = rows;
  unworked[1][1] = twinbooks::FormulaWithoutResult(QStringLiteral("=100+23.45"));
  unworked[1][1].format.clear();
  ASSERT_TRUE(twinbooks::Write(Path(QStringLiteral("unworked")), QStringLiteral("S"), unworked));
  sheet::ColumnReading reading;
  reading.numbers = {0};
  for (const char *ext : {".xlsx", ".xls", ".ods"}) {
    SCOPED_TRACE(ext);
    sheet::ReadResult r;
    const auto read = ReadAll(Path(QStringLiteral("formulas") + QLatin1String(ext)), QStringLiteral("S"), 5, 4, &r, reading);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1], (QStringList{"123.45", "1,234.50", "ACME", ""}));
    // A result the file does not hold is worked out.
    const auto worked = ReadAll(Path(QStringLiteral("unworked") + QLatin1String(ext)), QStringLiteral("S"), 5, 4, &r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(worked.value(1), (QStringList{"123.45", "123.45", "ACME", ""}));
  }
}

// A formula whose writer worked out no result (a legacy .xls holds an
// empty text in its place, as xlwt writes every formula; an .ods a number
// cell without its value) is worked out from the cells it refers to, in
// each format alike.
TEST_F(SheetFiles, FormulaWithoutItsResultIsWorkedOutInEveryFormat) {
  using twinbooks::FormulaWithoutResult;
  using twinbooks::Text;
  const twinbooks::Rows rows = {{Text(QStringLiteral("Name"))},
                                {FormulaWithoutResult(QStringLiteral("=\"ACME \"&A1"))}};
  ASSERT_TRUE(twinbooks::Write(Path(QStringLiteral("textformula")), QStringLiteral("S"), rows));
  for (const char *ext : {".xlsx", ".xls", ".ods"}) {
    SCOPED_TRACE(ext);
    sheet::ReadResult r;
    const auto read = ReadAll(Path(QStringLiteral("textformula") + QLatin1String(ext)), QStringLiteral("S"), 5, 1, &r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(read.value(1), QStringList{QStringLiteral("ACME Name")});
  }
  const twinbooks::Rows unworked = {
      {Text(QStringLiteral("Name")), Text(QStringLiteral("Amount"))},
      {twinbooks::FormulaText(QStringLiteral("=\"\"&A1"), QString()), FormulaWithoutResult(QStringLiteral("=100+23.45"))}};
  ASSERT_TRUE(twinbooks::WriteXls(Path(QStringLiteral("unworked.xls")), QStringLiteral("S"), unworked));
  sheet::ReadResult r;
  EXPECT_EQ(ReadAll(Path(QStringLiteral("unworked.xls")), QStringLiteral("S"), 5, 2, &r).value(1),
            (QStringList{"Name", "123.45"}));
  EXPECT_TRUE(r.ok()) << r.error.toStdString();
}

// A result the program works out shows under its cell's number format, as
// a stored one does: in an .xls written without results, a formula
// formatted 0% reads as the number beside it of the same format.
TEST_F(SheetFiles, AWorkedOutResultTakesItsCellsFormat) {
  const twinbooks::Rows rows = {
      {twinbooks::Text(QStringLiteral("Box 1")), twinbooks::Text(QStringLiteral("Box 2")),
       twinbooks::Text(QStringLiteral("Box 3"))},
      {twinbooks::Number(0.1, QStringLiteral("0%")),
       twinbooks::FormulaWithoutResult(QStringLiteral("=0.1+0"), QStringLiteral("0%")),
       twinbooks::FormulaWithoutResult(QStringLiteral("=1000+234.5"), QStringLiteral("#,##0.00"))}};
  ASSERT_TRUE(twinbooks::WriteXls(Path(QStringLiteral("percent.xls")), QStringLiteral("S"), rows));
  sheet::ColumnReading numbers;
  numbers.numbers = {0, 1, 2};
  for (const bool asNumbers : {false, true}) {
    SCOPED_TRACE(asNumbers);
    sheet::ReadResult r;
    const auto read = ReadAll(Path(QStringLiteral("percent.xls")), QStringLiteral("S"), 5, 3, &r,
                              asNumbers ? numbers : sheet::ColumnReading{});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(read.value(1), asNumbers ? (QStringList{"10", "10", "1234.5"}) : (QStringList{"10%", "10%", "1,234.50"}));
  }
}

// A workbook that counts its dates from 1904 (an .xls's DATEMODE, an
// .xlsx's date1904, an .ods's null date) shows a date the program works
// out from a formula as the same date a stored result shows, under the
// cell's format, in a column read as dates too; a number that is no date
// keeps its value. A book of the 1900 count reads its serials as they are.
TEST_F(SheetFiles, AWorkedOutDateFollowsTheWorkbooksDateSystem) {
  using twinbooks::Dates;
  using twinbooks::Formula;
  using twinbooks::FormulaWithoutResult;
  using twinbooks::Number;
  const QString day = QStringLiteral("mm/dd/yyyy");
  const twinbooks::Rows rows = {
      {twinbooks::Text(QStringLiteral("Stored")), twinbooks::Text(QStringLiteral("Result")),
       twinbooks::Text(QStringLiteral("Worked")), twinbooks::Text(QStringLiteral("Amount"))},
      {Number(40178, day), Formula(QStringLiteral("=40177+1"), 40178, day),
       FormulaWithoutResult(QStringLiteral("=40177+2"), day), FormulaWithoutResult(QStringLiteral("=40177+3"))}};
  sheet::ColumnReading asDates;
  asDates.dates = {0, 1, 2};
  for (const Dates dates : {Dates::From1904, Dates::From1900}) {
    const bool from1904 = dates == Dates::From1904;
    const QString base = Path(from1904 ? QStringLiteral("from1904") : QStringLiteral("from1900"));
    ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("S"), rows, dates));
    for (const char *ext : {".xls", ".xlsx", ".ods"}) {
      for (const bool readAsDates : {false, true}) {
        SCOPED_TRACE(std::string(ext) + (from1904 ? " from 1904" : " from 1900") + (readAsDates ? ", as dates" : ""));
        sheet::ReadResult r;
        const auto read = ReadAll(base + QLatin1String(ext), QStringLiteral("S"), 5, 4, &r,
                                  readAsDates ? asDates : sheet::ColumnReading{});
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(read.value(1).join(u'|').toStdString(),
                  from1904 ? "01/01/2014|01/01/2014|01/02/2014|40180" : "12/31/2009|12/31/2009|01/01/2010|40180");
      }
    }
  }
}

// A legacy workbook whose sheet's records cannot be read (its first
// record's length past its bytes, its end lost, a cell's length taking in
// the rows after it) is refused as damaged, never read as the empty sheet
// or the rows freexl makes of it, nor as the rows left.
TEST_F(SheetFiles, ALegacyWorkbookWhoseSheetRecordsCannotBeReadIsRefused) {
  twinbooks::Rows rows = {{twinbooks::Text(QStringLiteral("Name")), twinbooks::Text(QStringLiteral("Amount"))}};
  for (int i = 0; i < 20; ++i)
    rows << QList<twinbooks::Cell>{twinbooks::Text(QStringLiteral("Name%1").arg(i)),
                                   twinbooks::Number(i * 10.5, QStringLiteral("#,##0.00"))};
  const QString path = Path(QStringLiteral("good.xls"));
  ASSERT_TRUE(twinbooks::WriteXls(path, QStringLiteral("S"), rows));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  f.close();
  ASSERT_EQ(ReadAll(path, QStringLiteral("S"), 100, 2).size(), 21);
  // The sheet's BOF comes after the workbook's own; its EOF is the last.
  const QByteArray bof("\x09\x08\x10\x00", 4), eof("\x0A\x00\x00\x00", 4), label("\xFD\x00\x0A\x00", 4);
  const qsizetype sheetBof = good.indexOf(bof, good.indexOf(bof) + 1), sheetEof = good.lastIndexOf(eof);
  // The text cell of row 6.
  qsizetype sixth = sheetBof;
  for (int i = 0; i < 6 && sixth > 0; ++i) sixth = good.indexOf(label, sixth + 1);
  ASSERT_GT(sheetBof, 0);
  ASSERT_GT(sheetEof, sheetBof);
  ASSERT_GT(sixth, sheetBof);
  const struct {
    const char *name;
    qsizetype at;
    char byte;
  } damages[] = {{"the sheet's first record too long", sheetBof + 2, char(0xAF)},
                 {"its end lost", sheetEof, char(0xBF)},
                 {"a text cell too long", sixth + 2, char(0x7E)}};
  for (const auto &d : damages) {
    SCOPED_TRACE(d.name);
    QByteArray bytes = good;
    bytes[d.at] = d.byte;
    const QString bad = Path(QStringLiteral("bad.xls"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    sheet::ReadResult r;
    ReadAll(bad, QStringLiteral("S"), 100, 2, &r);
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_EQ(r.error.toStdString(),
              QStringLiteral("The workbook %1 could not be read: the file is damaged. Save it again from a spreadsheet "
                             "program and import that.")
                  .arg(bad)
                  .toStdString());
  }
}

// A column read as numbers takes the number a cell holds under a date
// format as it stands, in a book of either date system: only a cell shown
// as a date counts its days from the book's day 0. Stored numbers, stored
// formula results and results worked out alike, in every kind of workbook.
TEST_F(SheetFiles, ANumberUnderADateFormatKeepsItsValueInEitherDateSystem) {
  using twinbooks::Dates;
  const QString day = QStringLiteral("mm/dd/yyyy");
  for (const Dates dates : {Dates::From1904, Dates::From1900}) {
    const bool from1904 = dates == Dates::From1904;
    // 06/15/2014 in the book's own count.
    const double june15 = from1904 ? 41805 - sheet::k1904Days : 41805;
    const twinbooks::Rows rows = {
        {twinbooks::Text(QStringLiteral("Stored"))},
        {twinbooks::Number(100, day), twinbooks::Formula(QStringLiteral("=99+1"), 100, day),
         twinbooks::FormulaWithoutResult(QStringLiteral("=98+2"), day), twinbooks::Number(june15, day),
         twinbooks::Formula(QStringLiteral("=%1+0").arg(june15), june15, day),
         twinbooks::FormulaWithoutResult(QStringLiteral("=%1+1").arg(june15 - 1), day)}};
    const QString base = Path(from1904 ? QStringLiteral("amounts1904") : QStringLiteral("amounts1900"));
    ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("S"), rows, dates));
    sheet::ColumnReading reading;
    reading.numbers = {0, 1, 2};
    reading.dates = {3, 4, 5};
    for (const char *ext : {".xls", ".xlsx", ".ods"}) {
      SCOPED_TRACE(std::string(ext) + (from1904 ? " from 1904" : " from 1900"));
      sheet::ReadResult r;
      const auto read = ReadAll(base + QLatin1String(ext), QStringLiteral("S"), 5, 6, &r, reading);
      ASSERT_TRUE(r.ok()) << r.error.toStdString();
      EXPECT_EQ(read.value(1).join(u'|').toStdString(), "100|100|100|06/15/2014|06/15/2014|06/15/2014");
    }
  }
}

// The records of a damaged .xls are never read past their bytes: a cut or
// scrambled workbook reads as "formats not known" or as it stands, never
// as a crash.
TEST_F(SheetFiles, DamagedLegacyWorkbookRecordsAreRefused) {
  const twinbooks::Rows rows = {{twinbooks::Text(QStringLiteral("A"))},
                                {twinbooks::Number(2134, QStringLiteral("00000"))}};
  const QString path = Path(QStringLiteral("good.xls"));
  ASSERT_TRUE(twinbooks::WriteXls(path, QStringLiteral("S"), rows));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  f.close();
  sheet::XlsCells numbers;
  ASSERT_EQ(numbers.Read(path, QStringLiteral("s"), 5, 5), sheet::XlsCells::Outcome::Read);
  ASSERT_NE(numbers.At(1, 0), nullptr);
  EXPECT_EQ(numbers.At(1, 0)->code, QStringLiteral("00000"));
  const QString bad = Path(QStringLiteral("bad.xls"));
  const auto write = [&](const QByteArray &bytes) {
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
  };
  // Cut in the header, the sector table, the directory, the stream.
  for (qsizetype cut : {qsizetype(0), qsizetype(100), qsizetype(600), qsizetype(1100), qsizetype(1536 + 300),
                        good.size() / 2}) {
    SCOPED_TRACE(cut);
    write(good.left(cut));
    EXPECT_NE(numbers.Read(bad, QStringLiteral("S"), 5, 5), sheet::XlsCells::Outcome::Read);
  }
  // Every sector-table, directory and record-length byte set to its largest.
  for (qsizetype at = 0x2C; at < good.size(); at += 37) {
    QByteArray scrambled = good;
    scrambled[at] = char(0xFF);
    write(scrambled);
    numbers.Read(bad, QStringLiteral("S"), 5, 5);
  }
}

TEST(SheetFixtures, OdsWorkbookReads) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES);
  for (const char *name : {"recipients.ods"}) {
    const QString path = dir + u'/' + QString::fromLatin1(name);
    sheet::ReadResult r;
    const auto rows = ReadAll(path, QStringLiteral("RecipientList"), 3, 3, &r);
    ASSERT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
    EXPECT_EQ(rows[0][0], QStringLiteral("TIN")) << name;
    EXPECT_EQ(rows[1], (QStringList{"123-45-6789", "Ann", "Smith"})) << name;
    EXPECT_EQ(rows[2][0], QStringLiteral("12-3456789")) << name;
  }
}

// A workbook saved by LibreOffice Calc in both formats: currency, a loss,
// a percentage, a date, a routing number and an SSN kept as formatted
// numbers, a plain negative, a text of digits. Both read as Calc shows the
// cells, and the amounts as the numbers they hold.
TEST(SheetFixtures, CalcWorkbookReadsAlikeInBothFormats) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES);
  sheet::ColumnReading amounts;
  amounts.numbers = {0, 1, 2};
  for (const char *name : {"calc-amounts.ods", "calc-amounts.xlsx"}) {
    SCOPED_TRACE(name);
    const QString path = dir + u'/' + QString::fromLatin1(name);
    sheet::ReadResult r;
    const auto rows = ReadAll(path, QStringLiteral("Amounts"), 3, 8, &r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{"$1,234.50", "-$5.00", "12.50%", "04/01/2016", "011000015", "023-45-6789", "-5",
                                    "011000015"}));
    EXPECT_EQ(ReadAll(path, QStringLiteral("Amounts"), 3, 8, &r, amounts)[1].mid(0, 3),
              (QStringList{"1234.5", "-5", "12.5"}));  // a percentage as the figure shown
  }
}

// Workbooks as their writers save them (made once, the writers' scripts
// beside them): each reads as its writer shows it, or is refused naming the
// cell it cannot read as shown. Row 2 of a 1099-DIV sheet, by column:
// last name, suffix, street lines, city, ZIP, account, boxes 1a and 2a.
TEST(SheetFixtures, WritersWorkbooksReadAsTheirWritersShowThem) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES);
  struct Case {
    const char *file;
    QStringList shown;  // columns C, D, G, H, I, K, P, R, T of row 2
    const char *refused = nullptr;
  } cases[] = {
      // Text formulas whose results LibreOffice left at 0: only constants
      // and text functions, worked out here.
      {"calc-unworked-textformulas.xls", {"McCoy", "", "1 Elm St", "Apt 7", "BOSTON", "02134", "A-100", "100", ""}},
      // One that joins a cell: worked out from the cell.
      {"calc-unworked-joinofcells.xls", {"Smith", "", "1 Elm St", "Apt Ann", "Boston", "02134", "", "100", ""}},
      // Gnumeric's rich texts (RSTRING records), a name and an amount.
      {"gnumeric-richtext.xls", {"McDonald", "", "1 Elm St", "", "Boston", "02134", "", "100", "250.00"}},
      // xlwt's one formula, its result left empty.
      {"xlwt-concatenation.xls", {"Smith", "", "1 Elm St", "Apt 7", "Boston", "02134", "", "100", ""}},
      // Gnumeric's .ods of the two: the formula with no result, and the
      // results left at 0 (its CONCAT for CONCATENATE).
      {"gnumeric-unworked-concatenation.ods", {"Smith", "", "1 Elm St", "Apt 7", "Boston", "02134", "", "100", ""}},
      {"gnumeric-unworked-textformulas.ods", {"McCoy", "", "1 Elm St", "Apt 7", "BOSTON", "02134", "A-100", "100", ""}},
      // The last name's cell merged over the suffix's, which still holds JR.
      {"calc-covered.ods", {"Smith", "", "1 Elm St", "", "Boston", "02134", "", "100", ""}},
      {"calc-merged.xlsx", {"Smith", "", "1 Elm St", "", "Boston", "02134", "", "100", ""}},
      {"calc-merged.xls", {"Smith", "", "1 Elm St", "", "Boston", "02134", "", "100", ""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    sheet::ReadResult r;
    const auto rows = ReadAll(dir + u'/' + QString::fromLatin1(c.file), QStringLiteral("y141099DIV"), 5, 38, &r);
    if (c.refused) {
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
      EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.refused))) << r.error.toStdString();
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], QStringLiteral("FIRSTNAME"));
    QStringList shown;
    for (const int col : {2, 3, 6, 7, 8, 10, 15, 17, 19}) shown << rows[1][col];
    EXPECT_EQ(shown, c.shown);
  }
  // Gnumeric's W-2c sheet of 89 columns: found, and read to its last
  // column; with an empty text in a cell, which freexl will not open, from
  // the workbook's own records alone.
  for (const char *file : {"/gnumeric-w2c.xls", "/gnumeric-w2c-emptytext.xls"}) {
    SCOPED_TRACE(file);
    sheet::ReadResult r;
    const auto rows = ReadAll(dir + QString::fromLatin1(file), QStringLiteral("y14W2C"), 5, 89, &r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][88], QStringLiteral("CORR_LC_NAME2"));
    EXPECT_EQ(rows[1].mid(0, 8), (QStringList{"234-56-7890", "", "Ann", "", "Smith", "", "1 Elm St", ""}));
    EXPECT_EQ(rows[1].mid(13, 4), (QStringList{"1000", "1200", "100", "120"}));
    // A sheet it does not hold is said to be missing, though freexl could
    // not open the workbook: its own records list the sheets.
    EXPECT_TRUE(ReadAll(dir + QString::fromLatin1(file), QStringLiteral("y14W2"), 5, 89, &r).isEmpty());
    EXPECT_EQ(r.status, sheet::ReadStatus::NoSheet) << r.error.toStdString();
  }
  // The workbook's own records alone, as a sheet freexl cannot find is
  // read: its shared texts and numbers.
  sheet::XlsCells own;
  ASSERT_EQ(own.Read(dir + QStringLiteral("/gnumeric-w2c.xls"), QStringLiteral("Y14w2c"), 5, 89),
            sheet::XlsCells::Outcome::Read);
  EXPECT_EQ(own.Rows(), 2);
  EXPECT_EQ(own.Columns(), 89);
  ASSERT_NE(own.At(0, 88), nullptr);
  EXPECT_EQ(own.At(0, 88)->text, QStringLiteral("CORR_LC_NAME2"));
  ASSERT_NE(own.At(1, 14), nullptr);
  EXPECT_EQ(own.At(1, 14)->value, 1200);
  EXPECT_EQ(own.Read(dir + QStringLiteral("/gnumeric-w2c.xls"), QStringLiteral("W2"), 5, 89),
            sheet::XlsCells::Outcome::NoSheet);
}

// Formulas whose last step is a reference or a look-up (on sheet S,
// referring to sheet Aux), as their writers save them: LibreOffice's .xls
// and .ods of a workbook whose results were left at 0, Gnumeric's of the
// same, XlsxWriter's (every result 0) and xlwt's (no results; it writes no
// IFERROR). Each reads as LibreOffice shows it once it works them out.
// Formulas that fail in their sheet, one sheet each, refuse the workbook
// naming the cell and why.
TEST(SheetFixtures, FormulasReadAsTheSheetShowsThemOrNameTheirCell) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES) + u'/';
  const QStringList shown = {"BO", "McCoy", "BO", "none", "Bo Smith", "Boston", "Bo Smith", "McCoy", "42", "1234.5"};
  const QStringList empty = {"", "", "0", "", "", "", "", "", "", ""};
  for (const char *file : {"calc-stale-references.xls", "calc-stale-references.ods", "gnumeric-stale-references.xls",
                           "gnumeric-stale-references.ods", "xlsxwriter-references.xlsx", "xlwt-references.xls"}) {
    SCOPED_TRACE(file);
    sheet::ReadResult r;
    const auto rows = ReadAll(dir + QLatin1String(file), QStringLiteral("S"), 5, 10, &r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 3);
    QStringList expected = shown;
    if (QLatin1String(file).startsWith(QLatin1String("xlwt"))) expected[3].clear();
    EXPECT_EQ(rows[1], expected);
    EXPECT_EQ(rows[2], empty);
  }
  const struct {
    const char *file, *sheet, *why;
  } failing[] = {
      {"xlsxwriter-failures.xlsx", "MidArgs", "that gives MID too few arguments"},
      {"xlsxwriter-failures.xlsx", "TextArgs", "that gives TEXT too few arguments"},
      {"xlsxwriter-failures.xlsx", "Self", "that refers to its own result"},
      {"xlsxwriter-failures.xlsx", "Unknown", "it uses NOSUCHFUNCTION, a function this program does not know"},
      {"xlsxwriter-failures.xlsx", "ReptNegative", "gives the error #VALUE!: REPT's count is below 0"},
      {"xlsxwriter-failures.xlsx", "ReptLong", "its text is longer than a cell holds (32,767 characters)"},
      {"xlsxwriter-failures.xlsx", "Long", "that is longer than a formula can be (8,192 characters)"},
      {"xlwt-failures.xls", "Self", "that refers to its own result"},
      {"xlwt-failures.xls", "ReptNegative", "gives the error #VALUE!: REPT's count is below 0"},
      {"xlwt-failures.xls", "ReptLong", "its text is longer than a cell holds (32,767 characters)"},
  };
  for (const auto &f : failing) {
    SCOPED_TRACE(std::string(f.file) + " " + f.sheet);
    sheet::ReadResult r;
    EXPECT_TRUE(ReadAll(dir + QLatin1String(f.file), QLatin1String(f.sheet), 5, 3, &r).isEmpty());
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_TRUE(r.error.contains(QLatin1String("Cell B1 holds a formula"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QLatin1String(f.why))) << r.error.toStdString();
  }
}

// Formulas whose writer left their results to the spreadsheet program:
// XlsxWriter's (every result 0, the workbook asking to be worked out on
// loading) and openpyxl's (no results) read as LibreOffice shows them once
// it has worked them out and saved its results (.xlsx, .ods, .xls). A
// formula the sheet shows as an error is a refused cell of its row, named
// with why, whether the error was worked out here or saved by the writer;
// its row is handed over all the same, the cell showing the error. CONCAT
// written without its _xlfn. prefix is a name the sheet does not know.
TEST(SheetFixtures, ResultsLeftToTheSpreadsheetAreWorkedOut) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES) + u'/';
  const QStringList shown = {"1234.57", "600", "1234.5", "350.25", "123.45", "ANN LEE", "ann lee Jr", "03/05/2014"};
  const struct {
    const char *sheet, *why;
  } errors[] = {{"Div", "#DIV/0!"}, {"Num", "#NUM!"}, {"Name", "#NAME?"}};
  for (const char *file : {"xlsxwriter-results.xlsx", "openpyxl-results.xlsx", "calc-results.xlsx", "calc-results.ods",
                           "calc-results.xls"}) {
    SCOPED_TRACE(file);
    sheet::ReadResult r;
    const auto rows = ReadAll(dir + QLatin1String(file), QStringLiteral("S"), 5, 8, &r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], shown);
    for (const auto &e : errors) {
      SCOPED_TRACE(e.sheet);
      QList<sheet::RefusedCell> refused;
      const auto rows = ReadAll(dir + QLatin1String(file), QLatin1String(e.sheet), 5, 2, &r, {},
                                [&](const sheet::RefusedCell &cell) { refused << cell; });
      ASSERT_TRUE(r.ok()) << r.error.toStdString();
      EXPECT_EQ(rows, (QList<QStringList>{{"x", e.why}}));
      ASSERT_EQ(refused.size(), 1);
      EXPECT_TRUE(refused[0].Words().startsWith(QStringLiteral("Cell B1 holds a formula that gives the error ") + e.why))
          << refused[0].Words().toStdString();
    }
  }
}

// A workbook whose formulas take more memory than a reader is given is
// refused in words naming that room and the cells held, whichever format
// it is in, never by the allocator's own name.
TEST(SheetFixtures, AWorkbookPastTheReadersRoomIsRefusedInWords) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES) + u'/';
  struct Undo {
    ~Undo() { sheet::RunOutOfMemoryAtCellForTesting(0); }
  } undo;
  sheet::RunOutOfMemoryAtCellForTesting(5);
  for (const char *file : {"xlsxwriter-results.xlsx", "calc-results.ods", "calc-results.xls"}) {
    SCOPED_TRACE(file);
    const QString path = dir + QLatin1String(file);
    const sheet::RowSink sink = [](int, const QStringList &) {};
    sheet::RowFeeder feeder(5, 8, sink);
    const sheet::ReadResult r = path.endsWith(QLatin1String(".xls"))    ? sheet::ReadXls(path, QStringLiteral("S"), feeder)
                                : path.endsWith(QLatin1String(".ods")) ? sheet::ReadOds(path, QStringLiteral("S"), feeder)
                                                                       : sheet::ReadXlsx(path, QStringLiteral("S"), feeder);
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_EQ(r.error.toStdString(),
              ("The workbook " + path + " could not be read: working out its formulas takes more than the 1,024 MB this "
                                        "program gives the reading of a workbook (4 cells held when it stopped). Put the "
                                        "values in place of the formulas in a spreadsheet program, or import the rows in "
                                        "parts.")
                  .toStdString());
  }
}

// Whatever a workbook's formulas ask, working them out stays bounded: a
// text is never built past what a cell holds (a doubling of doublings, a
// REPT of a REPT), a chain of references deeper than is followed and a
// look-up over more cells than are taken are refused, never run for ever
// or out of memory; a circle through another sheet is named.
TEST(FormulaResults, WorkingOutIsBoundedWhateverTheFormulas) {
  using S = sheet::FormulaBook::Shown;
  sheet::FormulaBook book;
  const int s = book.AddSheet(QStringLiteral("S")), aux = book.AddSheet(QStringLiteral("Aux"));
  const auto formula = [&](int sheet, int row, int col, const char *f) {
    book.PutFormula(sheet, row, col, sheet::ReadFormula(QString::fromLatin1(f)), std::nullopt);
  };
  // Column B: each cell joins the one below twice, 40 deep.
  for (int row = 0; row < 40; ++row) formula(s, row, 1, row < 39 ? QStringLiteral("B%1&B%1").arg(row + 2).toLatin1().constData() : "\"ab\"");
  formula(s, 0, 2, "REPT(REPT(\"ab\",20000),20000)");
  // Column D: a chain of 5,000 references.
  for (int row = 0; row < 5000; ++row) formula(s, row, 3, row < 4999 ? QStringLiteral("D%1").arg(row + 2).toLatin1().constData() : "\"end\"");
  // Column E: 3,000 look-ups, each over 600,000 cells of Aux.
  for (int row = 0; row < 600000; ++row) book.Put(aux, row, 0, sheet::CellValue::Of(double(row)));
  for (int row = 0; row < 3000; ++row) formula(s, row, 4, "VLOOKUP(-1,Aux!A:B,2,FALSE)");
  formula(s, 0, 5, "Aux!A1+Aux!C1");
  formula(aux, 0, 2, "S!F1*2");
  const struct {
    int row, col;
    S::State state;
    const char *why;
  } cases[] = {
      {0, 1, S::Fails, "longer than a cell holds"},
      {30, 1, S::Worked, nullptr},
      {0, 2, S::Fails, "longer than a cell holds"},
      {0, 3, S::Unknown, "too deep"},
      {4990, 3, S::Worked, nullptr},
      {0, 4, S::Fails, "VLOOKUP finds no entry for \"-1\""},
      {0, 5, S::Fails, "refers to its own result"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(sheet::CellName(c.row, c.col).toStdString());
    const S shown = book.Show(s, c.row, c.col);
    EXPECT_EQ(shown.state, c.state) << shown.why.toStdString();
    if (c.why) {
      EXPECT_TRUE(shown.why.contains(QLatin1String(c.why))) << shown.why.toStdString();
    }
    EXPECT_LE(shown.value.text.size(), sheet::kMaxCellText);
  }
  // The chain is told in one line, of the cell it starts at, each formula
  // of it worked out from itself when shown.
  EXPECT_EQ(book.Show(s, 0, 3).why.toStdString(),
            "reaches too deep through its references to be worked out (more than 1,500 steps from cell D1)");
  EXPECT_EQ(book.Show(s, 1, 3).why.toStdString(),
            "reaches too deep through its references to be worked out (more than 1,500 steps from cell D2)");
  // The look-ups together take more steps than a workbook is given.
  int row = 1;
  while (row < 3000 && book.Show(s, row, 4).state == S::Fails) ++row;
  EXPECT_LT(row, 3000);
  EXPECT_TRUE(book.Show(s, row, 4).why.contains(QLatin1String("more steps"))) << book.Show(s, row, 4).why.toStdString();
}

// Every kind of value a book holds reads back as it was given, to the
// formulas that refer to it and as what a formula shows, shown again the
// same; cells come in any order, and of a cell given twice the last stands
// (a value over a formula, a formula over a value).
TEST(FormulaResults, ABooksValuesReadBackAsGivenInAnyOrder) {
  using S = sheet::FormulaBook::Shown;
  using V = sheet::CellValue;
  sheet::FormulaBook book;
  const int s = book.AddSheet(QStringLiteral("S"));
  const auto formula = [&](int row, int col, const char *f, std::optional<V> stored = std::nullopt) {
    book.PutFormulaText(s, row, col, QString::fromUtf8(f), sheet::FormulaSpelling::Xlsx, stored);
  };
  // Column C refers to column A, given after it and bottom up; C7 and C8
  // are written in letters of one byte and beyond.
  formula(7, 2, "\"Łódź \"&A2");
  formula(6, 2, "\"Café \"&A2");
  formula(5, 2, "A6&\"!\"");
  formula(4, 2, "IF(A5,\"set\",\"clear\")");
  formula(3, 2, "A4");
  formula(2, 2, "A3*2");
  formula(1, 2, "A2&\"x\"");
  formula(0, 2, "A1+1");
  book.Put(s, 0, 0, V::Of(41.5));
  book.Put(s, 1, 0, V::Of(QStringLiteral("Apt 7")));
  book.Put(s, 2, 0, V::Of(1.0));
  formula(2, 0, "1+1", V::Of(2.0));  // A3 given again: its formula stands
  book.Put(s, 3, 0, V::ErrorOf(QStringLiteral("#N/A")));
  book.Put(s, 4, 0, V::MarkOf(true));
  formula(5, 0, "\"lost\"");
  book.Put(s, 5, 0, V::Of(QString()));  // A6 given again: its empty text stands
  const struct {
    int row;
    S::State state;
    V::Kind kind;
    double number;
    const char *text;
  } cases[] = {
      {0, S::Worked, V::Number, 42.5, ""},
      {1, S::Worked, V::Text, 0, "Apt 7x"},
      {2, S::Worked, V::Number, 4, ""},
      {3, S::Fails, V::Error, 0, "#N/A"},
      {4, S::Worked, V::Text, 0, "set"},
      {5, S::Worked, V::Text, 0, "!"},
      {6, S::Worked, V::Text, 0, "Café Apt 7"},
      {7, S::Worked, V::Text, 0, "Łódź Apt 7"},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto &c : cases) {
      SCOPED_TRACE(sheet::CellName(c.row, 2).toStdString() + (pass ? " again" : ""));
      const S shown = book.Show(s, c.row, 2);
      EXPECT_EQ(shown.state, c.state) << shown.why.toStdString();
      EXPECT_EQ(shown.value.kind, c.kind);
      EXPECT_EQ(shown.value.number, c.number);
      EXPECT_EQ(shown.value.text.toStdString(), c.text);
    }
  }
  EXPECT_EQ(book.Show(s, 3, 2).why.toStdString(), "gives the error #N/A");
  const S a3 = book.Show(s, 2, 0);
  EXPECT_EQ(a3.state, S::Stored);
  EXPECT_EQ(a3.value.number, 2.0);
  const S a4 = book.Show(s, 3, 0);
  EXPECT_EQ(a4.value.kind, V::Error);
  EXPECT_EQ(a4.value.text.toStdString(), "#N/A");
  EXPECT_EQ(book.Show(s, 4, 0).value.kind, V::Mark);
  EXPECT_EQ(book.cells(), 16u);
}

// What a formula's last step proves of its result: a join or a text
// function a text, arithmetic and number functions a number, a comparison
// a mark; a reference, IF of unlike choices, a look-up, T, N and VALUE
// nothing. Constants are worked out; a known function given too few or too
// many arguments, or a formula longer than a formula can be, fails as
// written.
// A workbook's date functions count in its own days: in the 1904 system
// DATE and DATEVALUE give the serial its stored dates hold, YEAR, MONTH and
// DAY read one so, and TEXT shows it under a date format as the day it
// stands for. DATEVALUE works out a year, month and day or a month, day and
// year, nothing another program might read otherwise.
TEST(FormulaResults, DateFunctionsCountInTheWorkbooksDays) {
  const struct {
    const char *formula, *from1900, *from1904;
  } cases[] = {
      {"=DATE(2014,1,1)", "41640", "40178"},
      {"=YEAR(40178)&\"-\"&MONTH(40178)&\"-\"&DAY(40178)", "2009-12-31", "2014-1-1"},
      {"=TEXT(40178,\"mm/dd/yyyy\")", "12/31/2009", "01/01/2014"},
      {"=TEXT(2134,\"00000\")", "02134", "02134"},
      {"=DATE(1903,12,31)", "1461", "#NUM!"},
      {"=DATEVALUE(\"2014-06-15\")", "41805", "40343"},
      {"=DATEVALUE(\" 6/15/2014 \")", "41805", "40343"},
      {"=DATEVALUE(\"2/30/2014\")", "unknown", "unknown"},
      {"=DATEVALUE(\"1903-12-31\")", "1461", "#NUM!"},
      {"=DATEVALUE(\"15/06/2014\")", "unknown", "unknown"},
      {"=DATEVALUE(\"June 15, 2014\")", "unknown", "unknown"},
  };
  for (const auto &c : cases) {
    for (const bool from1904 : {false, true}) {
      SCOPED_TRACE(std::string(c.formula) + (from1904 ? " from 1904" : " from 1900"));
      sheet::FormulaBook book;
      book.AddSheet(QStringLiteral("S"));
      if (from1904) book.CountDatesFrom(sheet::k1904Days);
      ASSERT_TRUE(book.PutFormula(0, 0, 0, sheet::ReadFormula(QString::fromLatin1(c.formula)), std::nullopt));
      const sheet::FormulaBook::Shown s = book.Show(0, 0, 0);
      const QString shown = s.state == sheet::FormulaBook::Shown::Unknown ? QStringLiteral("unknown")
                            : s.value.kind == sheet::CellValue::Number ? sheet::StoredNumber(s.value.number)
                                                                       : s.value.text;
      EXPECT_EQ(shown.toStdString(), from1904 ? c.from1904 : c.from1900) << s.why.toStdString();
    }
  }
}

TEST(FormulaResults, FormulasAreJudgedByTheirLastStep) {
  using G = sheet::FormulaFunction;
  struct Case {
    const char *formula;
    G::Gives gives;
    const char *value;  // worked out (null: not)
  } cases[] = {
      {"=\"Apt \"&\"7\"", G::Text, "Apt 7"},
      {"of:=CONCATENATE(\"Mc\";\"Coy\")", G::Text, "McCoy"},
      {"=TEXT(2134,\"00000\")", G::Text, "02134"},
      {"of:=COM.MICROSOFT.CONCAT(\"Mc\";\"Coy\")", G::Text, "McCoy"},
      {"_xlfn.CONCAT(\"Mc\",\"Coy\")", G::Text, "McCoy"},
      {"=TRIM(\"  a   b \")&LEFT(\"xyz\",2)&MID(\"abcd\",2,2)&PROPER(\"mc coy\")", G::Text, "a bxybcMc Coy"},
      {"=\"No. \"&(2+3)&-\"1\"", G::Text, "No. 5-1"},
      {"=A2&\"x\"", G::Text, nullptr},
      {"of:=[.A2]&[$Aux.B2]", G::Text, nullptr},
      {"=\"\"", G::Text, ""},
      {"=100+23.45", G::Number, "123.45"},
      {"=SUM(A1:A3)", G::Number, nullptr},
      {"=A1=\"x\"", G::Mark, nullptr},
      {"=IF(A1>0,\"a\",\"b\")", G::Text, nullptr},
      {"=IF(A1=\"\",\"\",A1*2)", G::Any, nullptr},
      {"=IFERROR(T(Aux!A1),\"\")", G::Any, nullptr},
      {"='My sheet'!$A$1", G::Any, nullptr},
      {"=VALUE(\"1,234.50\")", G::Any, "1234.5"},
      {"=FOO(\"a\")", G::Any, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    const sheet::FormulaTree t = sheet::ReadFormula(QString::fromLatin1(c.formula));
    ASSERT_TRUE(t.last());
    EXPECT_EQ(sheet::LastStepGives(t), c.gives);
    const std::optional<sheet::CellValue> v = sheet::WorkOutConstant(t);
    EXPECT_EQ(v.has_value(), c.value != nullptr);
    if (c.value && v) {
      EXPECT_EQ(v->kind == sheet::CellValue::Number ? sheet::StoredNumber(v->number) : v->text, QString::fromLatin1(c.value));
    }
  }
  for (const char *failing : {"=MID(\"abc\",1)", "=TEXT(5)", "of:=IFERROR([.A1])", "=LEFT(\"a\",1,2)"}) {
    SCOPED_TRACE(failing);
    const sheet::FormulaTree t = sheet::ReadFormula(QString::fromLatin1(failing));
    EXPECT_TRUE(t.fault.contains(QStringLiteral("too"))) << t.fault.toStdString();
  }
  EXPECT_TRUE(sheet::ReadFormula(QStringLiteral("=") + QString(9000, u'1')).fault.contains(QStringLiteral("longer than a formula")));
  // Deeper than is followed here: not worked out, though its sheet may
  // show it. (Signs, however many, are one step.)
  EXPECT_EQ(sheet::WorkOutConstant(sheet::ReadFormula(QString(1500, u'-') + u'1'))->number, 1);
  for (const QString &deep : {QStringLiteral("UPPER(").repeated(300) + QStringLiteral("\"a\"") + QString(300, u')'),
                              QString(300, u'(') + u'1' + QString(300, u')'),
                              QStringLiteral("\"a\"") + QStringLiteral("&\"a\"").repeated(1200)}) {
    const sheet::FormulaTree t = sheet::ReadFormula(deep);
    EXPECT_TRUE(t.fault.isEmpty()) << t.fault.toStdString();
    EXPECT_EQ(t.unworkable, QStringLiteral("is nested too deeply to be worked out"));
    EXPECT_FALSE(sheet::WorkOutConstant(t));
  }
  // A legacy formula's tokens: "Apt "&"7"; a function of fixed arguments
  // not known here stops the reading.
  const std::optional<sheet::CellValue> apt =
      sheet::WorkOutConstant(sheet::ReadFormula(QByteArrayView("\x17\x04\x00" "Apt \x17\x01\x00" "7\x08", 12), true, 0, 0));
  ASSERT_TRUE(apt);
  EXPECT_EQ(apt->text, QStringLiteral("Apt 7"));
  EXPECT_FALSE(sheet::ReadFormula(QByteArrayView("\x17\x01\x00" "a\x41\x63\x00", 7), true, 0, 0).last());
}

}  // namespace


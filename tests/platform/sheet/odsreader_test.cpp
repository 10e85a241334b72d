// .ods workbooks read as Calc shows them: each value type, with and
// without the text Calc saves beside a value, repeated cells and rows,
// notes and several paragraphs in a cell.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/sheet/sheetreader.h"
#include "testzip.h"

namespace {

const char *kNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")";

class OdsReader : public ::testing::Test {
 protected:
  QString Write(const QByteArray &styles, const QByteArray &table, const QByteArray &named = {},
                const QByteArray &settings = {}) {
    const QByteArray content = QByteArray(R"(<office:document-content )") + kNamespaces + "><office:automatic-styles>" +
                               styles + R"(</office:automatic-styles><office:body><office:spreadsheet>)" + settings +
                               R"(<table:table table:name="Sheet &amp; Co">)" + table +
                               "</table:table></office:spreadsheet></office:body></office:document-content>";
    const QByteArray stylesPart = QByteArray("<office:document-styles ") + kNamespaces + "><office:styles>" + named +
                                  "</office:styles></office:document-styles>";
    const QString path = dir_.filePath(QStringLiteral("book.ods"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testzip::Zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", false},
                          {QStringLiteral("content.xml"), content},
                          {QStringLiteral("styles.xml"), stylesPart}})
                .bytes);
    return path;
  }
  QList<QStringList> Read(const QString &path, int rows, int columns, const sheet::ColumnReading &reading = {},
                          sheet::ReadResult *result = nullptr) {
    QList<QStringList> out;
    const sheet::ReadResult r = sheet::ReadSheet(
        path, QStringLiteral("sheet & co"), rows, columns,
        [&](int index, const QStringList &cells) {
          EXPECT_EQ(index, out.size());
          out << cells;
        },
        reading);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    if (result) *result = r;
    return out;
  }
  QTemporaryDir dir_;
};

// Each value type, once with the text Calc shows and once without it (as
// another program may write the file): the same rows either way, the
// amounts of a column read as numbers by their values.
TEST_F(OdsReader, EveryValueTypeReadsAsShown) {
  const QByteArray styles =
      R"(<number:currency-style style:name="N1P0"><number:currency-symbol>$</number:currency-symbol>)"
      R"(<number:number number:decimal-places="2" number:min-integer-digits="1" number:grouping="true"/></number:currency-style>)"
      R"(<number:currency-style style:name="N1"><number:text>-</number:text><number:currency-symbol>$</number:currency-symbol>)"
      R"(<number:number number:decimal-places="2" number:min-integer-digits="1" number:grouping="true"/>)"
      R"(<style:map style:condition="value()&gt;=0" style:apply-style-name="N1P0"/></number:currency-style>)"
      R"(<number:percentage-style style:name="N2"><number:number number:decimal-places="1" number:min-integer-digits="1"/>)"
      R"(<number:text>%</number:text></number:percentage-style>)"
      R"(<number:number-style style:name="N3"><number:number number:decimal-places="0" number:min-integer-digits="9"/></number:number-style>)"
      R"(<number:time-style style:name="N4"><number:hours/><number:text>:</number:text><number:minutes number:style="long"/></number:time-style>)"
      R"(<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>)"
      R"(<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>)"
      R"(<style:style style:name="ce4" style:family="table-cell" style:data-style-name="N4"/>)"
      R"(<style:style style:name="ce5" style:family="table-cell" style:parent-style-name="Routing"/>)";
  // A named style in styles.xml that a cell style inherits.
  const QByteArray named =
      R"(<number:number-style style:name="N3"><number:number number:decimal-places="0" number:min-integer-digits="9"/></number:number-style>)"
      R"(<style:style style:name="Routing" style:family="table-cell" style:data-style-name="N3"/>)";
  struct Value {
    const char *attributes, *shown;
  } values[] = {
      {R"(office:value-type="currency" office:currency="USD" office:value="1234.5" table:style-name="ce1")", "$1,234.50"},
      {R"(office:value-type="currency" office:value="-5" table:style-name="ce1")", "-$5.00"},
      {R"(office:value-type="percentage" office:value="0.125" table:style-name="ce2")", "12.5%"},
      {R"(office:value-type="float" office:value="11000015" table:style-name="ce5")", "011000015"},
      {R"(office:value-type="float" office:value="-5")", "-5"},
      {R"(office:value-type="time" office:time-value="PT13H05M00S" table:style-name="ce4")", "13:05"},
      {R"(office:value-type="boolean" office:boolean-value="true")", "TRUE"},
  };
  for (const bool withText : {true, false}) {
    SCOPED_TRACE(withText);
    QByteArray row = "<table:table-row>";
    for (const Value &v : values)
      row += QByteArray("<table:table-cell ") + v.attributes + ">" +
             (withText ? QByteArray("<text:p>") + v.shown + "</text:p>" : QByteArray()) + "</table:table-cell>";
    row += "</table:table-row>";
    const QString path = Write(styles, row, named);
    const auto rows = Read(path, 5, 7);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{"$1,234.50", "-$5.00", "12.5%", "011000015", "-5", "13:05", "TRUE"}));
    sheet::ColumnReading amounts;
    amounts.numbers = {0, 1, 2};
    // A percentage gives the figure it shows.
    EXPECT_EQ(Read(path, 5, 3, amounts)[0], (QStringList{"1234.5", "-5", "12.5"}));
  }
}

// Strings, dates and the shape of a sheet: repeated cells and rows, a
// column's default style, spaces written as elements, several paragraphs,
// a note left out, a covered cell that keeps its place, and nothing past
// the rows asked for.
TEST_F(OdsReader, SheetShapeAndTextsReadAsShown) {
  const QByteArray styles =
      R"(<number:date-style style:name="N5"><number:month number:style="long"/><number:text>/</number:text>)"
      R"(<number:day number:style="long"/><number:text>/</number:text><number:year number:style="long"/></number:date-style>)"
      R"(<style:style style:name="ce6" style:family="table-cell" style:data-style-name="N5"/>)";
  const QByteArray table =
      R"(<table:table-column table:number-columns-repeated="2"/><table:table-column table:default-cell-style-name="ce6"/>)"
      R"(<table:table-row><table:table-cell office:value-type="string"><text:p>A<text:s text:c="2"/>B</text:p>)"
      R"(<office:annotation><text:p>a note</text:p></office:annotation></table:table-cell>)"
      R"(<table:table-cell office:value-type="string"><text:p>one</text:p><text:p><text:span>two</text:span></text:p></table:table-cell>)"
      R"(<table:table-cell office:value-type="date" office:date-value="2016-04-01"/></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p></table:table-cell>)"
      R"(<table:covered-table-cell/></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
      R"(<table:table-row><table:table-cell office:value-type="string" office:string-value="&lt;kept&gt;"><text:p>shown</text:p></table:table-cell></table:table-row>)";
  const QString path = Write(styles, table);
  EXPECT_EQ(Read(path, 3, 3), (QList<QStringList>{{"A  B", "one\ntwo", "04/01/2016"}, {"x", "x", ""}, {"x", "x", ""}}));
  // The row far below is read when asked for, with the empty rows before it.
  const auto all = Read(path, 2000000, 1);
  ASSERT_EQ(all.size(), 1048004);
  EXPECT_EQ(all.back(), QStringList{"<kept>"});
  EXPECT_EQ(all[1047000], QStringList{""});
}

// The day a book counts its dates from is read however its writer spells
// it (one writer leaves out the leading zeros, another adds a time): an
// amount under a date format keeps its number and a date its day, in both
// date systems.
TEST_F(OdsReader, NullDateInEverySpellingKeepsAmountsAndDates) {
  const QByteArray styles =
      R"(<number:date-style style:name="N5"><number:month number:style="long"/><number:text>/</number:text>)"
      R"(<number:day number:style="long"/><number:text>/</number:text><number:year number:style="long"/></number:date-style>)"
      R"(<style:style style:name="ce6" style:family="table-cell" style:data-style-name="N5"/>)";
  const struct {
    const char *spelling, *hundred;  // the null date, and the day 100 days on
  } cases[] = {
      {"1904-01-01", "1904-04-10"},          {"1904-1-1", "1904-04-10"},
      {"1904-01-01T00:00:00", "1904-04-10"}, {"1904-1-1T00:00:00", "1904-04-10"},
      {"1899-12-30", "1900-04-09"},          {"1899-12-30T00:00:00", "1900-04-09"},
  };
  sheet::ColumnReading reading;
  reading.numbers = {0};
  reading.dates = {1};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.spelling);
    const QByteArray settings = QByteArray(R"(<table:calculation-settings><table:null-date table:date-value=")") +
                                c.spelling + R"("/></table:calculation-settings>)";
    const QByteArray table = QByteArray(R"(<table:table-row><table:table-cell table:style-name="ce6" )") +
                             R"(office:value-type="date" office:date-value=")" + c.hundred + R"("/>)" +
                             R"(<table:table-cell table:style-name="ce6" office:value-type="date" )" +
                             R"(office:date-value="2014-06-15"/></table:table-row>)";
    EXPECT_EQ(Read(Write(styles, table, {}, settings), 2, 2, reading), (QList<QStringList>{{"100", "06/15/2014"}}));
  }
}

}  // namespace

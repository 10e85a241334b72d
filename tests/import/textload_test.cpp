// Delimited text into a staging table, laid out as the import's template:
// fields by position or by the first line's names, quoted fields with their
// delimiter kept whole; a file whose columns the template lacks is refused
// naming the column.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "helperscript.h"
#include "import/importtypes.h"
#include "import/recipients.h"
#include "import/runimport.h"
#include "import/templates.h"
#include "import/textload.h"
#include "importfixture.h"
#include "platform/sheet/sheetreader.h"
#include "sheetrows.h"

namespace {

class TextLoad : public ImportFixture {
 protected:
  static const imports::ModuleDef &W2() { return *imports::FindImportType(QStringLiteral("W2"))->module(); }
  static QStringList W2Columns() { return imports::TemplateColumns(W2()); }
  imports::TextLoad Load(const QByteArray &text, bool names, QChar delimiter = u',') {
    DBBatch batch;
    const imports::TextLoad load = imports::LoadDelimitedText(batch, TextFile(QStringLiteral("w2.csv"), text),
                                                              QStringLiteral("y14W2"), W2Columns(), delimiter,
                                                              QStringLiteral("\""), W2().TextBreaks(), names, {});
    EXPECT_EQ(batch.Commit(), load.ok);
    return load;
  }
  // Every column of every row of a table, quoted, in the table's order.
  static QStringList AllColumns(const char *table) {
    QStringList quoted;
    for (const QString &c : Column(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {QLatin1String(table)}))
      quoted << QStringLiteral("'%1=' || quote(\"%1\")").arg(c);
    return Column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral(" || '|' || ")), QLatin1String(table)));
  }
};

TEST_F(TextLoad, FieldsFillTheTemplatesColumnsByPositionOrByName) {
  // The W-2's staging table holds box 9, which its template lacks: box 10
  // is the template's next column after box 8.
  const int box10 = int(W2Columns().indexOf(QStringLiteral("BOX10")));
  ASSERT_GT(box10, 0);
  QByteArray byPlace = "\"Smith, Jr.\", A ,O'Neil" + QByteArray(",").repeated(box10 - 2) + "500.00\n\n";
  imports::TextLoad load = Load(byPlace, false);
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(load.rows, 2);
  // By name, in any order and letter case: the template's first and
  // last columns and its box 10 in one another's places.
  QStringList names = W2Columns(), values(names.size());
  values[0] = QStringLiteral("Ann");
  values[2] = QStringLiteral("Lee");
  values[box10] = QStringLiteral("500.00");
  names.swapItemsAt(0, box10);
  values.swapItemsAt(0, box10);
  names[2] = names[2].toLower();
  load = Load((names.join(u',') + u'\n' + values.join(u',') + u'\n').toUtf8(), true);
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT FIRSTNAME || '|' || COALESCE(MIDNAME, '') || '|' || LASTNAME || '|' || COALESCE(BOX9, '') "
                                  "|| '|' || BOX10 FROM y14W2 ORDER BY rowid")),
            (QStringList{"Smith, Jr.|A|O'Neil||500.00", "", "Ann||Lee||500.00"}));
  Exec(QStringLiteral("DELETE FROM y14W2"));
  // Headings of the file's own, none a template column's name, head the
  // template's order.
  load = Load("First,M,Last\nAnn,B,Lee\n", true);
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT FIRSTNAME || MIDNAME || LASTNAME FROM y14W2")), QStringList{"AnnBLee"});
  Exec(QStringLiteral("DELETE FROM y14W2"));
  // Trailing empty fields are no columns.
  ASSERT_TRUE(Load("Ann,,Lee" + QByteArray(",").repeated(70) + "\n", false).ok);
}

TEST_F(TextLoad, ColumnsTheTemplateLacksRefuseTheFileNamingThem) {
  const int columns = int(W2Columns().size());
  // The template's names with one changed, one taken out or one named
  // twice.
  const auto named = [&](const std::function<void(QStringList &)> &change) {
    QStringList names = W2Columns();
    change(names);
    return (names.join(u',') + QStringLiteral("\nAnn,5,Lee\n")).toUtf8();
  };
  const struct {
    QByteArray text;
    const char *why;
  } cases[] = {
      {named([](QStringList &n) { n[1] = QStringLiteral("BOX9"); }),
       "it names \"BOX9\", which the template has no column of; it does not name MIDNAME"},
      {named([](QStringList &n) { n.removeAt(1); }), "it does not name MIDNAME"},
      {named([](QStringList &n) { n[1] = n[2].toLower(); }), "it names LASTNAME more than once; it does not name MIDNAME"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    const imports::TextLoad load = Load(c.text, true);
    EXPECT_FALSE(load.ok);
    EXPECT_TRUE(load.error.contains(QLatin1String(c.why))) << load.error.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM y14W2")), 0);
  }
  // A value under a name the first line leaves empty (its last, after a
  // closing delimiter) refuses its own line alone.
  const QByteArray trailing = (W2Columns().join(u',') + QStringLiteral(",\nAnn,,Lee") +
                               QString(u',').repeated(columns - 3) + QStringLiteral(",x\nJo,,Ray") +
                               QString(u',').repeated(columns - 2) + u'\n')
                                  .toUtf8();
  const imports::TextLoad under = Load(trailing, true);
  ASSERT_TRUE(under.ok) << under.error.toStdString();
  EXPECT_EQ(under.rows, 2);
  ASSERT_EQ(under.refused.size(), 1u);
  EXPECT_EQ(under.refused.begin()->second.toStdString(),
            QStringLiteral("Line 2 of the file holds a value in column %1, which its first line does not name")
                .arg(columns + 1)
                .toStdString());
  Exec(QStringLiteral("DELETE FROM y14W2"));
  // A value past the template's columns, in a file without a first line of
  // names, refuses its own line alone.
  const imports::TextLoad wide = Load("Ann,,Lee" + QByteArray(",").repeated(columns - 3) + ",extra\nJo,,Ray\n", false);
  ASSERT_TRUE(wide.ok) << wide.error.toStdString();
  EXPECT_EQ(wide.rows, 2);
  ASSERT_EQ(wide.refused.size(), 1u);
  EXPECT_EQ(wide.refused.begin()->second.toStdString(),
            QStringLiteral("Line 1 of the file has %1 fields where the template has %2 columns: column %1 holds a "
                           "value past them")
                .arg(columns + 1)
                .arg(columns)
                .toStdString());
}

// A W-2 and a W-2c text file laid out as the template, with and without
// its first line of names and every amount given, store the very returns
// the same rows of a workbook store.
TEST_F(TextLoad, ATextFileStoresWhatTheSameWorkbookStores) {
  const struct {
    const char *type, *table, *year;
    std::map<QString, QString> given;
  } cases[] = {
      {"W2", "W2", "",
       {{"FIRSTNAME", "Ann"}, {"LASTNAME", "Lee"}, {"SSN", "212-34-5678"}, {"ADDR_LN1", "9 Oak Ave"},
        {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"}, {"BOX3", "1000.00"}, {"BOX5", "1000.00"},
        {"BOX4", "62.00"}, {"BOX6", "14.50"}, {"BOX7", ""}, {"BOX12A_CODE", "D"}, {"BOX12B_CODE", "E"},
        {"BOX12C_CODE", "F"}, {"BOX12D_CODE", "G"}, {"STATE_1", "IL"}, {"STATE_ID1", "IL-77"}, {"LOCAL_NAME1", "Peoria"},
        {"STATE_2", "IA"}, {"STATE_ID2", "IA-1"}, {"LOCAL_NAME2", "Ames"}, {"BOX14_1", "Union 12.00"}}},
      {"W2C", "W2C", "2013",
       {{"CORR_SSN", "123-45-6788"}, {"FIRSTNAME", "Ann"}, {"LASTNAME", "Fixed"}, {"CITY", "Ames"},
        {"STATE", "IA"}, {"ZIP", "50010"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    const imports::ImportType *type = imports::FindImportType(QString::fromLatin1(c.type));
    const QStringList columns = imports::TemplateColumns(*type->module());
    // Every amount box of the template gets an amount of its own.
    const formtable::Entry *form = formtable::Find(type->module()->code);
    ASSERT_NE(form, nullptr);
    QStringList row(columns.size());
    int n = 0;
    for (const formtable::Box &b : form->boxes)
      if (b.kind == formtable::Kind::Amount && columns.contains(b.importTitle) &&
          !QStringList{"BOX3", "BOX4", "BOX5", "BOX6", "BOX7"}.contains(b.importTitle))
        row[columns.indexOf(b.importTitle)] = QStringLiteral("%1.25").arg(100 + ++n);
    for (const auto &[name, value] : c.given)
      if (columns.contains(name)) row[columns.indexOf(name)] = value;
    ASSERT_GT(n, 5) << columns.join(u',').toStdString();
    const imports::ImportRequest request{type, Payer(), false, QString::fromLatin1(c.year)};
    const QList<QStringList> rows{row};
    imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, 1);
    const QStringList fromWorkbook = AllColumns(c.table);
    for (const bool names : {false, true}) {
      SCOPED_TRACE(names ? "with names" : "by place");
      const QByteArray text = (names ? columns.join(QStringLiteral("\t")).toLatin1() + "\n" : QByteArray()) + row.join(QStringLiteral("\t")).toLatin1() + "\n";
      out = imports::ImportReturnText(request, TextFile(QStringLiteral("rows.txt"), text), {u'\t', {}, names}, {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(out.counts.errors, 0);
      EXPECT_EQ(AllColumns(c.table), fromWorkbook);
    }
  }
}

// A quoted field may hold a line break: it is one value of its record, and
// the record is refused as the same value in a workbook is, naming its
// lines; the record is never split in two.
TEST_F(TextLoad, AQuotedLineBreakStaysInItsFieldAndIsRefusedAsInAWorkbook) {
  const imports::TextLoad load = Load("\"Smith\",\"A\r\nB\",\"Lee, Jr.\"\nJo,C,Ray\n", false);
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(load.rows, 2);
  // The value over the break is refused, not kept.
  EXPECT_EQ(Column(QStringLiteral("SELECT FIRSTNAME || '|' || MIDNAME || '|' || LASTNAME FROM y14W2 ORDER BY rowid")),
            (QStringList{"Smith||Lee, Jr.", "Jo|C|Ray"}));
  ASSERT_EQ(load.refused.size(), 1u);
  EXPECT_TRUE(load.refused.begin()->second.startsWith(QLatin1String("Lines 1 to 2 of the file are one record")))
      << load.refused.begin()->second.toStdString();
  Exec(QStringLiteral("DELETE FROM y14W2"));
  // The value over the break is named by its own column, though blanks
  // and tabs around the break leave none of it in its value.
  const imports::TextLoad tabs = Load("Smith\t\"A\t\r\n\"\tLee\n", false, u'\t');
  ASSERT_TRUE(tabs.ok) << tabs.error.toStdString();
  ASSERT_EQ(tabs.refused.size(), 1u);
  EXPECT_EQ(tabs.refused.begin()->second.toStdString(),
            "Lines 1 to 2 of the file are one record: a quoted value in column 2 (MIDNAME) runs over their line breaks");
  EXPECT_EQ(Column(QStringLiteral("SELECT FIRSTNAME || '|' || ifnull(MIDNAME, '') || '|' || LASTNAME FROM y14W2")),
            QStringList{"Smith||Lee"});
  Exec(QStringLiteral("DELETE FROM y14W2"));

  const imports::ImportType *type = imports::FindImportType(QStringLiteral("W2"));
  const QStringList columns = imports::TemplateColumns(*type->module());
  const auto row = [&](const QString &first, const QString &ssn) {
    QStringList r(columns.size());
    for (const auto &[name, value] : std::map<QString, QString>{{"FIRSTNAME", first}, {"LASTNAME", "Lee"},
                                                                {"SSN", ssn}, {"ADDR_LN1", "9 Oak Ave"},
                                                                {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"},
                                                                {"BOX1", "100.00"}})
      if (columns.contains(name)) r[columns.indexOf(name)] = value;
    return r;
  };
  const QList<QStringList> rows{row(QStringLiteral("Ann\nMarie"), QStringLiteral("212-34-5678")),
                                row(QStringLiteral("Bo"), QStringLiteral("212-34-5679"))};
  const imports::ImportRequest request{type, Payer(), false, QString()};
  const auto notes = [] {
    return Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr ORDER BY SSN, rowid"));
  };
  imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  const QStringList fromWorkbook = notes();
  const int posted = out.counts.total;
  ASSERT_EQ(fromWorkbook, QStringList{"212-34-5678 Unprintable character in FIRSTNAME"});
  QByteArray text;
  for (const QStringList &r : rows) {
    QStringList quoted;
    for (const QString &f : r) quoted << u'"' + f + u'"';
    text += quoted.join(u',').toUtf8() + "\n";
  }
  out = imports::ImportReturnText(request, TextFile(QStringLiteral("rows.csv"), text), {u',', QStringLiteral("\""), false}, {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, posted);
  // The text file's note names the lines of the record, and the value
  // that runs over them.
  EXPECT_EQ(notes(), QStringList{QStringLiteral("212-34-5678 Lines 1 to 2 of the file are one record: a quoted value in "
                                                "column %1 (FIRSTNAME) runs over their line breaks")
                                     .arg(columns.indexOf("FIRSTNAME") + 1)});
}

// A qualifier opened and never closed is no line break in a field: the
// lines after it are records of their own, none taken into its field.
TEST_F(TextLoad, AQualifierNeverClosedTakesNoLineAfterIt) {
  QByteArray text = "Ann,\"B,Lee\nJo,C,Ray\n";
  for (int i = 0; i < 300; ++i) text += "Cy" + QByteArray::number(i) + ",D,Poe\n";
  const imports::TextLoad load = Load(text, false);
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(load.rows, 302);
  const QStringList names = Column(QStringLiteral(
      "SELECT FIRSTNAME || '|' || MIDNAME || '|' || ifnull(LASTNAME, '') FROM y14W2 ORDER BY rowid"));
  ASSERT_EQ(names.size(), 302);
  // The qualifier opened no field: the delimiter after it ends the value,
  // and the row is refused naming the quote.
  EXPECT_EQ(names[0], "Ann||Lee");
  ASSERT_EQ(load.refused.size(), 1u);
  EXPECT_EQ(load.refused.begin()->second,
            "Line 1 of the file opens a quote (\") in column 2 (MIDNAME) that no quote closes");
  EXPECT_EQ(names[1], "Jo|C|Ray");
  EXPECT_EQ(names.last(), "Cy299|D|Poe");
  // Nor does a qualifier inside a value far on close it.
  Exec(QStringLiteral("DELETE FROM y14W2"));
  const imports::TextLoad stray = Load("Ann,\"B,Lee\nJo,C,Ray\nCy,D,12\"X\nBo,E,Fay\n", false);
  ASSERT_TRUE(stray.ok);
  EXPECT_EQ(stray.rows, 4);
  // Closed a few lines on, the field holds the breaks, as before.
  Exec(QStringLiteral("DELETE FROM y14W2"));
  const imports::TextLoad closed = Load("Ann,\"B\nC\nD\",Lee\nJo,C,Ray\n", false);
  ASSERT_TRUE(closed.ok);
  EXPECT_EQ(closed.rows, 2);
}

TEST_F(TextLoad, MissingFileAndPreview) {
  DBBatch batch;
  EXPECT_FALSE(imports::LoadDelimitedText(batch, folder() + QStringLiteral("none.txt"), QStringLiteral("y14W2"), W2Columns(), u'\t',
                                          {}, W2().TextBreaks(), false, {})
                   .ok);
  const QString path = TextFile(QStringLiteral("p.txt"), "a\tb\tc\n1\t2\n");
  const imports::Preview p = imports::PreviewDelimitedText(path, u'\t', {}, W2().TextBreaks());
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.header, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(p.rows.size(), 2);
  EXPECT_FALSE(imports::PreviewDelimitedText(folder() + QStringLiteral("gone.txt"), u'\t', {}, W2().TextBreaks()).ok);
}

// The file is split in the file reader helper: one that crashes loads
// and previews nothing.
TEST_F(TextLoad, AFileTheHelperCannotReadIsRefused) {
  const QString path = TextFile(QStringLiteral("w2.txt"), "First\tM\tLast\nAnn\tB\tLee\n");
  const HelperScript crashing("kill -SEGV $$");
  DBBatch batch;
  const imports::TextLoad load =
      imports::LoadDelimitedText(batch, path, QStringLiteral("y14W2"), W2Columns(), u'\t', {}, W2().TextBreaks(), true, {});
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.rows, 0);
  EXPECT_TRUE(load.error.contains(QLatin1String("could not be read"))) << load.error.toStdString();
  const imports::Preview p = imports::PreviewDelimitedText(path, u'\t', {}, W2().TextBreaks());
  EXPECT_FALSE(p.ok);
  EXPECT_TRUE(p.rows.isEmpty());
}

// The share read is told a few times a second at most, however many lines
// the file holds, and its last word is the whole file.
TEST_F(TextLoad, ProgressIsToldByTimeNotByLine) {
  QByteArray text = "First\tM\tLast\n";
  for (int i = 0; i < 20000; ++i) text += "Ann\tB\tLee" + QByteArray::number(i) + '\n';
  const QString path = TextFile(QStringLiteral("long.txt"), text);
  DBBatch batch;
  QList<int> told;
  QElapsedTimer clock;
  clock.start();
  const imports::TextLoad load = imports::LoadDelimitedText(batch, path, QStringLiteral("y14W2"), W2Columns(), u'\t',
                                                            {}, W2().TextBreaks(), true, [&](int percent) { told << percent; });
  const qint64 ms = clock.elapsed();
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(load.rows, 20000);
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(told.last(), 100);
  EXPECT_LE(told.size(), ms / 250 + 3) << "told " << told.size() << " times in " << ms << " ms";
}

}  // namespace

// Every line of a text file is a record, stored or listed, and the lines
// of a listed one are named: a qualifier that opens a value and a stray
// one far on make no record of the lines between them, and a value quoted
// over a line break is one record listed naming its lines. The count said
// is the records the lines hold.
TEST_F(TextLoad, EveryLineIsARecordStoredOrListedByItsLines) {
  const imports::ImportType *type = imports::FindImportType(QStringLiteral("1099MISC"));
  const QStringList columns = imports::TemplateColumns(*type->module());
  const auto at = [&](const char *column) { return int(columns.indexOf(QLatin1String(column))); };
  const auto tinOf = [](int line) { return QStringLiteral("234-56-%1").arg(1000 + line); };
  // The listing of the row whose quote in the column opened no value.
  const auto stray = [&](int line, const char *column) {
    return tinOf(line) + QStringLiteral(" Line %1 of the file opens a quote (\") in column %2 (%3) that no quote closes")
                             .arg(line)
                             .arg(at(column) + 1)
                             .arg(QLatin1String(column));
  };
  const struct Case {
    const char *name;
    int lines;  // of the file, its first the column names
    // Lines (1 for the first) and the values that take a quote.
    int openLine;
    const char *openColumn, *opened;
    int closeLine;
    const char *closeColumn, *closed;
    QStringList listed;  // "TIN note" of every row listed
    // The open line's return (first name and street) as stored, where given.
    const char *stored = nullptr;
    // The open line's fields: one more than the first line's (a value past
    // its last column), or one fewer (its last, empty, left off).
    int more = 0;
  } cases[] = {
      {"no line between", 11, 2, "ADDR_LN2", "\"Bldg B", 3, "ADDR_LN2", "Apt 5\"", {stray(2, "ADDR_LN2")}},
      {"one line between", 11, 2, "ADDR_LN2", "\"Bldg B", 4, "ADDR_LN2", "Apt 5\"", {stray(2, "ADDR_LN2")}},
      {"three lines between", 11, 2, "ADDR_LN2", "\"Bldg B", 6, "ADDR_LN2", "Apt 5\"", {stray(2, "ADDR_LN2")}},
      {"1,500 lines between", 2001, 2, "ADDR_LN2", "\"Bldg B", 1503, "ADDR_LN2", "Apt 5\"", {stray(2, "ADDR_LN2")}},
      {"the closer in another column", 11, 2, "ADDR_LN2", "\"Bldg B", 4, "CITY", "Austin\"", {stray(2, "ADDR_LN2")}},
      {"a last name's apostrophe", 11, 2, "LASTNAME", "\"O", 3, "LASTNAME", "BRIEN\"", {stray(2, "LASTNAME")}},
      // Row 2's second street line quoted over a line break: the file's lines
      // 2 and 3, row 3 on line 4.
      {"a value quoted over a line break", 11, 2, "ADDR_LN2", "\"Bldg B\r\nApt 5\"", 0, "ADDR_LN2", "",
       {tinOf(2) + QStringLiteral(" Lines 2 to 3 of the file are one record: a quoted value in column %1 (ADDR_LN2) "
                                  "runs over their line breaks")
                       .arg(at("ADDR_LN2") + 1)}},
      // A quote inside a qualified value is a character of it, in the first
      // column as in a middle one: the value is read as a spreadsheet
      // program reads it.
      {"a quote inside a value", 11, 2, "ADDR_LN2", "\"Apt \"5\" Rear\"", 0, "", "", {}, "Ann|5 Elm St Apt \"5\" Rear"},
      {"a quote inside the first column's value", 11, 2, "FIRSTNAME", "\"Ann \"Jo\" B\"", 0, "", "", {},
       "Ann \"Jo\" B|5 Elm St"},
      // Two quotes that open nothing on one line: neither closes the other.
      {"two quotes opening nothing", 11, 2, "ADDR_LN2", "\"Bldg B", 2, "CITY", "\"Austin", {stray(2, "ADDR_LN2")}},
      // A quote closed in a later column takes the delimiter between into
      // one value: the line has a field fewer than its first line, and is
      // listed with its TIN in its place.
      {"a quoted delimiter and a field fewer", 11, 2, "FIRSTNAME", "\"Ann", 2, "MIDNAME", "B\"",
       {tinOf(2) + QStringLiteral(" Line 2 of the file has %1 fields where its first line has %2: the quoted value in "
                                  "column 1 (FIRSTNAME) holds the delimiter (,); MIDNAME longer than 1 characters")
                       .arg(columns.size() - 1)
                       .arg(columns.size())}},
      {"a value past the last column", 11, 2, "ADDR_LN2", "Apt 5", 0, "", "",
       {tinOf(2) + QStringLiteral(" Line 2 of the file has %1 fields where its first line has %2: column %1 holds a "
                                  "value past them")
                       .arg(columns.size() + 1)
                       .arg(columns.size())},
       nullptr, 1},
      // Which field a line leaves out is not known: no value of it is
      // known to stand in its column.
      {"a plain field fewer", 11, 2, "ADDR_LN2", "Apt 5", 0, "", "",
       {tinOf(2) + QStringLiteral(" Line 2 of the file has %1 fields where its first line has %2: which of them it "
                                  "leaves out is not known")
                       .arg(columns.size() - 1)
                       .arg(columns.size())},
       nullptr, -1},
  };
  const imports::ImportRequest request{type, Payer(), false, QString()};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case a file of its own over a payer holding no one: an earlier
    // case's second street line held would stay where this one's is blank.
    Exec(QStringLiteral("DELETE FROM PERSON"));
    QByteArray text = columns.join(u',').toUtf8() + "\r\n";
    for (int line = 2; line <= c.lines; ++line) {
      QStringList row(columns.size());
      for (const auto &[column, value] :
           std::map<const char *, QString>{{"FIRSTNAME", "Ann"}, {"LASTNAME", "Doe"}, {"TIN", tinOf(line)},
                                           {"ADDR_LN1", "5 Elm St"}, {"CITY", "Austin"}, {"STATE", "TX"},
                                           {"ZIP", "78701"}, {"BOX1", "5.00"}})
        row[at(column)] = value;
      if (line == c.openLine) row[at(c.openColumn)] = QLatin1String(c.opened);
      if (line == c.closeLine) row[at(c.closeColumn)] = QLatin1String(c.closed);
      if (line == c.openLine && c.more > 0) row << QStringLiteral("past");
      if (line == c.openLine && c.more < 0) row.removeLast();
      text += row.join(u',').toUtf8() + "\r\n";
    }
    // The text road, and the same file opened as a workbook.
    const QString path = TextFile(QStringLiteral("misc.csv"), text);
    const imports::RowSource sheetRows = [&](const imports::RowTake &take) {
      QList<sheet::RefusedCell> refused;
      return sheet::ReadSheet(
                 path, type->sheet, c.lines + 1, int(columns.size()),
                 [&](int index, const QStringList &cells) {
                   if (index > 0) take(cells, refused);
                   refused.clear();
                 },
                 type->module()->SheetReading(), [&](const sheet::RefusedCell &cell) { refused << cell; })
          .ok();
    };
    for (const bool asText : {true, false}) {
      SCOPED_TRACE(asText ? "text" : "workbook");
      const imports::ImportOutcome out =
          asText ? imports::ImportReturnText(request, path, {u',', QStringLiteral("\""), true}, {})
                 : imports::ImportReturnRows(request, sheetRows, {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(out.counts.original, c.lines - 1);
      EXPECT_EQ(out.counts.errors, c.listed.size());
      EXPECT_EQ(out.counts.total, c.lines - 1 - c.listed.size());
      EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr ORDER BY SSN")).join(u'\n').toStdString(),
                c.listed.join(u'\n').toStdString());
      QStringList every = Column(QStringLiteral("SELECT R_SSN FROM [1099MISC] UNION ALL SELECT SSN FROM TempPayeeErr"));
      every.sort();
      QStringList lines;
      for (int line = 2; line <= c.lines; ++line) lines << tinOf(line);
      EXPECT_EQ(every, lines);
      if (c.stored) {
        EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME || '|' || %1 FROM [1099MISC] WHERE R_SSN = ?")
                             .arg(formtable::Find(type->module()->code)->street()),
                         {tinOf(c.openLine)})
                      .join(u'\n')
                      .toStdString(),
                  c.stored);
      }
    }
  }
}

// An amount's commas separate its thousands only in their places: on the
// workbook road and the text road alike, "12,345" is stored 12345.00 and
// "12,50" refused in the amount box's own words naming its column, never
// stored as 1250.00.
TEST_F(TextLoad, AnAmountsCommasReadAlikeOnBothRoads) {
  const imports::ImportType *type = imports::FindImportType(QStringLiteral("W2"));
  const QStringList columns = imports::TemplateColumns(*type->module());
  const struct {
    const char *amount, *stored;  // null: refused
  } cases[] = {{"1,234.56", "1234.56"}, {"12,345", "12345.00"}, {"1,234,567.00", "1234567.00"},
               {"12,50", nullptr},      {"1,23.00", nullptr},   {"1000,", nullptr},
               {",100", nullptr},       {"1.234,56", nullptr}};
  QList<QStringList> rows;
  QStringList stored, listed;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const QString ssn = QStringLiteral("212-34-%1").arg(5610 + i);
    QStringList r(columns.size());
    for (const auto &[name, value] :
         std::map<QString, QString>{{"FIRSTNAME", "Ann"}, {"LASTNAME", "Lee"}, {"SSN", ssn}, {"ADDR_LN1", "9 Oak Ave"},
                                    {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"},
                                    {"BOX1", QString::fromLatin1(cases[i].amount)}})
      r[columns.indexOf(name)] = value;
    rows << r;
    if (cases[i].stored) stored << ssn + u' ' + QLatin1String(cases[i].stored);
    else listed << ssn;
  }
  const imports::ImportRequest request{type, Payer(), false, QString()};
  QByteArray text = columns.join(u'\t').toUtf8() + "\n";
  for (const QStringList &r : rows) text += r.join(u'\t').toUtf8() + "\n";
  const QString path = TextFile(QStringLiteral("amounts.txt"), text);
  QStringList notesBefore;
  for (const bool asText : {false, true}) {
    SCOPED_TRACE(asText ? "text" : "workbook");
    const imports::ImportOutcome out = asText
                                           ? imports::ImportReturnText(request, path, {u'\t', {}, true}, {})
                                           : imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || WAGES FROM W2 ORDER BY EE_SSN")).join(u'\n').toStdString(),
              stored.join(u'\n').toStdString());
    const QStringList notes = Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr ORDER BY SSN"));
    ASSERT_EQ(notes.size(), listed.size());
    for (int i = 0; i < notes.size(); ++i) {
      EXPECT_TRUE(notes[i].startsWith(listed[i] + u' ')) << notes[i].toStdString();
      EXPECT_TRUE(notes[i].contains(QLatin1String("(column BOX1)"))) << notes[i].toStdString();
    }
    if (asText) {
      EXPECT_EQ(notes, notesBefore);
    }
    notesBefore = notes;
    Exec(QStringLiteral("DELETE FROM W2"));
  }
}
namespace {

// Bytes a text's encoding does not give (a Windows-1252 letter saved under
// a UTF-8 mark, half a UTF-16 surrogate pair) stand for no character: the
// row is refused naming its column, on the text road and on a text opened
// as a workbook, for a return and for the recipients list, never stored
// with a replacement character.
TEST_F(TextLoad, BytesTheEncodingDoesNotGiveRefuseTheirRow) {
  const imports::ImportType *w2 = imports::FindImportType(QStringLiteral("W2"));
  const QStringList columns = imports::TemplateColumns(*w2->module());
  const auto utf16 = [](const QString &text) {
    QByteArray out("\xFF\xFE");
    for (const QChar c : text) {
      out += char(c.unicode() & 0xFF);
      out += char(c.unicode() >> 8);
    }
    return out;
  };
  // The W-2 file's record, its last name given as `last`.
  const auto record = [&](const QString &first, const QString &last) {
    QStringList r(columns.size());
    for (const auto &[name, value] : std::map<QString, QString>{{"FIRSTNAME", first}, {"LASTNAME", last},
                                                                {"SSN", "212-34-5678"}, {"ADDR_LN1", "5 Elm St"},
                                                                {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"},
                                                                {"BOX1", "100"}})
      r[columns.indexOf(name)] = value;
    return r.join(u',');
  };
  const QString head = columns.join(u',') + QStringLiteral("\r\n");
  // A UTF-8 line's stray byte is named where it stands, with what
  // Windows-1252 reads it as; UTF-16's half pair is an unreadable character.
  const QString stray = record(QStringLiteral("Zo"), QStringLiteral("Mu@oz"));
  const QString named = QStringLiteral("Line 2 of the file holds bytes in column %1 (LASTNAME) that are no UTF-8 text, "
                                       "as the file is read: F1 at byte %2 of the line (in Windows-1252, \"\u00f1\")")
                            .arg(columns.indexOf(QStringLiteral("LASTNAME")) + 1)
                            .arg(stray.indexOf(u'@') + 1);
  const QString unreadable =
      QStringLiteral("Unreadable character in LASTNAME: the file holds bytes there that its text encoding does not give");
  const struct {
    const char *name;
    QByteArray bytes;
    QString note;
  } files[] = {
      {"a Windows-1252 byte under a UTF-8 mark", "\xEF\xBB\xBF" + (head + stray).toUtf8().replace('@', '\xF1') + "\r\n",
       named},
      {"half a surrogate pair under a UTF-16 mark",
       utf16(head + record(QStringLiteral("Zo"), QStringLiteral("Mu") + QChar(0xD83D) + QStringLiteral("oz")) +
             QStringLiteral("\r\n")),
       unreadable},
  };
  const imports::ImportRequest request{w2, Payer(), false, QString()};
  for (const auto &f : files) {
    const QString path = TextFile(QStringLiteral("w2.csv"), f.bytes);
    for (const bool asText : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (asText ? ", the text road" : ", opened as a workbook"));
      const imports::RowSource sheet = [&](const imports::RowTake &take) {
        QList<sheet::RefusedCell> refused;
        return sheet::ReadSheet(
                   path, w2->sheet, 5, int(columns.size()),
                   [&](int index, const QStringList &cells) {
                     if (index > 0) take(cells, refused);
                     refused.clear();
                   },
                   w2->module()->SheetReading(), [&](const sheet::RefusedCell &cell) { refused << cell; })
            .ok();
      };
      const imports::ImportOutcome out = asText
                                             ? imports::ImportReturnText(request, path, {u',', QStringLiteral("\""), true}, {})
                                             : imports::ImportReturnRows(request, sheet, {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(out.counts.errors, 1);
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 0);
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);
      EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).join(u';'), f.note);
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
  }
  // The recipients list reads its file by the same rule.
  QStringList list(16);
  list[0] = QStringLiteral("212-34-5678");
  list[1] = QStringLiteral("Zo");
  list[3] = QStringLiteral("Mu@oz");
  list[6] = QStringLiteral("5 Elm St");
  list[8] = QStringLiteral("Peoria");
  list[9] = QStringLiteral("IL");
  list[10] = QStringLiteral("61602");
  const QString path =
      TextFile(QStringLiteral("list.csv"), "\xEF\xBB\xBF" + (imports::RecipientTemplateTitles().join(u',') +
                                                             QStringLiteral("\r\n") + list.join(u',') + QStringLiteral("\r\n"))
                                                                .toUtf8()
                                                                .replace('@', '\xF1'));
  const imports::RowSource rows = [&](const imports::RowTake &take) {
    QList<sheet::RefusedCell> refused;
    return sheet::ReadSheet(
               path, QStringLiteral("RecipientList"), 5, 16,
               [&](int index, const QStringList &cells) {
                 if (index > 0) take(cells, refused);
                 refused.clear();
               },
               imports::RecipientSheetReading(), [&](const sheet::RefusedCell &cell) { refused << cell; })
        .ok();
  };
  const imports::ImportOutcome out = imports::ImportRecipientRows(Payer(), true, rows, {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);
  EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).join(u';'),
            QStringLiteral("Line 2 of the file holds bytes in column 4 (LASTNAME) that are no UTF-8 text, as the file "
                           "is read: F1 at byte %1 of the line (in Windows-1252, \"\u00f1\")")
                .arg(list.join(u',').indexOf(u'@') + 1));
}

}  // namespace

// A file's first row decides where each of a template's columns is read
// from, on every kind of file, and a text's encoding is found from the file
// as a spreadsheet program finds it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/sheet/delimited.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/textapart.h"
#include "platform/sheet/titlerow.h"
#include "twinbooks.h"

namespace {

// A template of four columns; the second goes by two names.
const QList<QStringList> kNames{{"TIN"}, {"First Name", "FIRSTNAME"}, {"BOX1"}, {"BOX7"}};

// A record below the title row names columns only as the template spells
// them, each blank-trimmed cell once; an empty name names nothing.
TEST(FirstRow, ARecordNamesColumnsAsTheTemplateSpellsThem) {
  QList<QStringList> names = kNames;
  names << QStringList{QString()};
  const sheet::SpelledNames spelled(names);
  const struct {
    const char *name;
    QStringList cells;
    int named;
  } cases[] = {
      {"a record", {"123456789", "Ann", "100.00", ""}, 0},
      {"the names again", {"TIN", "First Name", "BOX1", "BOX7"}, 4},
      {"the other name, in blanks", {" FIRSTNAME ", "BOX1\t"}, 2},
      {"other letters are values", {"tin", "first name", "Box1", "BOX7"}, 1},
      {"empty cells and one name twice", {"", " ", "BOX7", "BOX7"}, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(spelled.Named(c.cells), c.named);
    EXPECT_EQ(sheet::NamedColumns(c.cells, names, Qt::CaseSensitive), c.named);
  }
}

TEST(FirstRow, NamesPlaceTheColumnsOrRefuseTheFileNamingThem) {
  const struct {
    const char *name;
    QStringList first;
    std::vector<int> from;  // empty: the template's order
    const char *refusal;    // a part of it; empty: none
  } cases[] = {
      {"the template's order", {"TIN", "First Name", "BOX1", "BOX7"}, {0, 1, 2, 3}, ""},
      {"two swapped", {"TIN", "First Name", "BOX7", "BOX1"}, {0, 1, 3, 2}, ""},
      {"small letters, blanks, the other name", {" box7 ", "tin", "firstname", "Box1"}, {1, 2, 3, 0}, ""},
      {"an empty name between", {"TIN", "", "First Name", "BOX1", "BOX7"}, {0, 2, 3, 4}, ""},
      {"no name of the template", {"Payee", "Name", "Rents", "Fees"}, {}, ""},
      {"the last ones untitled, read in their places", {"TIN", "First Name"}, {0, 1, 2, 3}, ""},
      {"one untitled in its place", {"TIN", " ", "BOX1", "BOX7"}, {0, 1, 2, 3}, ""},
      {"one missing, its place taken", {"TIN", "BOX1", "BOX7"}, {}, "it does not name First Name"},
      {"one unknown", {"TIN", "First Name", "BOX1", "BOX7", "BOX9"}, {}, "it names \"BOX9\", which the template has no column of"},
      {"one twice", {"TIN", "First Name", "BOX1", "box1", "BOX7"}, {}, "it names BOX1 more than once"},
      {"each fault at once", {"TIN", "FIRSTNAME", "first name", "Rent"}, {},
       "it names \"Rent\", which the template has no column of; it names First Name more than once; it does not "
       "name BOX1 and BOX7"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const sheet::TitleRow t = sheet::JudgeTitleRow(c.first, kNames);
    EXPECT_EQ(t.refusal.contains(QLatin1String(c.refusal)), true) << t.refusal.toStdString();
    EXPECT_EQ(t.ok(), !*c.refusal) << t.refusal.toStdString();
    if (t.ok()) {
      EXPECT_EQ(t.order.from, c.from);
    }
  }
  // A wide template's row that titles ten columns in another order misses
  // the 26 it leaves unnamed, past its last title too: each is counted, the
  // first ten named.
  QList<QStringList> wide;
  for (int c = 0; c < 36; ++c) wide << QStringList{QStringLiteral("C%1").arg(c)};
  const sheet::TitleRow t =
      sheet::JudgeTitleRow({"C30", "C31", "C32", "C33", "C34", "C35", "C0", "C1", "C2", "C3"}, wide);
  EXPECT_TRUE(t.refusal.contains(
      QLatin1String("it does not name C4, C5, C6, C7, C8, C9, C10, C11, C12 and C13 (and 16 more)")))
      << t.refusal.toStdString();
}

class FirstRowFiles : public ::testing::Test {
 protected:
  // Each kind of file holding the rows; the text ones as comma-separated
  // text.
  QStringList Write(const QList<QStringList> &rows) {
    const QString base = dir_.filePath(QStringLiteral("book%1").arg(++n_));
    twinbooks::Rows cells;
    QByteArray text;
    for (const QStringList &row : rows) {
      QList<twinbooks::Cell> r;
      for (const QString &cell : row) r << twinbooks::Text(cell);
      cells << r;
      text += row.join(u',').toUtf8() + "\r\n";
    }
    EXPECT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"), cells));
    QFile csv(base + QStringLiteral(".csv"));
    EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(text);
    return {base + ".xlsx", base + ".ods", base + ".xls", base + ".csv"};
  }
  // The rows read by the template, each refused cell's words after its row.
  sheet::ReadResult Read(const QString &path, QStringList &out) {
    sheet::ColumnReading reading;
    reading.names = kNames;
    QStringList refused;
    out.clear();
    return sheet::ReadSheet(
        path, QStringLiteral("Sheet1"), 10, 4,
        [&](int index, const QStringList &cells) {
          if (index > 0) out << cells.join(u'|') + (refused.isEmpty() ? QString() : u' ' + refused.join(u';'));
          refused.clear();
        },
        reading, [&](const sheet::RefusedCell &cell) { refused << cell.Words(); });
  }
  QTemporaryDir dir_;
  int n_ = 0;
};

// Every kind reads by the names of its first row: the amounts go to the
// columns their names give, a value under an unnamed column refuses its
// row alone, and a first row that misses a column refuses the file before
// any row is handed on.
TEST_F(FirstRowFiles, EveryKindReadsByItsFirstRow) {
  const QStringList swapped = Write({{"BOX7", "TIN", "", "First Name", "BOX1"},
                                     {"1500.00", "212-34-5678", "", "Ann", "300.00"},
                                     {"20.00", "212-34-5679", "stray", "Bo", "10.00"}});
  const QStringList missing = Write({{"TIN", "First Name", "BOX7"}, {"212-34-5678", "Ann", "300.00"}});
  const QStringList beyond = Write({{"TIN", "First Name", "BOX1", "BOX7"},
                                    {"212-34-5678", "Ann", "300.00", "1500.00"},
                                    {"212-34-5679", "Bo", "10.00", "20.00", "stray"}});
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(swapped[kind].toStdString());
    QStringList rows;
    sheet::ReadResult r = Read(swapped[kind], rows);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QString stray = kind == 3 ? QStringLiteral("Line 3 of the file holds a value in column 3, which its first "
                                                     "line does not name")
                                    : QStringLiteral("Cell C3 holds a value in a column its first row does not name");
    EXPECT_EQ(rows, (QStringList{"212-34-5678|Ann|300.00|1500.00", "212-34-5679|Bo|10.00|20.00 " + stray}));
    // A value right of the last title refuses its row naming its cell, on
    // the workbooks as on the text (there by its count of fields).
    r = Read(beyond[kind], rows);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QString past = kind == 3 ? QStringLiteral("Line 3 of the file has 5 fields where its first line has 4: column 5 "
                                                    "holds a value past them")
                                   : QStringLiteral("Cell E3 holds a value in a column its first row does not name");
    EXPECT_EQ(rows, (QStringList{"212-34-5678|Ann|300.00|1500.00", "212-34-5679|Bo|10.00|20.00 " + past}));
    r = Read(missing[kind], rows);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QLatin1String("it does not name BOX1"))) << r.error.toStdString();
    EXPECT_TRUE(rows.isEmpty());
  }
}

// The title row stands where it stands: under a caption it is found and
// read by, the rows above it are no records, and a row naming the columns
// again below it is refused, never read as one. A workbook whose first row
// is a record, with no title row, has it read as a record.
TEST_F(FirstRowFiles, TheTitleRowIsFoundUnderACaption) {
  const QStringList captioned = Write({{"Payer 2014 returns", "printed 01/15/2015"},
                                       {"TIN", "First Name", "BOX7", "BOX1"},
                                       {"212-34-5678", "Ann", "700.00", "1500.00"},
                                       {"TIN", "BOX1", "BOX7", "First Name"},
                                       {"212-34-5679", "Bo", "7.00", "1.00"}});
  const QStringList headless = Write({{"212-34-5678", "Ann", "1500.00", "700.00"}, {"212-34-5679", "Bo", "1.00", "7.00"}});
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(captioned[kind].toStdString());
    sheet::ColumnReading reading;
    reading.names = kNames;
    sheet::ColumnReading::Titles titles;
    ASSERT_TRUE(sheet::ReadSheetTitles(captioned[kind], QStringLiteral("Sheet1"), 4, reading, titles).ok());
    EXPECT_EQ(titles.order.titleRow, 1);
    reading.titles = titles;
    QStringList rows, refused;
    const sheet::ReadResult r = sheet::ReadSheet(
        captioned[kind], QStringLiteral("Sheet1"), 10, 4,
        [&](int index, const QStringList &cells) {
          if (index > titles.order.titleRow)
            rows << cells.join(u'|') + (refused.isEmpty() ? QString() : u' ' + refused.join(u';'));
          refused.clear();
        },
        reading, [&](const sheet::RefusedCell &cell) { refused << cell.Words(); });
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QString again = kind == 3 ? QStringLiteral("Line 4 of the file names the template's columns, as its title "
                                                     "line does: it is no record")
                                    : QStringLiteral("Row 4 names the template's columns, as its title row does: it "
                                                     "is no record");
    EXPECT_EQ(rows, (QStringList{"212-34-5678|Ann|1500.00|700.00", "TIN|BOX1|First Name|BOX7 " + again,
                                 "212-34-5679|Bo|1.00|7.00"}));
    sheet::ColumnReading plain;
    plain.names = kNames;
    ASSERT_TRUE(sheet::ReadSheetTitles(headless[kind], QStringLiteral("Sheet1"), 4, plain, titles).ok());
    EXPECT_EQ(titles.order.titleRow, -1) << "the first row is a record";
    // Each record kept, a text's counted against the template's columns.
    plain.titles = titles;
    rows.clear();
    refused.clear();
    ASSERT_TRUE(sheet::ReadSheet(
                    headless[kind], QStringLiteral("Sheet1"), 10, 4,
                    [&](int, const QStringList &cells) { rows << cells.join(u'|'); }, plain,
                    [&](const sheet::RefusedCell &cell) { refused << cell.Words(); })
                    .ok());
    EXPECT_EQ(rows, (QStringList{"212-34-5678|Ann|1500.00|700.00", "212-34-5679|Bo|1.00|7.00"}));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(u';').toStdString();
  }
  // A first row of other names, or a caption alone, heads the columns.
  EXPECT_EQ(sheet::FindTitleRow({{"Payee", "Name", "Rents", "Fees"}, {"212-34-5678", "Ann", "1", "2"}}, kNames)
                .order.titleRow,
            0);
  EXPECT_EQ(sheet::FindTitleRow({{"Printed 01/15/2015"}, {"212-34-5678", "Ann", "1", "2"}}, kNames).order.titleRow, 0);
}

// One decision for a whole text and for its lines: a UTF-8 text with a
// line of another encoding is UTF-8, its other lines read as written and
// that line's stray bytes the replacement character, which refuses its row;
// without a UTF-8 sequence anywhere it is Windows-1252. An encoding chosen
// is read as chosen.
TEST_F(FirstRowFiles, OneDecisionOfTheEncodingAndEachChosenOneReadAsChosen) {
  const QString path = dir_.filePath(QStringLiteral("mixed.csv"));
  const auto lines = [&](const QByteArray &bytes, std::optional<sheet::TextEncoding> chosen = std::nullopt) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QStringList names;
    const sheet::ReadResult r = sheet::ReadDelimitedApart(
        path, u',', QStringLiteral("\""), {}, 0, 0, [&](const sheet::TextRecord &record) { names << record.fields.value(1); },
        {}, chosen);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return names;
  };
  const QByteArray mixed("TIN,First Name\r\n1,Jos\xC3\xA9\r\n2,Caf\xE9 \x80\r\n3,Zo\xC3\xAB\r\n");
  EXPECT_EQ(lines(mixed), (QStringList{"First Name", QString::fromUtf8("Jos\u00e9"), QString::fromUtf8("Caf\uFFFD \uFFFD"),
                                       QString::fromUtf8("Zo\u00eb")}));
  EXPECT_EQ(sheet::DecodeText(mixed).split(QStringLiteral("\r\n")).mid(1, 3),
            (QStringList{QString::fromUtf8("1,Jos\u00e9"), QString::fromUtf8("2,Caf\uFFFD \uFFFD"), QString::fromUtf8("3,Zo\u00eb")}));
  EXPECT_EQ(sheet::FoundEncoding(path), sheet::TextEncoding::Utf8);
  // The stray line's bytes are told with their record: where they stand,
  // in which field, and what Windows-1252 would make of them; a field
  // quoted over a line break keeps its line's place, a replacement
  // character spelt in UTF-8 is one too, and bytes no code page prints
  // are named alone.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("TIN,First Name,City\r\n1,Jos\xC3\xA9,Caf\xE9 \x80\r\n2,\"Zo\xC3\xAB\r\nN\xFA\xF1\",\xEF\xBF\xBD\x81\r\n");
  file.close();
  QStringList refusals;
  ASSERT_TRUE(sheet::ReadDelimitedApart(path, u',', QStringLiteral("\""), {40, 3}, 0, 0,
                                        [&](const sheet::TextRecord &record) {
                                          for (const sheet::RefusedCell &c :
                                               sheet::RecordRefusals(record, QStringLiteral("\""), u','))
                                            if (c.kind == sheet::RefusedCell::Undecodable) refusals << c.Words();
                                        })
                  .ok());
  EXPECT_EQ(refusals,
            (QStringList{"Line 2 of the file holds bytes in column 3 that are no UTF-8 text, as the file is read: E9 "
                         "at byte 12 and 80 at byte 14 of the line (in Windows-1252, \"\u00e9\" and \"\u20ac\")",
                         "Line 4 of the file holds bytes in column 2 that are no UTF-8 text, as the file is read: FA F1 "
                         "at bytes 2 to 3 of the line (in Windows-1252, \"\u00fa\u00f1\")",
                         "Line 4 of the file holds bytes in column 3 that are no UTF-8 text, as the file is read: EF BF "
                         "BD at bytes 6 to 8 and 81 at byte 9 of the line"}));
  const struct {
    const char *name;
    QByteArray bytes;
    std::optional<sheet::TextEncoding> chosen;
    const char *read;
  } cases[] = {
      {"no UTF-8 anywhere", "T\r\n1,Caf\xE9 \x80\r\n", std::nullopt, "Caf\u00e9 \u20ac"},
      {"Mac Roman", "T\r\n1,Jos\x8E N\x9C\x96" "ez \xDB\r\n", sheet::TextEncoding::MacRoman, "Jos\u00e9 N\u00fa\u00f1ez \u20ac"},
      {"ISO-8859-15", "T\r\n1,\xA4 \xBD \xE9\r\n", sheet::TextEncoding::Latin9, "\u20ac \u0153 \u00e9"},
      {"ISO-8859-1", "T\r\n1,\xA4 \xBD \x80\r\n", sheet::TextEncoding::Latin1, "\u00a4 \u00bd \u0080"},
      {"UTF-16 chosen without its mark", QByteArray("T\0\r\0\n\0" "1\0,\0\xE9\0\r\0\n\0", 16), sheet::TextEncoding::Utf16LE,
       "\u00e9"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lines(c.bytes, c.chosen).value(1), QString::fromUtf8(c.read));
  }
  EXPECT_EQ(sheet::EncodingNamed(sheet::EncodingName(sheet::TextEncoding::MacRoman)), sheet::TextEncoding::MacRoman);
}

// Bytes as a spreadsheet program reads them: a byte-order mark decides;
// without one valid UTF-8 is UTF-8 and anything else Windows-1252 (the
// euro sign, the curly apostrophe and the dash, not control characters).
TEST_F(FirstRowFiles, ATextsEncodingIsFoundFromTheFile) {
  const QString text = QStringLiteral("TIN,First Name,BOX1,BOX7\r\n212-34-5678,Zo\u00eb \u2019\u20ac\u2014,1,2\r\n");
  const auto utf16 = [&](bool little) {
    QByteArray out = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      out += little ? char(u & 0xFF) : char(u >> 8);
      out += little ? char(u >> 8) : char(u & 0xFF);
    }
    return out;
  };
  // The curly apostrophe, the euro sign and the dash as Windows-1252 has them.
  const QByteArray cp1252("TIN,First Name,BOX1,BOX7\r\n212-34-5678,Zo\xEB \x92\x80\x97,1,2\r\n");
  const struct {
    const char *name;
    QByteArray bytes;
  } files[] = {
      {"UTF-16 LE", utf16(true)},
      {"UTF-16 BE", utf16(false)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
      {"UTF-8", text.toUtf8()},
      {"Windows-1252", cp1252},
  };
  const QString path = dir_.filePath(QStringLiteral("text.csv"));
  for (const auto &f : files) {
    SCOPED_TRACE(f.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(f.bytes);
    file.close();
    // Line by line, as the text road and a text opened as a workbook read it.
    QStringList rows;
    const sheet::ReadResult r = sheet::ReadDelimitedApart(
        path, u',', QStringLiteral("\""), {}, 0, 0,
        [&](const sheet::TextRecord &record) { rows << record.fields.join(u'|'); });
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(rows, (QStringList{"TIN|First Name|BOX1|BOX7", QStringLiteral("212-34-5678|Zo\u00eb \u2019\u20ac\u2014|1|2")}));
    // The roll-over's whole-file reading decodes alike.
    EXPECT_EQ(sheet::DecodeText(f.bytes).section(u'\n', 1, 1).section(u',', 1, 1),
              QStringLiteral("Zo\u00eb \u2019\u20ac\u2014"));
  }
  // Saved without its mark, a UTF-16 text is NUL bytes between characters:
  // its lines cannot be known, so the file is refused whole on the line
  // road and on the roll-over's whole-file road, rather than read as lines
  // of control characters.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(utf16(true).mid(2));
  file.close();
  int handed = 0;
  const sheet::ReadResult lines = sheet::ReadDelimitedApart(path, u',', QStringLiteral("\""), {}, 0, 0,
                                                            [&](const sheet::TextRecord &) { ++handed; });
  const sheet::ReadResult whole =
      sheet::ReadQuotePairsApart(path, 30, {}, [&](qint64, qint64, const QStringList &) { ++handed; });
  for (const sheet::ReadResult &r : {lines, whole}) {
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QLatin1String("cannot be read as text: it holds NUL bytes and no byte-order mark")))
        << r.error.toStdString();
  }
  EXPECT_EQ(handed, 0);
  // Half of a surrogate pair is read as the replacement character on the
  // line road as on the whole-file road, which the import refuses.
  const QByteArray half("\xFF\xFE" "A\0" "\x3D\xD8" "B\0", 8);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(half);
  file.close();
  QStringList read;
  ASSERT_TRUE(sheet::ReadDelimitedApart(path, u',', QStringLiteral("\""), {}, 0, 0,
                                        [&](const sheet::TextRecord &record) { read << record.fields.join(u'|'); })
                  .ok());
  EXPECT_EQ(read, QStringList{QStringLiteral("A\uFFFDB")});
  EXPECT_EQ(sheet::DecodeText(half), QStringLiteral("A\uFFFDB"));
}

}  // namespace

// .xlsx packages read as they come: the packages are put together here,
// part by part, stored or deflated, so that what the reader meets (long
// parts, parts kept uncompressed, damage) is exactly what the test says.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

#include "platform/sheet/limits.h"
#include "platform/sheet/sheetreader.h"
#include "platform/ziparchive.h"
#include "testzip.h"

namespace {

using testzip::Package;
using testzip::Part;
using testzip::Zip;

// A workbook of two sheets, "Other" and "y14W2"; `sheet` is the second's
// part, kept stored when `deflate` is false.
std::vector<Part> Workbook(const QByteArray &sheet, bool deflate = true) {
  return {
      {QStringLiteral("_rels/.rels"),
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
       R"(</Relationships>)"},
      {QStringLiteral("xl/workbook.xml"),
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
       R"(<sheets><sheet name="Other" sheetId="1" r:id="rId1"/><sheet name="y14W2" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
      {QStringLiteral("xl/worksheets/sheet2.xml"), sheet, deflate},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
       R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
       R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>)"
       R"(</Relationships>)"},
      {QStringLiteral("xl/worksheets/sheet1.xml"),
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
       R"(<row r="1"><c r="A1"><v>99</v></c></row></sheetData></worksheet>)"},
      {QStringLiteral("xl/styles.xml"),
       R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
       R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="000-00-0000"/></numFmts>)"
       R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="4"/></cellXfs></styleSheet>)"},
      {QStringLiteral("xl/strings.xml"),
       R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">)"
       R"(<si><t>SSN</t></si>)"
       R"(<si><r><t xml:space="preserve">Star </t></r><r><rPr><b/></rPr><t>Parts</t></r>)"
       R"(<rPh sb="0" eb="1"><t>hint</t></rPh></si>)"
       R"(<si/><si><t>Tom &amp; Jerry</t></si>)"
       R"(<si><t>&lt;&#x41;&#66;<!-- a note --><![CDATA[&amp;]]>&#233;</t></si></sst>)"},
  };
}

class XlsxStream : public ::testing::Test {
 protected:
  QString Write(const QByteArray &bytes, const QString &name = QStringLiteral("book.xlsx")) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QList<QStringList> Read(const QString &path, int rows, int columns, sheet::ReadResult &r) {
    QList<QStringList> out;
    r = sheet::ReadSheet(path, QStringLiteral("y14W2"), rows, columns, [&](int index, const QStringList &cells) {
      EXPECT_EQ(index, out.size());
      out << cells;
    });
    return out;
  }
  QTemporaryDir dir_;
};

// Shared strings with rich runs and hints, cell, row and column formats,
// formula results, and elements under a namespace prefix, from a part kept
// either way.
TEST_F(XlsxStream, CellsShowAsTheSheetDoes) {
  const QByteArray sheet =
      R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
      R"(<x:cols><x:col min="2" max="3" style="2"/></x:cols><x:sheetData>)"
      R"(<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c>)"
      R"(<x:c r="C1" t="s"><x:v>3</x:v></x:c><x:c r="D1" t="s"><x:v>2</x:v></x:c><x:c r="E1" t="s"><x:v>4</x:v></x:c></x:row>)"
      R"(<x:row r="2"><x:c s="1"><x:v>123456789</x:v></x:c><x:c><x:v>1234.5</x:v></x:c>)"
      R"(<x:c t="str"><x:f>A1</x:f><x:v>x</x:v></x:c><x:c t="b"><x:v>1</x:v></x:c><x:c t="e"><x:v>#N/A</x:v></x:c></x:row>)"
      R"(<x:row r="4" s="1" customFormat="1"><x:c r="B4"><x:v>7</x:v></x:c><x:c r="E4" t="str"><x:v>no formula</x:v></x:c></x:row>)"
      R"(<x:row r="5"><x:c r="A5" t="inlineStr"><x:is><x:r><x:t>a</x:t></x:r><x:r><x:t xml:space="preserve"> b</x:t></x:r></x:is></x:c>)"
      R"(<x:c r="B5" t="b"><x:f>A1=A1</x:f><x:v>1</x:v></x:c><x:c r="C5" t="str"><x:f>E5&amp;""</x:f><x:v></x:v></x:c>)"
      "<x:c r=\"D5\" t=\"inlineStr\"><x:is><x:t>one\r\ntwo</x:t></x:is></x:c></x:row>"
      R"(<?some-tool ignored?></x:sheetData></x:worksheet>)";
  for (const bool deflate : {true, false}) {
    const QString path = Write(Zip(Workbook(sheet, deflate)).bytes);
    sheet::ReadResult r;
    const auto rows = Read(path, 10, 5, r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 5) << deflate;
    EXPECT_EQ(rows[0], (QStringList{"SSN", "Star Parts", "Tom & Jerry", "", u"<AB&amp;\u00e9"_qs}));
    // A reference's stored result is none the sheet shows: the cell it
    // names is.
    EXPECT_EQ(rows[1], (QStringList{"123-45-6789", "1,234.50", "SSN", "TRUE", "#N/A"}));
    EXPECT_EQ(rows[2], (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(rows[3], (QStringList{"", "000-00-0007", "", "", ""})) << "the row's format over the column's";
    // A formula's true result shows as such, an empty text as nothing.
    EXPECT_EQ(rows[4], (QStringList{"a b", "TRUE", "", "one\ntwo", ""}));
    // A workbook saved under the old name reads the same.
    EXPECT_EQ(Read(Write(Zip(Workbook(sheet, deflate)).bytes, QStringLiteral("old.xls")), 10, 5, r), rows);
  }
}

// Pseudo-random texts, so the part stays long once deflated.
QString Noise(int row, int col) {
  quint32 h = quint32(row) * 2654435761u ^ quint32(col) * 40503u;
  QString s;
  for (int i = 0; i < 12; ++i, h = h * 1103515245u + 12345u) s += QChar(u'a' + (h >> 16) % 26);
  return s + QString::number(row);
}

// A sheet far longer than the pieces it is inflated and parsed in: every
// row arrives whole, whichever piece boundaries fall inside it.
TEST_F(XlsxStream, LongSheetArrivesWhole) {
  constexpr int kRows = 8000;
  QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
  for (int r = 0; r < kRows; ++r) {
    sheet += QStringLiteral("<row r=\"%1\">").arg(r + 1).toUtf8();
    for (int c = 0; c < 3; ++c)
      sheet += QStringLiteral("<c t=\"inlineStr\"><is><t>%1</t></is></c>").arg(Noise(r, c)).toUtf8();
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  for (const bool deflate : {true, false}) {
    const Package zip = Zip(Workbook(sheet, deflate));
    const QString path = Write(zip.bytes);
    if (deflate) {
      ASSERT_GT(zip.bytes.size(), 4 * 64 * 1024) << "the packed part spans many pieces";
    }

    sheet::ZipArchive archive(path);
    const auto stream = archive.Open(QStringLiteral("xl/worksheets/sheet2.xml"), sheet::ZipArchive::Use::Streamed);
    QByteArray all;
    int pieces = 0;
    for (QByteArray piece = stream->Next(); !piece.isEmpty(); piece = stream->Next(), ++pieces) all += piece;
    EXPECT_GT(pieces, 10);
    EXPECT_EQ(all, sheet);

    sheet::ReadResult r;
    int seen = 0;
    r = sheet::ReadSheet(path, QStringLiteral("y14W2"), kRows + 5, 3, [&](int index, const QStringList &cells) {
      ASSERT_EQ(index, seen);
      ASSERT_EQ(cells, (QStringList{Noise(index, 0), Noise(index, 1), Noise(index, 2)})) << index;
      ++seen;
    });
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(seen, kRows) << deflate;
  }
}

// A damaged package is reported as one that cannot be opened, wherever the
// damage lies; the rows handed on before it was found are the caller's to
// drop.
TEST_F(XlsxStream, DamagedPackageCannotBeOpened) {
  QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
  for (int r = 1; r <= 2000; ++r) sheet += QStringLiteral("<row r=\"%1\"><c><v>%1</v></c></row>").arg(r).toUtf8();
  const QByteArray whole = sheet + "</sheetData></worksheet>";
  const QString sheetPart = QStringLiteral("xl/worksheets/sheet2.xml");
  struct Case {
    const char *what;
    QByteArray bytes;
  };
  std::vector<Case> cases;
  for (const bool deflate : {true, false}) {
    // Stored, a digit of a value changed: the sheet still parses, only the
    // part's checksum tells.
    Package zip = Zip(Workbook(whole, deflate));
    const qsizetype at = zip.dataAt[sheetPart] + (deflate ? 4000 : whole.indexOf("<v>1000<") + 3);
    zip.bytes[at] = deflate ? char(zip.bytes[at] ^ 0x5a) : '9';
    cases.push_back({deflate ? "a byte of the deflated sheet changed" : "a digit of the stored sheet changed", zip.bytes});
  }
  const QByteArray good = Zip(Workbook(whole)).bytes;
  cases.push_back({"the file cut short", good.left(good.size() / 2)});
  cases.push_back({"the file cut before its directory ends", good.left(good.size() - 10)});
  cases.push_back({"the sheet not well-formed", Zip(Workbook(sheet + "</worksheet>")).bytes});
  cases.push_back({"the sheet ends early", Zip(Workbook(sheet)).bytes});
  cases.push_back({"an entity XML does not know",
                   Zip(Workbook(R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>&nbsp;</t></is></c></row></sheetData></worksheet>)"))
                       .bytes});
  cases.push_back({"tags that do not match",
                   Zip(Workbook(R"(<worksheet><sheetData><row><c><v>1</v></row></c></sheetData></worksheet>)")).bytes});
  cases.push_back({"a cell outside its row",
                   Zip(Workbook(R"(<worksheet><sheetData><row r="1"><c r="A2"><v>1</v></c></row></sheetData></worksheet>)"))
                       .bytes});
  for (const Case &c : cases) {
    sheet::ReadResult r;
    Read(Write(c.bytes), 3000, 1, r);
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen) << c.what;
  }
  sheet::ReadResult r;
  EXPECT_EQ(Read(Write(good), 3000, 1, r).size(), 2000);
  EXPECT_TRUE(r.ok()) << r.error.toStdString();
}

// Sets the size a package's central directory declares for one part.
void DeclareSize(QByteArray &zip, const QByteArray &part, quint32 size) {
  const qsizetype name = zip.lastIndexOf(part);  // its entry in the directory
  ASSERT_GT(name, 46);
  qToLittleEndian(size, zip.data() + name - 46 + 24);
}

// A small file cannot take gigabytes: a cell longer than any the program
// keeps arrives cut to one character more, so its row is refused as too
// long, however the file holds it; a part declaring more than the readers
// take refuses the workbook before anything is inflated.
TEST_F(XlsxStream, NoReaderHoldsMoreThanACellIsKept) {
  constexpr qsizetype kLong = 3 * 1024 * 1024;  // longer than the pieces text is scanned in
  QByteArray longText;
  while (longText.size() < kLong) longText += "ab&amp;\r\n";
  QString cut;
  while (cut.size() <= sheet::kMaxCellLength) cut += QStringLiteral("ab&\n");
  cut.truncate(sheet::kMaxCellLength + 1);
  const QByteArray head = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">)";
  const QByteArray tail = R"(<c t="s"><v>0</v></c></row></sheetData></worksheet>)";
  std::vector<Part> inlineCell = Workbook(head + R"(<c t="inlineStr"><is><t>)" + longText + "</t></is></c>" + tail);
  std::vector<Part> sharedCell = Workbook(head + R"(<c t="s"><v>1</v></c>)" + tail);
  for (Part &p : sharedCell)
    if (p.name == QLatin1String("xl/strings.xml")) p.data = "<sst><si><t>SSN</t></si><si><t>" + longText + "</t></si></sst>";
  for (const auto &[what, parts] : {std::pair{"an inline string", inlineCell}, std::pair{"a shared string", sharedCell}}) {
    SCOPED_TRACE(what);
    sheet::ReadResult r;
    const auto rows = Read(Write(Zip(parts).bytes), 5, 2, r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{cut, "SSN"}));
  }

  // Parts that declare more than the readers take.
  QByteArray lyingXlsx = Zip(Workbook(head + tail)).bytes;
  DeclareSize(lyingXlsx, "xl/worksheets/sheet2.xml", 0xF0000000u);
  sheet::ReadResult r;
  EXPECT_TRUE(Read(Write(lyingXlsx), 5, 2, r).isEmpty());
  EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
  QFile ods(QStringLiteral(VANTREL_SHEET_FIXTURES "/recipients.ods"));
  ASSERT_TRUE(ods.open(QIODevice::ReadOnly));
  QByteArray lyingOds = ods.readAll();
  DeclareSize(lyingOds, "content.xml", 0xF0000000u);
  r = sheet::ReadSheet(Write(lyingOds, QStringLiteral("lying.ods")), QStringLiteral("RecipientList"), 3, 3,
                       [](int, const QStringList &) { ADD_FAILURE() << "a row of a refused workbook"; });
  EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
  EXPECT_TRUE(r.error.contains(QLatin1String("larger than"))) << r.error.toStdString();

  // Delimited text: a long field, and a line longer than is kept.
  const QByteArray text = QByteArray(600 * 1024, 'x') + ",second\r\n\"" + QByteArray(3 * 1024 * 1024, 'y') +
                          "\",lost\r\nshort,row\r\n";
  QList<QStringList> rows;
  r = sheet::ReadSheet(Write(text, QStringLiteral("long.csv")), {}, 5, 2,
                       [&](int, const QStringList &cells) { rows << cells; });
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (QStringList{QString(sheet::kMaxCellLength + 1, u'x'), "second"}));
  EXPECT_EQ(rows[1][0], QString(sheet::kMaxCellLength + 1, u'y'));
  EXPECT_EQ(rows[2], (QStringList{"short", "row"}));
}

// Rows are handed on in order as the file is read, so a sheet whose rows
// come out of order or repeat a number cannot be read without losing rows:
// it is refused with the rows named, under either file name.
TEST_F(XlsxStream, RowsOutOfOrderAreRefused) {
  const auto sheetOf = [](std::initializer_list<int> numbers) {
    QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (const int r : numbers)
      sheet += QStringLiteral("<row r=\"%1\"><c t=\"inlineStr\"><is><t>row %1</t></is></c></row>").arg(r).toUtf8();
    return sheet + "</sheetData></worksheet>";
  };
  const struct {
    const char *what;
    QByteArray sheet;
    const char *fault;  // "" the sheet reads
  } cases[] = {
      {"in order with a gap", sheetOf({1, 2, 4}), ""},
      {"a row before the one read", sheetOf({1, 3, 2}), "Row 2 of the sheet comes after row 3"},
      {"a row number repeated", sheetOf({1, 2, 2, 3}), "Row 2 of the sheet comes after row 2"},
  };
  for (const auto &c : cases)
    for (const QString &name : {QStringLiteral("book.xlsx"), QStringLiteral("old.xls")}) {
      SCOPED_TRACE(c.what);
      sheet::ReadResult r;
      const auto rows = Read(Write(Zip(Workbook(c.sheet)).bytes, name), 5, 1, r);
      if (*c.fault == 0) {
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(rows, (QList<QStringList>{{"row 1"}, {"row 2"}, {""}, {"row 4"}}));
        continue;
      }
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
      EXPECT_TRUE(r.error.contains(QLatin1String(c.fault))) << r.error.toStdString();
    }
}

// Characters XML cannot hold come written as "_xHHHH_" and are read as the
// characters they stand for, so that the checks of the text see them; an
// escaped underscore keeps a literal "_x0007_".
TEST_F(XlsxStream, EscapedCharactersAreDecoded) {
  const QByteArray sheet =
      R"(<worksheet><sheetData><row r="1">)"
      R"(<c t="inlineStr"><is><t>Ctl_x0007_Char</t></is></c><c t="inlineStr"><is><t>_x005F_x0007_</t></is></c>)"
      R"(<c t="inlineStr"><is><t>a_x000D__x000A_b</t></is></c><c t="inlineStr"><is><t>_x00G1_ and _x41</t></is></c>)"
      R"(<c t="str"><f>"f"&amp;CHAR(9)</f><v>f_x0009_</v></c></row></sheetData></worksheet>)";
  sheet::ReadResult r;
  const auto rows = Read(Write(Zip(Workbook(sheet)).bytes), 2, 5, r);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(rows, (QList<QStringList>{{QStringLiteral("Ctl\u0007Char"), "_x0007_", "a\r\nb", "_x00G1_ and _x41", "f\t"}}));
}

// A workbook whose dates count from 1904 (its workbookPr says so) shows
// them as the spreadsheet does, four years and a day past the same serial
// of the 1900 system; numbers that are no dates keep their value.
TEST_F(XlsxStream, DatesFollowTheWorkbooksDateSystem) {
  const QByteArray sheet =
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
      R"(<row r="1"><c s="3"><v>40178</v></c><c s="3"><v>40178.75</v></c><c s="2"><v>40178</v></c></row>)"
      R"(</sheetData></worksheet>)";
  for (const char *flag : {"", R"(<workbookPr date1904="1"/>)", R"(<workbookPr date1904="true"/>)", R"(<workbookPr date1904="0"/>)"}) {
    SCOPED_TRACE(flag);
    std::vector<Part> parts = Workbook(sheet);
    for (Part &p : parts) {
      if (p.name == QLatin1String("xl/workbook.xml")) p.data.replace("<sheets>", QByteArray(flag) + "<sheets>");
      if (p.name == QLatin1String("xl/styles.xml"))
        p.data.replace(R"(<numFmts count="1">)", R"(<numFmts count="2"><numFmt numFmtId="165" formatCode="mm/dd/yyyy"/>)")
            .replace(R"(<xf numFmtId="4"/>)", R"(<xf numFmtId="4"/><xf numFmtId="165"/>)");
    }
    sheet::ReadResult r;
    const auto rows = Read(Write(Zip(parts).bytes), 2, 3, r);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const bool from1904 = QByteArray(flag).contains("\"1\"") || QByteArray(flag).contains("true");
    EXPECT_EQ(rows, (QList<QStringList>{{from1904 ? "01/01/2014" : "12/31/2009", from1904 ? "01/01/2014" : "12/31/2009",
                                         "40,178.00"}}));
  }
}

// A shared-text cell whose index names no text of the workbook (past the
// last, negative, no number) refuses the workbook with the cell named,
// never reads as another text or as nothing.
TEST_F(XlsxStream, SharedTextOutOfRangeIsRefused) {
  for (const char *index : {"5", "-1", "x", "1e1", "99999999999999999999"}) {
    SCOPED_TRACE(index);
    const QByteArray sheet =
        QByteArray(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                   R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2" t="s"><v>4</v></c><c r="B2" t="s"><v>)") +
        index + "</v></c></row></sheetData></worksheet>";
    sheet::ReadResult r;
    Read(Write(Zip(Workbook(sheet)).bytes), 5, 2, r);
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_TRUE(r.error.contains(QLatin1String("Cell B2 names a shared text the workbook does not hold")))
        << r.error.toStdString();
  }
}

// A formula's result the file holds is taken where the formula's last
// step proves it; a missing or empty one, or one of a formula that proves
// nothing (a reference, IF), is worked out from the cells. A formula that
// fails in its sheet, or that cannot be worked out, refuses the workbook
// with its cell named and the reason.
TEST_F(XlsxStream, FormulaResultsAreWorkedOutOrTheirCellNamed) {
  const struct {
    const char *cell;
    const char *shown;  // null: refused, with this reason
    const char *refusal = nullptr;
  } cases[] = {
      {R"(<c r="B1" t="str"><f>"ABC"&amp;A1</f><v></v></c>)", "ABCx"},
      {R"(<c r="B1" t="str"><f>"ABC"&amp;A1</f></c>)", "ABCx"},
      {R"(<c r="B1" t="str"><f>"ABC"</f></c>)", "ABC"},
      {R"(<c r="B1" t="str"><f>A1&amp;""</f></c>)", "x"},
      {R"(<c r="B1" t="str"><f>100+23.45</f><v></v></c>)", "123.45"},
      {R"(<c r="B1" t="str"><f>IF(A1="","",A1)</f><v></v></c>)", "x"},
      {R"(<c r="B1" t="str"><f>""</f><v></v></c>)", ""},
      {R"(<c r="B1" t="str"><f>"ABC"</f><v>ABC</v></c>)", "ABC"},
      {R"(<c r="B1"><f>A1</f><v>0</v></c>)", "x"},
      {R"(<c r="B1"><f>LEN(A1)*2</f><v>7</v></c>)", "7"},
      {R"(<c r="B1"><f>FOO(A1)</f><v>0</v></c>)", nullptr, "cannot work out: it uses FOO, a function this program does not know"},
      {R"(<c r="B1"><f>MID(A1,1)</f><v>0</v></c>)", nullptr, "gives MID too few arguments"},
      {R"(<c r="B1"><f>B1&amp;"x"</f><v>0</v></c>)", nullptr, "refers to its own result"},
      {R"(<c r="B1"><f>B1+1</f><v>0</v></c>)", nullptr, "refers to its own result"},
      {R"(<c r="B1" t="str"><f>REPT(A1,-1)</f><v></v></c>)", nullptr, "gives the error #VALUE!: REPT's count is below 0"},
      {R"(<c r="B1" t="str"><f>REPT(A1,40000)</f><v></v></c>)", nullptr, "longer than a cell holds (32,767 characters)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cell);
    const QByteArray sheet =
        QByteArray(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">)"
                   R"(<c r="A1" t="inlineStr"><is><t>x</t></is></c>)") +
        c.cell + "</row></sheetData></worksheet>";
    sheet::ReadResult r;
    const auto rows = Read(Write(Zip(Workbook(sheet)).bytes), 5, 2, r);
    if (c.shown) {
      ASSERT_TRUE(r.ok()) << r.error.toStdString();
      EXPECT_EQ(rows.value(0).value(1), QString::fromLatin1(c.shown));
      continue;
    }
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_TRUE(r.error.contains(QLatin1String("Cell B1 holds a formula"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QLatin1String(c.refusal))) << r.error.toStdString();
    EXPECT_TRUE(rows.isEmpty());
  }
}

// A refused .xls says why in its own reader's words, not in those of the
// .xlsx reader that reads a newer workbook saved under the old name.
TEST_F(XlsxStream, RefusedLegacyWorkbookGivesItsOwnReason) {
  sheet::ReadResult r;
  const QString path = Write("this is no workbook of any kind, old or new", QStringLiteral("junk.xls"));
  EXPECT_TRUE(Read(path, 5, 1, r).isEmpty());
  EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
  EXPECT_EQ(r.error, QStringLiteral("The workbook %1 could not be read: it is no Excel 97-2003 workbook. Save it again "
                                    "from a spreadsheet program and import that.")
                        .arg(path));
}

}  // namespace

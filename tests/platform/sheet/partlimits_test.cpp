// How far a workbook's parts may inflate: a streamed part may be as long as
// a sheet of many rows makes it, so long as it packs no better than real
// workbooks do; a part the reader keeps stays small. The limits are
// lowered here (a megabyte standing for the 256 MB a part inflates to
// freely), so that small packages meet them as a workbook of 300,000 rows
// and a zip bomb meet the real ones.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/sheet/readers.h"
#include "platform/ziparchive.h"
#include "testzip.h"

namespace {

using testzip::Part;

constexpr quint64 kMb = 1 << 20;

const char *kNamespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" )"
    R"(xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")";

QByteArray OdsCell(const QByteArray &text) {
  return R"(<table:table-cell office:value-type="string" calcext:value-type="string"><text:p>)" + text +
         "</text:p></table:table-cell>";
}

// A W-2 row as a spreadsheet program saves a payroll export: most cells
// the same on every row, which is what makes such a sheet pack so well.
QByteArray OdsW2Row(int r) {
  const QByteArray empty = "<table:table-cell/>";
  return R"(<table:table-row table:style-name="ro1">)" + OdsCell("First" + QByteArray::number(r)) + empty +
         OdsCell("Last") + empty + OdsCell(QStringLiteral("%1-%2-%3").arg(100 + r / 1000).arg(10 + r / 100 % 10).arg(1000 + r % 100).toUtf8()) +
         OdsCell("1 Main St") + empty + OdsCell("Peoria") + OdsCell("IL") + OdsCell("61602") + empty +
         OdsCell("52,000.50") + OdsCell("4,000") + OdsCell("52,000.50") + empty + OdsCell("52,000.50") +
         R"(<table:table-cell table:number-columns-repeated="24"/>)" + OdsCell("IL") +
         R"(<table:table-cell table:number-columns-repeated="16343"/></table:table-row>)";
}

QByteArray OdsContent(const QByteArray &styles, const QByteArray &rows) {
  return QByteArray("<office:document-content ") + kNamespaces + "><office:automatic-styles>" + styles +
         R"(</office:automatic-styles><office:body><office:spreadsheet><table:table table:name="S">)" + rows +
         "</table:table></office:spreadsheet></office:body></office:document-content>";
}

std::vector<Part> Ods(const QByteArray &content) {
  return {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", false},
          {QStringLiteral("content.xml"), content}};
}

std::vector<Part> Xlsx(const QByteArray &sheet, const QByteArray &strings) {
  return {
      {QStringLiteral("_rels/.rels"),
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
       R"(</Relationships>)"},
      {QStringLiteral("xl/workbook.xml"),
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
       R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
       R"(</Relationships>)"},
      {QStringLiteral("xl/worksheets/sheet1.xml"), sheet},
      {QStringLiteral("xl/sharedStrings.xml"), strings},
  };
}

class InflationLimits : public ::testing::Test {
 protected:
  QString Write(const std::vector<Part> &parts, const QString &name) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testzip::Zip(parts).bytes);
    return path;
  }
  // The rows read (the first cell of each), and the outcome in *r.
  QStringList Read(const QString &path, const sheet::PartLimits &limits, sheet::ReadResult &r) {
    QStringList firsts;
    const sheet::RowSink sink = [&](int, const QStringList &cells) { firsts << cells[0]; };
    sheet::RowFeeder feeder(1000000, 2, sink);
    r = path.endsWith(QLatin1String(".ods")) ? sheet::ReadOds(path, QStringLiteral("S"), feeder, limits)
                                             : sheet::ReadXlsx(path, QStringLiteral("S"), feeder, limits);
    return firsts;
  }
  QTemporaryDir dir_;
};

// A long sheet passes however well it packs, as real workbooks pack; a zip
// bomb (a part packing far better than any sheet) is refused before a byte
// of it is inflated, with the message a refused workbook has always given.
// Under the real limits a part as small as these reads whatever its ratio.
TEST_F(InflationLimits, LongSheetPassesBombIsRefused) {
  constexpr int kRows = 3000;
  QByteArray rows;
  for (int r = 1; r <= kRows; ++r) rows += OdsW2Row(r);
  const QByteArray sheet = OdsContent({}, rows);
  // A well-formed part, its body mostly blank: it packs a thousandfold.
  const QByteArray bomb = OdsContent({}, OdsW2Row(1) + QByteArray(16 * kMb, ' '));
  const QString sheetPath = Write(Ods(sheet), QStringLiteral("long.ods"));
  const QString bombPath = Write(Ods(bomb), QStringLiteral("bomb.ods"));
  // Both past the part size that inflates freely here, the sheet packing
  // as well as a spreadsheet program's own 300,000 W-2 rows do (106 times).
  ASSERT_GT(quint64(sheet.size()), 4 * kMb);
  const qint64 packed = testzip::Zip(Ods(sheet)).bytes.size();
  ASSERT_GT(sheet.size() / packed, 100) << "the sheet packs like a real one";
  ASSERT_LT(testzip::Zip(Ods(bomb)).bytes.size(), 64 * 1024);

  sheet::PartLimits lowered;
  lowered.freely = kMb;
  const struct {
    const char *what;
    QString path;
    sheet::PartLimits limits;
    int rows;  // -1: refused
  } cases[] = {
      {"a long sheet, lowered limits", sheetPath, lowered, kRows},
      {"a bomb, lowered limits", bombPath, lowered, -1},
      {"a long sheet", sheetPath, {}, kRows},
      {"a bomb smaller than a part may inflate to freely", bombPath, {}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    sheet::ReadResult r;
    const QStringList firsts = Read(c.path, c.limits, r);
    if (c.rows < 0) {
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
      EXPECT_TRUE(firsts.isEmpty());
      EXPECT_TRUE(r.error.startsWith(QStringLiteral("The workbook %1 could not be read (the part content.xml is larger than 1 MB and 400 times its packed size)").arg(c.path)))
          << r.error.toStdString();
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(firsts.size(), c.rows);
    EXPECT_EQ(firsts.back(), QStringLiteral("First%1").arg(c.rows));
  }
}

// What a reader keeps (shared strings, styles, and the styles an .ods's
// content holds before its tables) is held to the small limit, however
// well or badly it packs; the sheets beside them are not.
TEST_F(InflationLimits, WhatIsKeptStaysSmall) {
  sheet::PartLimits lowered;
  lowered.held = lowered.freely = kMb;
  QByteArray xlsxRows, strings = "<sst>";
  for (int r = 1; r <= 20000; ++r)
    xlsxRows += QStringLiteral(R"(<row r="%1"><c r="A%1" t="inlineStr"><is><t>First%1</t></is></c></row>)").arg(r).toUtf8();
  for (int i = 0; i < 50000; ++i) strings += "<si><t>Name " + QByteArray::number(i * 7919 % 100003) + "</t></si>";
  strings += "</sst>";
  const QByteArray longSheet = R"(<worksheet><sheetData>)" + xlsxRows + "</sheetData></worksheet>";
  const QByteArray shortSheet = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)";
  QByteArray styles;
  for (int i = 0; i < 20000; ++i)
    styles += QStringLiteral(R"(<style:style style:name="ce%1" style:family="table-cell"/>)").arg(i).toUtf8();
  const QByteArray oneRow = OdsW2Row(1);
  ASSERT_GT(quint64(longSheet.size()), kMb);
  ASSERT_GT(quint64(strings.size()), kMb);
  ASSERT_GT(quint64(styles.size()), kMb);
  const struct {
    const char *what;
    QString path;
    const char *refusal;  // "" reads
  } cases[] = {
      {"an .xlsx sheet past the held size", Write(Xlsx(longSheet, "<sst/>"), QStringLiteral("sheet.xlsx")), ""},
      {"its shared strings past it", Write(Xlsx(shortSheet, strings), QStringLiteral("strings.xlsx")),
       "the part xl/sharedStrings.xml is larger than 1 MB"},
      {"an .ods's styles past it", Write(Ods(OdsContent(styles, oneRow)), QStringLiteral("styles.ods")),
       "the styles of the workbook are larger than 1 MB"},
      {"an .ods's styles part past it",
       Write({Ods(OdsContent({}, oneRow))[0], Ods(OdsContent({}, oneRow))[1],
              {QStringLiteral("styles.xml"), QByteArray("<office:document-styles ") + kNamespaces + "><office:styles>" +
                                                 styles + "</office:styles></office:document-styles>"}},
             QStringLiteral("stylespart.ods")),
       "the part styles.xml is larger than 1 MB"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    sheet::ReadResult r;
    const QStringList firsts = Read(c.path, lowered, r);
    if (*c.refusal) {
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
      EXPECT_TRUE(r.error.contains(QLatin1String(c.refusal))) << r.error.toStdString();
      EXPECT_TRUE(firsts.isEmpty());
    } else {
      EXPECT_TRUE(r.ok()) << r.error.toStdString();
      EXPECT_EQ(firsts.size(), 20000);
    }
    // Under the real limits every one of them reads.
    Read(c.path, {}, r);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
  }
}

}  // namespace

/*
 * Writes one table of cells as an xlsx, xls or ods workbook, or as all three under one base path.
 * The xlsx goes through libxlsxwriter, except that a formula without a stored result or dates
 * counted from 1904 send it to a writer that builds the XML parts by hand. The xls is a stream of
 * binary records that is then wrapped in a compound file; the ods is XML zipped by testzip. In
 * each format a number format is registered once, when it is first met, and cells refer to it by
 * index or name, so the tables of formats and the cells must be built from the same conditions.
 * The writers return false when a file cannot be written.
 */
#include "twinbooks.h"

#include <QDate>
#include <QFile>
#include <cmath>
#include <cstring>
#include <map>
#include <xlsxwriter.h>

#include "platform/sheet/numberformat.h"
#include "testzip.h"

namespace twinbooks {

namespace {

// Low byte first, whatever the host's own order: 0x0600 goes out as 00 06. Put32 and PutF64 build
// on this.
void Put16(QByteArray &b, quint16 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void Put32(QByteArray &b, quint32 v) {
  Put16(b, quint16(v & 0xFFFF));
  Put16(b, quint16(v >> 16));
}
void PutF64(QByteArray &b, double v) {
  quint64 bits;
  // The bits are copied, not converted, so the eight bytes written are the double's own, lowest
  // byte first.
  std::memcpy(&bits, &v, sizeof bits);
  Put32(b, quint32(bits));
  Put32(b, quint32(bits >> 32));
}
// A record is its type, the length of its data and the data. The length has 16 bits, so data must
// stay under 65536 bytes.
void Record(QByteArray &s, quint16 type, const QByteArray &data) {
  Put16(s, type);
  Put16(s, quint16(data.size()));
  s.append(data);
}
// A string with a two-byte count, in UTF-16.
QByteArray WideString(const QString &t) {
  QByteArray b;
  // The count is of UTF-16 units, so a character outside the basic plane counts as two, matching
  // the two units the loop writes for it.
  Put16(b, quint16(t.size()));
  b.append(char(1));
  for (const QChar c : t) Put16(b, c.unicode());
  return b;
}
// Opens a run of records. Stream passes 0x0005 for the workbook's own records and 0x0010 for the
// sheet's.
QByteArray Bof(quint16 kind) {
  QByteArray b;
  Put16(b, 0x0600);
  Put16(b, kind);
  Put16(b, 0x0DBB);
  Put16(b, 0x07CC);
  Put32(b, 0);
  Put32(b, 0x0206);
  return b;
}
// A cell format of 20 bytes. Cells name it by its place among these records, not by the number
// format it holds, so the order in which Stream writes them matters.
QByteArray Xf(quint16 format, bool style) {
  QByteArray b;
  Put16(b, 0);  // font
  Put16(b, format);
  Put16(b, style ? 0xFFF5 : 0x0001);
  b.append(QByteArray(14, '\0'));
  return b;
}

// The parsed expression of a formula: text constants and cells of
// column A joined ("ABC"&A1), a sum of numbers, or DATE or DATEVALUE of
// constants (DATE(2014,6,15), DATEVALUE("2014-06-15")).
QByteArray FormulaTokens(const QString &formula) {
  // The leading equals sign is optional here. What follows is written in postfix order: operands
  // first, then the operator or function that takes them.
  const QString f = formula.startsWith(u'=') ? formula.mid(1) : formula;
  QByteArray t;
  const auto text = [&](const QString &s) {
    t.append(char(0x17));
    // The length has one byte, so a text constant may hold at most 255 units.
    t.append(char(s.size()));
    t.append(char(1));
    for (const QChar c : s) Put16(t, c.unicode());
  };
  // The parenthesis is part of the name compared, so DATEVALUE( is not taken for DATE(.
  for (const auto &[name, id] : {std::pair{"DATE(", 65}, std::pair{"DATEVALUE(", 140}}) {
    if (!f.startsWith(QLatin1String(name)) || !f.endsWith(u')')) continue;
    const QString inner = f.mid(int(qstrlen(name)), f.size() - int(qstrlen(name)) - 1);
    // Arguments are split at each comma, even one inside quotes, so a text constant here must hold
    // none.
    for (const QString &arg : inner.split(u',')) {
      if (arg.startsWith(u'"')) {
        text(arg.mid(1, arg.size() - 2));
      } else {
        t.append(char(0x1F));
        PutF64(t, arg.toDouble());
      }
    }
    t.append(char(0x41));  // a function of a fixed count of arguments
    Put16(t, quint16(id));
    return t;
  }
  // A join is known by its opening quote, so it must begin with a text constant. It is split at
  // each ampersand, so the constants must hold none. "ABC"&A1 becomes the text, the cell, then the
  // join.
  if (f.startsWith(u'"')) {
    const QStringList parts = f.split(u'&');
    for (int i = 0; i < parts.size(); ++i) {
      if (parts[i].startsWith(u'"')) {
        text(parts[i].mid(1, parts[i].size() - 2));
      } else {
        t.append(char(0x44));  // a cell, as a value
        // Rows count from 0 in the file: A1 gives 1 - 1 = 0. Only the digits after the first
        // letter are read, as the column is fixed below.
        Put16(t, quint16(parts[i].mid(1).toInt() - 1));
        Put16(t, 0xC000);  // column A, row and column relative
      }
      // The operator follows its second operand, so the first part has none after it. Three parts
      // give two joins.
      if (i > 0) t.append(char(0x08));
    }
    return t;
  }
  const QStringList terms = f.split(u'+');
  // Whatever is left is taken as a sum. 1+2+3 becomes 1, 2, plus, 3, plus. A term that does not
  // read as a number goes in as 0.
  for (int i = 0; i < terms.size(); ++i) {
    t.append(char(0x1F));
    PutF64(t, terms[i].toDouble());
    if (i > 0) t.append(char(0x03));
  }
  return t;
}

// The BIFF8 workbook stream of one sheet.
QByteArray Stream(const QString &sheet, const Rows &rows, Dates dates) {
  // Custom formats numbered from 164, one cell format per format code.
  std::map<QString, quint16> formatIds, xfOf;
  QStringList strings;
  for (const auto &row : rows)
    for (const Cell &c : row) {
      // A format counts only on a number or a formula; one given with plain text is ignored. The
      // cell loop below looks formats up under the same condition, so it finds each one here.
      if ((c.number || !c.formula.isEmpty()) && !c.format.isEmpty() && !formatIds.count(c.format)) {
        // The size is read before the code is added, so the first format gets 164 and the next
        // 165.
        const quint16 id = quint16(164 + formatIds.size());
        formatIds[c.format] = id;
      }
      // Plain texts are held once, and cells refer to them by their place in this list. A
      // formula's text result is left out, as it is written beside its formula.
      if (c.formula.isEmpty() && !c.number && !c.text.isEmpty() && !strings.contains(c.text)) strings << c.text;
    }
  QByteArray globals;
  Record(globals, 0x0809, Bof(0x0005));
  {
    QByteArray cp;
    Put16(cp, 1200);
    Record(globals, 0x0042, cp);
    QByteArray mode;
    Put16(mode, dates == Dates::From1904 ? 1 : 0);
    Record(globals, 0x0022, mode);
  }
  // Padding, as spreadsheet programs pad their user name: it keeps the
  // stream out of the compound file's small-stream area.
  Record(globals, 0x005C, QByteArray(4200, ' '));
  {
    QByteArray font;
    Put16(font, 200);     // height in twentieths of a point
    Put16(font, 0);
    Put16(font, 0x7FFF);  // colour: the window's text
    Put16(font, 400);     // weight
    font.append(QByteArray(6, '\0'));
    font.append(char(5));
    font.append(char(0));
    font.append("Arial");
    for (int i = 0; i < 5; ++i) Record(globals, 0x0031, font);
  }
  for (const auto &[code, id] : formatIds) {
    QByteArray f;
    Put16(f, id);
    f.append(WideString(code));
    Record(globals, 0x041E, f);
  }
  // Fifteen style formats take places 0 to 14, so the first one meant for cells is 15, which cells
  // without a format code use.
  for (int i = 0; i < 15; ++i) Record(globals, 0x00E0, Xf(0, true));
  Record(globals, 0x00E0, Xf(0, false));  // 15: General
  quint16 nextXf = 16;
  // The map runs in order of the codes, not of their numbers. If mm/dd/yyyy is met first and 0.00%
  // second, they hold 164 and 165, but 0.00% comes first here and gets place 16, mm/dd/yyyy 17.
  // Cells therefore go by xfOf, not by formatIds.
  for (const auto &[code, id] : formatIds) {
    Record(globals, 0x00E0, Xf(id, false));
    xfOf[code] = nextXf++;
  }
  // Where the sheet's entry begins, kept so that the sheet's offset can be filled in once the
  // length of these records is known.
  const qsizetype boundAt = globals.size();
  {
    QByteArray bs;
    Put32(bs, 0);  // patched below
    bs.append(char(0));
    bs.append(char(0));
    // The name's length has one byte and counts UTF-16 units.
    bs.append(char(sheet.size()));
    bs.append(char(1));
    for (const QChar c : sheet) Put16(bs, c.unicode());
    Record(globals, 0x0085, bs);
  }
  {
    QByteArray sst;
    Put32(sst, quint32(strings.size()));
    Put32(sst, quint32(strings.size()));
    for (const QString &t : strings) sst.append(WideString(t));
    // The whole list goes into one record, so the texts together must fit its 16-bit length.
    Record(globals, 0x00FC, sst);
  }
  // A record without data closes the workbook's part; another closes the sheet's.
  Record(globals, 0x000A, {});

  QByteArray ws;
  Record(ws, 0x0809, Bof(0x0010));
  int columns = 0;
  // Rows may differ in length, so the widest one sets the sheet's extent.
  for (const auto &row : rows) columns = std::max(columns, int(row.size()));
  {
    QByteArray dim;
    Put32(dim, 0);
    // The bounds are one past the last row and column: three rows are written as 0 and 3.
    Put32(dim, quint32(rows.size()));
    Put16(dim, 0);
    Put16(dim, quint16(columns));
    Put16(dim, 0);
    Record(ws, 0x0200, dim);
  }
  // Rows and columns are written in 16 bits. A cell with no formula, number or text gets no record
  // at all.
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const Cell &cell = rows[r][c];
      QByteArray d;
      Put16(d, quint16(r));
      Put16(d, quint16(c));
      if (!cell.formula.isEmpty()) {
        Put16(d, !cell.format.isEmpty() ? xfOf[cell.format] : 15);
        // A text result needs stored to be set and the text not to be empty; an empty text takes
        // the path of a missing result.
        const bool text = cell.stored && !cell.number && !cell.text.isEmpty();
        if (cell.stored && cell.number) {
          PutF64(d, *cell.number);
        } else {
          // A text result (in the STRING record below), or an empty text:
          // what a writer that works out no result leaves.
          d.append(char(text ? 0 : 3));
          d.append(QByteArray(5, '\0'));
          // One byte, five and these two make the eight a number result takes, so the fields after
          // them keep their place. The two bytes of ones stand where a double has its sign and
          // exponent, and no finite number has them so.
          Put16(d, 0xFFFF);
        }
        Put16(d, 0);  // options
        Put32(d, 0);
        const QByteArray tokens = FormulaTokens(cell.formula);
        Put16(d, quint16(tokens.size()));
        d.append(tokens);
        Record(ws, 0x0006, d);
        // The text result has to come straight after its formula's record, since nothing in it
        // names the cell.
        if (text) Record(ws, 0x0207, WideString(cell.text));
      } else if (cell.number) {
        Put16(d, cell.format.isEmpty() ? 15 : xfOf[cell.format]);
        PutF64(d, *cell.number);
        Record(ws, 0x0203, d);
      } else if (!cell.text.isEmpty()) {
        Put16(d, 15);
        // The text is in the list, because the first pass collected it under the same conditions
        // this branch is reached by.
        Put32(d, quint32(strings.indexOf(cell.text)));
        Record(ws, 0x00FD, d);
      }
    }
  Record(ws, 0x000A, {});

  // The sheet's records follow the workbook's directly, so their offset is the length of the first
  // part. It has to be taken after the last record is added to globals.
  const quint32 sheetAt = quint32(globals.size());
  // The 4 skips the record's type and length. The four bytes are overwritten in place, lowest
  // first, so nothing moves: 0x1A2B goes in as 2B 1A 00 00.
  for (int i = 0; i < 4; ++i) globals[boundAt + 4 + i] = char((sheetAt >> (8 * i)) & 0xFF);
  return globals + ws;
}

// The stream in a compound file of 512-byte sectors: sector 0 the sector
// table, sector 1 the directory, the stream from sector 2 on.
QByteArray Compound(const QByteArray &stream) {
  // Rounded up to whole sectors: 5000 bytes take 10, which is 5120.
  const quint32 sectors = quint32((stream.size() + 511) / 512);
  QByteArray f;
  f.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  f.append(QByteArray(16, '\0'));
  Put16(f, 0x003E);
  Put16(f, 3);
  Put16(f, 0xFFFE);
  Put16(f, 9);
  Put16(f, 6);
  f.append(QByteArray(6, '\0'));
  Put32(f, 0);           // directory sectors (version 3: none counted)
  Put32(f, 1);           // sector table sectors
  Put32(f, 1);           // first directory sector
  Put32(f, 0);           // transaction
  // The padding record in Stream holds 4200 bytes, so a stream from there passes this cutoff even
  // when the sheet is empty, and no small-sector table has to be written.
  Put32(f, 4096);        // small-stream cutoff
  Put32(f, 0xFFFFFFFE);  // first small-sector table sector
  Put32(f, 0);
  Put32(f, 0xFFFFFFFE);  // first further list sector
  Put32(f, 0);
  Put32(f, 0);  // the sector table is sector 0
  // The fields before this list take 76 bytes and its 109 entries 436, which fills the 512 bytes
  // of the header. Sector 0 begins right after it.
  for (int i = 1; i < 109; ++i) Put32(f, 0xFFFFFFFF);
  // Sector 0: the table.
  QByteArray fat;
  // The table has one entry per sector: this one for itself, the next for the directory, which
  // ends after one sector. A sector holds 128 entries, so the stream may take at most 126 sectors,
  // or 64512 bytes.
  Put32(fat, 0xFFFFFFFD);
  Put32(fat, 0xFFFFFFFE);
  // Part i of the stream lies in sector i + 2, so its entry names i + 3 as the next. With three
  // parts, entries 2, 3 and 4 hold 3, 4 and the end mark.
  for (quint32 i = 0; i < sectors; ++i) Put32(fat, i + 1 < sectors ? i + 3 : 0xFFFFFFFE);
  while (fat.size() < 512) Put32(fat, 0xFFFFFFFF);
  f.append(fat);
  // Sector 1: the directory.
  const auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
    // An entry comes to 128 bytes, so the four written below fill the directory's sector exactly.
    QByteArray e;
    for (const QChar c : name) Put16(e, c.unicode());
    e.append(QByteArray(64 - e.size(), '\0'));
    // The length is in bytes and counts a closing zero: Workbook gives (8 + 1) * 2 = 18. An unused
    // entry has 0.
    Put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    e.append(char(type));
    e.append(char(1));
    Put32(e, 0xFFFFFFFF);
    Put32(e, 0xFFFFFFFF);
    Put32(e, child);
    e.append(QByteArray(16 + 4 + 8 + 8, '\0'));
    Put32(e, start);
    Put32(e, size);
    Put32(e, 0);
    return e;
  };
  // The child 1 is the place of the Workbook entry in this directory, so that entry must stay
  // second.
  f.append(entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0));
  // The size is the stream's own, without the padding added below, so a reader knows where the
  // records end.
  f.append(entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, quint32(stream.size())));
  f.append(entry(QString(), 0, 0xFFFFFFFF, 0, 0));
  f.append(entry(QString(), 0, 0xFFFFFFFF, 0, 0));
  QByteArray body = stream;
  body.append(QByteArray(int(sectors * 512 - stream.size()), '\0'));
  f.append(body);
  return f;
}


// The data styles LibreOffice Calc writes for the format codes the tests
// use, as it writes them (a negative section as a style of its own that
// the positive one maps to).
const std::map<QString, QString> &OdsDataStyles() {
  // Built at the first call and kept until the program ends, so the reference returned stays good.
  // The values are not finished XML: a %1 is left in each where WriteOds puts the style's name.
  static const std::map<QString, QString> styles = [] {
    const QString number = QStringLiteral(
        R"(<number:number number:decimal-places="%1" number:min-decimal-places="%1" number:min-integer-digits="%2"%3>%4</number:number>)");
    // Chained calls of arg fill the lowest marker still left, so decimals, integer digits,
    // grouping and embedded text have to be given in this order.
    const auto digits = [&](int decimals, int integer, bool grouping = false, const QString &embedded = {}) {
      return number.arg(decimals).arg(integer).arg(grouping ? QStringLiteral(R"( number:grouping="true")") : QString(), embedded);
    };
    const auto text = [](const QString &t) { return QStringLiteral("<number:text>%1</number:text>").arg(t); };
    const auto embedded = [](int position, const QString &t) {
      return QStringLiteral(R"(<number:embedded-text number:position="%1">%2</number:embedded-text>)").arg(position).arg(t);
    };
    const QString dollar = QStringLiteral(R"(<number:currency-symbol number:language="en" number:country="US">$</number:currency-symbol>)");
    const auto style = [](const char *kind, const QString &body, const QString &name = QStringLiteral("%1")) {
      // The three values go in at one pass, so a %1 inside the name or the body is not filled here
      // but survives for WriteOds.
      return QStringLiteral("<number:%1 style:name=\"%2\">%3</number:%1>").arg(QLatin1String(kind), name, body);
    };
    const QString positive = QStringLiteral(R"(<style:map style:condition="value()&gt;=0" style:apply-style-name="%1P0"/>)");
    std::map<QString, QString> m;
    m[QStringLiteral("00000")] = style("number-style", digits(0, 5));
    // Positions count digits from the right: a dash before the last 4 and one before the last 6
    // show 123456789 as 123-45-6789.
    m[QStringLiteral("000-00-0000")] = style("number-style", digits(0, 9, false, embedded(4, "-") + embedded(6, "-")));
    m[QStringLiteral("00-0000000")] = style("number-style", digits(0, 9, false, embedded(7, "-")));
    m[QStringLiteral("000000000")] = style("number-style", digits(0, 9));
    // The opening parenthesis stands before the number, the rest inside it: 1234567890 shows as
    // (123) 456-7890.
    m[QStringLiteral("(000) 000-0000")] =
        style("number-style", text("(") + digits(0, 10, false, embedded(7, ") ") + embedded(4, "-")));
    m[QStringLiteral("#,##0.00")] = style("number-style", digits(2, 1, true));
    m[QStringLiteral("0.00%")] = style("percentage-style", digits(2, 1) + text("%"));
    m[QStringLiteral("0%")] = style("percentage-style", digits(0, 1) + text("%"));
    m[QStringLiteral("$#,##0.00")] = style("currency-style", dollar + digits(2, 1, true));
    // Two styles under one code. The first, with P0 after its name, is for values from 0 up; the
    // second writes the parentheses and sends such values to the first. So 5 shows after a dollar
    // sign and -5 as ($5.00).
    m[QStringLiteral("$#,##0.00_);($#,##0.00)")] =
        style("currency-style", dollar + digits(2, 1, true) + text(" "), QStringLiteral("%1P0")) +
        style("currency-style", text("(") + dollar + digits(2, 1, true) + text(")") + positive);
    const QString sign = QStringLiteral(R"(<style:map style:condition="value()&gt;0" style:apply-style-name="%1P0"/>)"
                                        R"(<style:map style:condition="value()&lt;0" style:apply-style-name="%1P1"/>)");
    // Three styles: P0 for values above 0, P1 for those below, and the main one, which is left
    // with 0 and shows a dash. The code's section for text has no style here.
    m[QStringLiteral("_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)")] =
        style("number-style", text(" ") + digits(2, 1, true) + text(" "), QStringLiteral("%1P0")) +
        style("number-style", text(" (") + digits(2, 1, true) + text(")"), QStringLiteral("%1P1")) +
        style("number-style", text(" - ") + sign);
    // The marker in these pieces takes either the long attribute, for two-digit months and days
    // and four-digit years, or nothing, for the short form.
    const QString month = QStringLiteral("<number:month%1/>"), day = QStringLiteral("<number:day%1/>"),
                  year = QStringLiteral("<number:year%1/>"), long_ = QStringLiteral(R"( number:style="long")");
    m[QStringLiteral("mm/dd/yyyy")] =
        style("date-style", month.arg(long_) + text("/") + day.arg(long_) + text("/") + year.arg(long_));
    m[QStringLiteral("m/d/yyyy")] = style("date-style", month.arg("") + text("/") + day.arg("") + text("/") + year.arg(long_));
    m[QStringLiteral("m/d/yyyy h:mm")] =
        style("date-style", month.arg("") + text("/") + day.arg("") + text("/") + year.arg(long_) + text(" ") +
                                QStringLiteral("<number:hours/>") + text(":") + QStringLiteral("<number:minutes%1/>").arg(long_));
    m[QStringLiteral("d-mmm-yy")] =
        style("date-style", day.arg("") + text("-") + QStringLiteral(R"(<number:month number:textual="true"/>)") + text("-") + year.arg(""));
    m[QStringLiteral("d-mmm-yyyy")] = style("date-style", day.arg("") + text("-") +
                                                              QStringLiteral(R"(<number:month number:textual="true"/>)") +
                                                              text("-") + year.arg(long_));
    return m;
  }();
  return styles;
}

QString Escaped(QString t) {
  // The ampersand has to go first. Done later, it would turn the &lt; already made from < into
  // &amp;lt;.
  return t.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;")).replace(u'"', QLatin1String("&quot;"));
}

}  // namespace

namespace {

// A workbook written part by part: one with a formula whose result is not
// held, as some writers leave one (<f> with an empty <v>), or one whose
// dates count from 1904, which libxlsxwriter does not write.
bool WriteXlsxByParts(const QString &path, const QString &sheet, const Rows &rows, Dates dates) {
  // Custom formats numbered from 164, one cell format per format code
  // after the General one.
  std::map<QString, int> xfOf;
  // The General format is entry 0, so custom formats begin at 1 and a cell without one needs no s
  // attribute.
  QString numFmts, cellXfs = QStringLiteral("<xf numFmtId=\"0\"/>");
  QString data;
  bool unstored = false;  // a result left to be worked out: the book asks for it
  for (int r = 0; r < rows.size(); ++r) {
    data += QStringLiteral("<row r=\"%1\">").arg(r + 1);
    for (int c = 0; c < rows[r].size(); ++c) {
      const Cell &cell = rows[r][c];
      unstored = unstored || (!cell.formula.isEmpty() && !cell.stored);
      QString letters;
      // Letters are found from the last to the first, in a count of 26 without a zero. Column 27,
      // counted from 0, starts with n = 28: that gives B, then n = 1 gives A, so AB.
      for (int n = c + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
      // The cell's reference, and its format where it has one.
      QString ref = QStringLiteral("r=\"%1%2\"").arg(letters).arg(r + 1);
      if ((cell.number || !cell.formula.isEmpty()) && !cell.format.isEmpty()) {
        // Looking the code up adds it with 0, so the size read below already counts it: the first
        // format becomes 1, with the number format 163 + 1 = 164.
        int &xf = xfOf[cell.format];
        if (!xf) {
          xf = int(xfOf.size());
          numFmts += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(163 + xf).arg(Escaped(cell.format));
          cellXfs += QStringLiteral("<xf numFmtId=\"%1\" applyNumberFormat=\"1\"/>").arg(163 + xf);
        }
        ref += QStringLiteral(" s=\"%1\"").arg(xf);
      }
      // The first character is dropped as the equals sign, which the file's formulas do without,
      // so a formula has to come with one.
      const QString formula = cell.formula.isEmpty() ? QString() : QStringLiteral("<f>%1</f>").arg(Escaped(cell.formula.mid(1)));
      // Tested before the number, so a value given along with an unstored formula is not written.
      if (!cell.formula.isEmpty() && !cell.stored)
        data += QStringLiteral("<c %1>%2<v></v></c>").arg(ref, formula);
      else if (cell.number)
        data += QStringLiteral("<c %1>%2<v>%3</v></c>").arg(ref, formula, QString::number(*cell.number, 'g', 17));
      else if (!cell.formula.isEmpty())
        data += QStringLiteral("<c %1 t=\"str\">%2<v>%3</v></c>").arg(ref, formula, Escaped(cell.text));
      else if (!cell.text.isEmpty())
        data += QStringLiteral("<c %1 t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, Escaped(cell.text));
    }
    data += QStringLiteral("</row>");
  }
  const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const QByteArray bytes =
      testzip::Zip(
          {{QStringLiteral("_rels/.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
            "Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
           {QStringLiteral("xl/workbook.xml"),
            "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">" +
                (dates == Dates::From1904 ? QByteArray("<workbookPr date1904=\"1\"/>") : QByteArray()) +
                "<sheets><sheet name=\"" + Escaped(sheet).toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>" +
                (unstored ? QByteArray("<calcPr fullCalcOnLoad=\"1\"/>") : QByteArray()) + "</workbook>"},
           {QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
            "Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
            "Type=\"" + rel + "/styles\" Target=\"styles.xml\"/></Relationships>"},
           {QStringLiteral("xl/styles.xml"),
            "<styleSheet xmlns=\"" + main + "\"><numFmts count=\"" + QByteArray::number(int(xfOf.size())) + "\">" +
                numFmts.toUtf8() + "</numFmts><cellXfs count=\"" + QByteArray::number(int(xfOf.size()) + 1) + "\">" +
                cellXfs.toUtf8() + "</cellXfs></styleSheet>"},
           {QStringLiteral("xl/worksheets/sheet1.xml"),
            "<worksheet xmlns=\"" + main + "\"><sheetData>" + data.toUtf8() + "</sheetData></worksheet>"}})
          .bytes;
  QFile f(path);
  // A file that cannot be opened and a short write both give false.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

bool WriteXlsx(const QString &path, const QString &sheet, const Rows &rows, Dates dates) {
  bool unstored = false;
  for (const auto &row : rows)
    for (const Cell &c : row) unstored = unstored || (!c.formula.isEmpty() && !c.stored);
  // Past this line a formula has its result stored and dates count from 1900, which the branches
  // below rely on.
  if (unstored || dates == Dates::From1904) return WriteXlsxByParts(path, sheet, rows, dates);
  const QByteArray file = path.toUtf8(), name = sheet.toUtf8();
  lxw_workbook *book = workbook_new(file.constData());
  if (!book) return false;
  lxw_worksheet *ws = workbook_add_worksheet(book, name.constData());
  std::map<QString, lxw_format *> formats;
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const Cell &cell = rows[r][c];
      // A formula with a text result. Its format code, if it has one, is not passed on.
      if (!cell.formula.isEmpty() && !cell.number) {
        worksheet_write_formula_str(ws, lxw_row_t(r), lxw_col_t(c), cell.formula.toUtf8().constData(), nullptr,
                                    cell.text.toUtf8().constData());
      } else if (cell.number) {
        lxw_format *format = nullptr;
        if (!cell.format.isEmpty()) {
          // One format object per code, shared by the cells that use it. The workbook owns these
          // objects, so the map holds plain pointers and frees nothing.
          auto &f = formats[cell.format];
          if (!f) {
            f = workbook_add_format(book);
            format_set_num_format(f, cell.format.toUtf8().constData());
          }
          format = f;
        }
        if (cell.formula.isEmpty())
          worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *cell.number, format);
        else
          worksheet_write_formula_num(ws, lxw_row_t(r), lxw_col_t(c), cell.formula.toUtf8().constData(), format,
                                      *cell.number);
      } else if (!cell.text.isEmpty()) {
        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
      }
    }
  // Closing is what writes the file, so most failures show up here, and it frees the workbook with
  // its sheets and formats. None of them may be used afterwards.
  return workbook_close(book) == LXW_NO_ERROR;
}

bool WriteXls(const QString &path, const QString &sheet, const Rows &rows, Dates dates) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // The whole file is built in memory first, as the stream's length decides the sector table that
  // stands ahead of it.
  const QByteArray bytes = Compound(Stream(sheet, rows, dates));
  return f.write(bytes) == bytes.size();
}

bool WriteOds(const QString &path, const QString &sheet, const Rows &rows, bool shownText, Dates dates) {
  // The day serial 0 stands for, and the days it lies after the 1900
  // system's.
  const QDate nullDate = dates == Dates::From1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
  // This is 0 for the 1900 system and 1462 for the 1904 one.
  const qint64 shift = QDate(1899, 12, 30).daysTo(nullDate);
  QString styles, cells;
  std::map<QString, QString> cellStyles;  // format code -> cell style name
  for (const QList<Cell> &row : rows) {
    cells += QStringLiteral("<table:table-row>");
    for (const Cell &cell : row) {
      // The formula keeps its equals sign after the of: prefix, unlike in the xlsx parts.
      const QString formula = cell.formula.isEmpty()
                                  ? QString()
                                  : QStringLiteral(R"( table:formula="of:%1")").arg(Escaped(cell.formula));
      // Text results and then plain texts and empty cells are dealt with first, each ending in
      // continue. What goes on from there is a number or a formula whose result is not stored.
      if (!cell.formula.isEmpty() && !cell.number && cell.stored) {
        cells += QStringLiteral(R"(<table:table-cell%1 office:value-type="string"><text:p>%2</text:p></table:table-cell>)")
                     .arg(formula, Escaped(cell.text));
        continue;
      }
      if (!cell.number && cell.formula.isEmpty()) {
        cells += cell.text.isEmpty() ? QStringLiteral("<table:table-cell/>")
                                     : QStringLiteral(R"(<table:table-cell office:value-type="string"><text:p>%1</text:p></table:table-cell>)")
                                           .arg(Escaped(cell.text));
        continue;
      }
      QString style;
      if (!cell.format.isEmpty()) {
        const auto known = OdsDataStyles().find(cell.format);
        // A format code without a style in the table fails the whole call. No file has been opened
        // at that point, so nothing is left on disk.
        if (known == OdsDataStyles().end()) return false;
        // The lookup adds an empty name, so the size already counts it: the first code gets the
        // cell style ce1 and the data style N101.
        QString &name = cellStyles[cell.format];
        if (name.isEmpty()) {
          name = QStringLiteral("ce%1").arg(cellStyles.size());
          const QString data = QStringLiteral("N%1").arg(cellStyles.size() + 100);
          // Each %1 is replaced, so with N101 a code of several styles gets N101P0 beside N101,
          // and the maps between them name the same styles.
          styles += QString(known->second).replace(QLatin1String("%1"), data);
          styles += QStringLiteral(R"(<style:style style:name="%1" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="%2"/>)")
                        .arg(name, data);
        }
        style = QStringLiteral(R"( table:style-name="%1")").arg(name);
      }
      if (!cell.stored) {
        // A number cell without its value, as a writer that works out no
        // result leaves it.
        cells += QStringLiteral(R"(<table:table-cell%1%2 office:value-type="float"/>)").arg(formula, style);
        continue;
      }
      // The number is present here: a cell without one has been dealt with by a branch above.
      const double v = *cell.number;
      QString value;
      if (sheet::IsDateFormat(cell.format)) {
        // The whole part counts days from the null date, the fraction is the time of day. In the
        // 1900 system 2.25 gives 1900-01-01 and 0.25 * 86400 = 21600 seconds.
        const QDate date = nullDate.addDays(qint64(std::floor(v)));
        value = QStringLiteral(R"(office:value-type="date" office:date-value="%1")").arg(date.toString(Qt::ISODate));
        const int seconds = int(std::lround((v - std::floor(v)) * 86400));
        // Put in before the closing quote, so 2.25 ends as 1900-01-01T06:00:00. At midnight the
        // date stands alone.
        if (seconds) value.insert(value.size() - 1, QTime(0, 0).addSecs(seconds).toString(QStringLiteral("'T'HH:mm:ss")));
      } else {
        // The kind is read off the format code and agrees with the kind of data style the table
        // holds for it.
        const QString kind = cell.format.contains(u'$') ? QStringLiteral("currency")
                             : cell.format.contains(u'%') ? QStringLiteral("percentage")
                                                          : QStringLiteral("float");
        // Seventeen significant digits bring a double back unchanged when it is read.
        value = QStringLiteral(R"(office:value-type="%1" office:value="%2")").arg(kind, QString::number(v, 'g', 17));
        if (kind == QLatin1String("currency")) value += QStringLiteral(R"( office:currency="USD")");
      }
      // The shown text is worked out from a serial of the 1900 system, so a date from a 1904 book
      // is moved first: serial 0 becomes 1462.
      const double days = sheet::IsDateFormat(cell.format) ? v + double(shift) : v;
      const QString shown = shownText ? QStringLiteral("<text:p>%1</text:p>").arg(Escaped(sheet::FormatNumber(days, cell.format))) : QString();
      cells += QStringLiteral("<table:table-cell %1%2%3>%4</table:table-cell>").arg(value, style, formula, shown);
    }
    cells += QStringLiteral("</table:table-row>");
  }
  const QString ns = QStringLiteral(
      R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
      R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
      R"(xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" office:version="1.3")");
  // A sheet named Other, holding 99, comes before the one asked for, so a reader has to find the
  // sheet by name. After the rows comes one row repeated 1048000 times, of 1024 empty cells, so
  // the table's stated size is far beyond its data.
  const QString content =
      QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content %1><office:automatic-styles>%2</office:automatic-styles>)"
                     R"(<office:body><office:spreadsheet>%6<table:table table:name="Other"><table:table-row><table:table-cell office:value-type="float" office:value="99"><text:p>99</text:p></table:table-cell></table:table-row></table:table>)"
                     R"(<table:table table:name="%3"><table:table-column table:number-columns-repeated="%4"/>%5)"
                     R"(<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
                     R"(</table:table></office:spreadsheet></office:body></office:document-content>)")
          .arg(ns, styles, Escaped(sheet))
          .arg(1024)
          .arg(cells,
               dates == Dates::From1904
                   ? QStringLiteral(R"(<table:calculation-settings><table:null-date table:date-value="1904-01-01"/></table:calculation-settings>)")
                   : QString());
  const QString stylesPart = QStringLiteral(
      R"(<?xml version="1.0" encoding="UTF-8"?><office:document-styles %1><office:styles>)"
      R"(<style:default-style style:family="table-cell"/><style:style style:name="Default" style:family="table-cell"/>)"
      R"(</office:styles></office:document-styles>)").arg(ns);
  const QByteArray manifest =
      R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">)"
      R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
      R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/></manifest:manifest>)";
  // The mimetype comes first and is not deflated, as the format asks, so that its text can be read
  // at a fixed place near the start of the file.
  const QByteArray bytes = testzip::Zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", false},
                                         {QStringLiteral("content.xml"), content.toUtf8()},
                                         {QStringLiteral("styles.xml"), stylesPart.toUtf8()},
                                         {QStringLiteral("META-INF/manifest.xml"), manifest}})
                               .bytes;
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool Write(const QString &base, const QString &sheet, const Rows &rows, Dates dates) {
  // The first writer that fails ends the chain: the later files are not written, and those already
  // made stay on disk.
  return WriteXlsx(base + QStringLiteral(".xlsx"), sheet, rows, dates) &&
         WriteXls(base + QStringLiteral(".xls"), sheet, rows, dates) &&
         WriteOds(base + QStringLiteral(".ods"), sheet, rows, true, dates);
}

}  // namespace twinbooks

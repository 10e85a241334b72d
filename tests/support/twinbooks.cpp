#include "twinbooks.h"

#include <QFile>
#include <cstring>
#include <map>
#include <xlsxwriter.h>

namespace twinbooks {

namespace {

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
  std::memcpy(&bits, &v, sizeof bits);
  Put32(b, quint32(bits));
  Put32(b, quint32(bits >> 32));
}
void Record(QByteArray &s, quint16 type, const QByteArray &data) {
  Put16(s, type);
  Put16(s, quint16(data.size()));
  s.append(data);
}
// A string with a two-byte count, in UTF-16.
QByteArray WideString(const QString &t) {
  QByteArray b;
  Put16(b, quint16(t.size()));
  b.append(char(1));
  for (const QChar c : t) Put16(b, c.unicode());
  return b;
}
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
QByteArray Xf(quint16 format, bool style) {
  QByteArray b;
  Put16(b, 0);  // font
  Put16(b, format);
  Put16(b, style ? 0xFFF5 : 0x0001);
  b.append(QByteArray(14, '\0'));
  return b;
}

// The BIFF8 workbook stream of one sheet.
QByteArray Stream(const QString &sheet, const Rows &rows) {
  // Custom formats numbered from 164, one cell format per format code.
  std::map<QString, quint16> formatIds, xfOf;
  QStringList strings;
  for (const auto &row : rows)
    for (const Cell &c : row) {
      if (c.number && !c.format.isEmpty() && !formatIds.count(c.format)) {
        const quint16 id = quint16(164 + formatIds.size());
        formatIds[c.format] = id;
      }
      if (!c.number && !c.text.isEmpty() && !strings.contains(c.text)) strings << c.text;
    }
  QByteArray globals;
  Record(globals, 0x0809, Bof(0x0005));
  {
    QByteArray cp;
    Put16(cp, 1200);
    Record(globals, 0x0042, cp);
    QByteArray mode;
    Put16(mode, 0);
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
  for (int i = 0; i < 15; ++i) Record(globals, 0x00E0, Xf(0, true));
  Record(globals, 0x00E0, Xf(0, false));  // 15: General
  quint16 nextXf = 16;
  for (const auto &[code, id] : formatIds) {
    Record(globals, 0x00E0, Xf(id, false));
    xfOf[code] = nextXf++;
  }
  const qsizetype boundAt = globals.size();
  {
    QByteArray bs;
    Put32(bs, 0);  // patched below
    bs.append(char(0));
    bs.append(char(0));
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
    Record(globals, 0x00FC, sst);
  }
  Record(globals, 0x000A, {});

  QByteArray ws;
  Record(ws, 0x0809, Bof(0x0010));
  int columns = 0;
  for (const auto &row : rows) columns = std::max(columns, int(row.size()));
  {
    QByteArray dim;
    Put32(dim, 0);
    Put32(dim, quint32(rows.size()));
    Put16(dim, 0);
    Put16(dim, quint16(columns));
    Put16(dim, 0);
    Record(ws, 0x0200, dim);
  }
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const Cell &cell = rows[r][c];
      QByteArray d;
      Put16(d, quint16(r));
      Put16(d, quint16(c));
      if (cell.number) {
        Put16(d, cell.format.isEmpty() ? 15 : xfOf[cell.format]);
        PutF64(d, *cell.number);
        Record(ws, 0x0203, d);
      } else if (!cell.text.isEmpty()) {
        Put16(d, 15);
        Put32(d, quint32(strings.indexOf(cell.text)));
        Record(ws, 0x00FD, d);
      }
    }
  Record(ws, 0x000A, {});

  const quint32 sheetAt = quint32(globals.size());
  for (int i = 0; i < 4; ++i) globals[boundAt + 4 + i] = char((sheetAt >> (8 * i)) & 0xFF);
  return globals + ws;
}

// The stream in a compound file of 512-byte sectors: sector 0 the sector
// table, sector 1 the directory, the stream from sector 2 on.
QByteArray Compound(const QByteArray &stream) {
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
  Put32(f, 4096);        // small-stream cutoff
  Put32(f, 0xFFFFFFFE);  // first small-sector table sector
  Put32(f, 0);
  Put32(f, 0xFFFFFFFE);  // first further list sector
  Put32(f, 0);
  Put32(f, 0);  // the sector table is sector 0
  for (int i = 1; i < 109; ++i) Put32(f, 0xFFFFFFFF);
  // Sector 0: the table.
  QByteArray fat;
  Put32(fat, 0xFFFFFFFD);
  Put32(fat, 0xFFFFFFFE);
  for (quint32 i = 0; i < sectors; ++i) Put32(fat, i + 1 < sectors ? i + 3 : 0xFFFFFFFE);
  while (fat.size() < 512) Put32(fat, 0xFFFFFFFF);
  f.append(fat);
  // Sector 1: the directory.
  const auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    for (const QChar c : name) Put16(e, c.unicode());
    e.append(QByteArray(64 - e.size(), '\0'));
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
  f.append(entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0));
  f.append(entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, quint32(stream.size())));
  f.append(entry(QString(), 0, 0xFFFFFFFF, 0, 0));
  f.append(entry(QString(), 0, 0xFFFFFFFF, 0, 0));
  QByteArray body = stream;
  body.append(QByteArray(int(sectors * 512 - stream.size()), '\0'));
  f.append(body);
  return f;
}

bool WriteXlsx(const QString &path, const QString &sheet, const Rows &rows) {
  const QByteArray file = path.toUtf8(), name = sheet.toUtf8();
  lxw_workbook *book = workbook_new(file.constData());
  if (!book) return false;
  lxw_worksheet *ws = workbook_add_worksheet(book, name.constData());
  std::map<QString, lxw_format *> formats;
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const Cell &cell = rows[r][c];
      if (cell.number) {
        lxw_format *format = nullptr;
        if (!cell.format.isEmpty()) {
          auto &f = formats[cell.format];
          if (!f) {
            f = workbook_add_format(book);
            format_set_num_format(f, cell.format.toUtf8().constData());
          }
          format = f;
        }
        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *cell.number, format);
      } else if (!cell.text.isEmpty()) {
        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
      }
    }
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

bool WriteXls(const QString &path, const QString &sheet, const Rows &rows) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = Compound(Stream(sheet, rows));
  return f.write(bytes) == bytes.size();
}

bool Write(const QString &base, const QString &sheet, const Rows &rows) {
  return WriteXlsx(base + QStringLiteral(".xlsx"), sheet, rows) && WriteXls(base + QStringLiteral(".xls"), sheet, rows);
}

}  // namespace twinbooks

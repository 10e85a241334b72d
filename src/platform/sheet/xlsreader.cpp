// Legacy .xls workbooks through freexl and the workbook's own records.
// freexl hands over values without their number formats, and gives
// nothing for formula results and rich texts, so every cell that holds a
// value is read from the workbook's own records too (XlsCells) and shows
// as it does in the workbook, a cell under a merged cell empty; freexl's
// text of a label is kept, as it knows the older character sets. A sheet
// freexl cannot find or open is read from those records alone. Where they
// cannot be read the workbook is damaged and refused so, whatever freexl
// makes of it (a sheet it reads as empty, or as rows its records do not
// hold): no rows are read from a damaged file.
#include <QDate>
#include <QFile>
#include <freexl.h>

#include "platform/sheet/formulabook.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/xlscells.h"

namespace sheet {

namespace {

QString DateText(const char *iso) {
  const QString text = QString::fromUtf8(iso);
  const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return text;
  QString out = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
  if (text.size() > 10) out += text.mid(10);
  return out;
}

// Why freexl refused a workbook, for the message that names it.
QString Why(int status) {
  switch (status) {
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return QStringLiteral("it is no Excel 97-2003 workbook");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("it holds no workbook of a version this program reads");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("its texts are in a character set this program cannot read");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("it is too large to read");
  }
  return QStringLiteral("the file is damaged");
}

// The message of a workbook freexl refused, with its reason.
QString Unread(const QString &path, const QString &why) {
  return QStringLiteral("The workbook %1 could not be read: %2. Save it again from a spreadsheet program and import "
                        "that.")
      .arg(path, why);
}

struct Handle {
  const void *h = nullptr;
  ~Handle() {
    if (h) freexl_close(h);
  }
};

}  // namespace

ReadResult ReadXls(const QString &path, const QString &sheetName, RowFeeder &feeder) {
  Handle xls;
  {
    // A file that is no compound file at all is said to be none, whatever
    // freexl makes of its few bytes.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.read(8) != QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
      return {ReadStatus::CannotOpen, Unread(path, Why(FREEXL_CFBF_INVALID_SIGNATURE))};
  }
  const QByteArray name = QFile::encodeName(path);
  // freexl's sheet, where it can open the workbook and find and open the
  // sheet; else the workbook's own records are read alone, and where they
  // cannot be either, the workbook is refused for what stopped freexl.
  int status = freexl_open(name.constData(), &xls.h);
  // freexl takes some sound workbooks for crafted ones (Gnumeric's, where a
  // cell holds an empty text) and then gives no workbook, though it says
  // the open went well.
  if (status == FREEXL_OK && !xls.h) status = FREEXL_CRAFTED_FILE;
  unsigned int password = 0;
  if (status == FREEXL_OK && freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED)
    return {ReadStatus::CannotOpen, Unread(path, QStringLiteral("it is protected by a password"))};
  unsigned int sheets = 0;
  if (status == FREEXL_OK)
    if (const int s = freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets); s != FREEXL_OK) {
      status = s;
      sheets = 0;
    }
  int found = -1;
  for (unsigned int i = 0; i < sheets && found < 0; ++i) {
    const char *sheet = nullptr;
    if (freexl_get_worksheet_name(xls.h, static_cast<unsigned short>(i), &sheet) == FREEXL_OK && sheet &&
        SheetNamed(QString::fromUtf8(sheet), sheetName))
      found = int(i);
  }
  if (found >= 0)
    if (const int s = freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(found)); s != FREEXL_OK) {
      status = s;
      found = -1;
    }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (found >= 0) freexl_worksheet_dimensions(xls.h, &rows, &columns);
  XlsCells own;
  const XlsCells::Outcome outcome = own.Read(path, sheetName, feeder.rows(), feeder.columns());
  if (found < 0) {
    // The sheet is found by its own record, or the workbook is refused for
    // want of it where either reader could list its sheets, else for what
    // stopped freexl.
    const bool listed = outcome == XlsCells::Outcome::NoSheet || status == FREEXL_OK;
    if (outcome != XlsCells::Outcome::Read && listed)
      return {ReadStatus::NoSheet, QStringLiteral("The workbook has no sheet named %1.").arg(sheetName)};
    if (outcome != XlsCells::Outcome::Read) return {ReadStatus::CannotOpen, Unread(path, Why(status))};
  }
  if (outcome == XlsCells::Outcome::NotRead)
    return {ReadStatus::CannotOpen, Unread(path, QStringLiteral("the file is damaged"))};
  const bool ownRead = outcome == XlsCells::Outcome::Read;
  const unsigned int lastRow = qMin<unsigned int>(qMax<unsigned int>(rows, unsigned(own.Rows())), unsigned(feeder.rows()));
  const unsigned short lastColumn =
      static_cast<unsigned short>(qMin<int>(qMax<int>(columns, own.Columns()), feeder.columns()));
  const QString general = QStringLiteral("General");
  for (unsigned int r = 0; r < lastRow; ++r) {
    QStringList cells;
    for (unsigned short c = 0; c < lastColumn; ++c) {
      // A cell under a merged cell shows nothing.
      if (ownRead && own.Covered(int(r), c)) {
        cells << QString();
        continue;
      }
      FreeXL_CellValue v;
      const bool given = found >= 0 && freexl_get_cell_value(xls.h, r, c, &v) == FREEXL_OK;
      const bool isText = given && (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT);
      if (const XlsCell *cell = ownRead ? own.At(int(r), c) : nullptr) {
        if (cell->formula) feeder.Formula(int(r), c, cell->code);
        switch (cell->kind) {
          case XlsCell::Kind::Unreadable: feeder.Refuse(int(r), c, cell->text); return {};
          case XlsCell::Kind::Text:
            // freexl's text of a label, which knows the older workbooks'
            // character sets.
            cells << (isText && cell->label ? QString::fromUtf8(v.value.text_value) : cell->text);
            continue;
          case XlsCell::Kind::Number:
            if (!cell->formula) feeder.NumberCell(int(r), c, cell->value, cell->code);
            cells << feeder.NumberText(c, cell->value, cell->code, own.DateShift());
            continue;
        }
      }
      QString text;
      if (given) {
        switch (v.type) {
          case FREEXL_CELL_INT:
            feeder.NumberCell(int(r), c, double(v.value.int_value), general);
            text = feeder.NumberText(c, double(v.value.int_value), general, 0);
            break;
          case FREEXL_CELL_DOUBLE:
            feeder.NumberCell(int(r), c, v.value.double_value, general);
            text = feeder.NumberText(c, v.value.double_value, general, 0);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
            text = DateText(v.value.text_value);
            // A date column takes the date alone.
            if (feeder.reading().dates.contains(c)) text = text.section(u' ', 0, 0);
            break;
          case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
          default: break;
        }
      }
      cells << text;
    }
    feeder.Row(int(r), cells);
  }
  if (feeder.HasFormulas() && feeder.fault().isEmpty()) {
    // The formulas are settled over every sheet's cells.
    std::size_t cellsHeld = 0;
    try {
      FormulaBook book;
      const BookCount count(book, cellsHeld);
      if (!XlsCells::ReadBook(path, book)) return {ReadStatus::CannotOpen, Unread(path, Why(status))};
      feeder.Settle(book, book.SheetIndex(sheetName));
    } catch (const std::bad_alloc &) {
      return {ReadStatus::CannotOpen, OutOfReaderMemory(path, cellsHeld)};
    }
  }
  return {};
}

}  // namespace sheet

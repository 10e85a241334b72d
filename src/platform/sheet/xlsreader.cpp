// Legacy .xls workbooks through freexl. freexl hands over values without
// their number formats, and formula cells without their results, so a
// number cell's format and a formula's result are read from the
// workbook's own records (XlsNumbers) and the cell shows as it does in the
// workbook; only when those records cannot be read do numbers show as
// "General" shows them and dates as month/day/year.
#include <QDate>
#include <QFile>
#include <freexl.h>

#include "platform/sheet/numberformat.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/xlsnumbers.h"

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
  if (const int status = freexl_open(name.constData(), &xls.h); status != FREEXL_OK)
    return {ReadStatus::CannotOpen, Unread(path, Why(status))};
  unsigned int password = 0;
  if (freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
    return {ReadStatus::CannotOpen, Unread(path, QStringLiteral("it is protected by a password"))};
  unsigned int sheets = 0;
  freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets);
  int found = -1;
  for (unsigned int i = 0; i < sheets && found < 0; ++i) {
    const char *sheet = nullptr;
    if (freexl_get_worksheet_name(xls.h, static_cast<unsigned short>(i), &sheet) == FREEXL_OK && sheet &&
        SheetNamed(QString::fromUtf8(sheet), sheetName))
      found = int(i);
  }
  if (found < 0) return {ReadStatus::NoSheet, QStringLiteral("The workbook has no sheet named %1.").arg(sheetName)};
  if (const int status = freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(found)); status != FREEXL_OK)
    return {ReadStatus::CannotOpen, Unread(path, Why(status))};
  unsigned int rows = 0;
  unsigned short columns = 0;
  freexl_worksheet_dimensions(xls.h, &rows, &columns);
  const unsigned int lastRow = qMin<unsigned int>(rows, unsigned(feeder.rows()));
  const unsigned short lastColumn = static_cast<unsigned short>(qMin<int>(columns, feeder.columns()));
  XlsNumbers numbers;
  const bool formatsKnown = numbers.Read(path, sheetName, int(lastRow), lastColumn);
  const QString general = QStringLiteral("General");
  for (unsigned int r = 0; r < lastRow; ++r) {
    QStringList cells;
    for (unsigned short c = 0; c < lastColumn; ++c) {
      FreeXL_CellValue v;
      QString text;
      if (freexl_get_cell_value(xls.h, r, c, &v) == FREEXL_OK) {
        const bool isText = v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT;
        if (const XlsNumberCell *shown = formatsKnown && !isText ? numbers.At(int(r), c) : nullptr) {
          if (shown->kind == XlsNumberCell::Kind::NoResult) {
            feeder.NoResult(int(r), c);
            return {};
          }
          cells << (shown->kind == XlsNumberCell::Kind::Text ? shown->text
                                                             : feeder.NumberText(c, shown->value, shown->code));
          continue;
        }
        switch (v.type) {
          case FREEXL_CELL_INT: text = feeder.NumberText(c, double(v.value.int_value), general); break;
          case FREEXL_CELL_DOUBLE: text = feeder.NumberText(c, v.value.double_value, general); break;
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
  return {};
}

}  // namespace sheet

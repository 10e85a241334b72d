// Legacy .xls workbooks through freexl. freexl hands over values without
// their number formats, so a number cell's format is read from the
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

struct Handle {
  const void *h = nullptr;
  ~Handle() {
    if (h) freexl_close(h);
  }
};

}  // namespace

ReadResult ReadXls(const QString &path, const QString &sheetName, RowFeeder &feeder) {
  Handle xls;
  const QByteArray name = QFile::encodeName(path);
  if (freexl_open(name.constData(), &xls.h) != FREEXL_OK)
    return {ReadStatus::CannotOpen, QStringLiteral("The workbook %1 could not be read.").arg(path)};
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
  if (freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(found)) != FREEXL_OK)
    return {ReadStatus::CannotOpen, QStringLiteral("The workbook %1 could not be read.").arg(path)};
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
        const bool number = v.type == FREEXL_CELL_INT || v.type == FREEXL_CELL_DOUBLE || v.type == FREEXL_CELL_DATE ||
                            v.type == FREEXL_CELL_DATETIME || v.type == FREEXL_CELL_TIME;
        const XlsNumberCell *shown = formatsKnown && number ? numbers.At(int(r), c) : nullptr;
        if (shown) {
          cells << feeder.NumberText(c, shown->value, shown->code);
          continue;
        }
        switch (v.type) {
          case FREEXL_CELL_INT: text = feeder.NumberText(c, double(v.value.int_value), general); break;
          case FREEXL_CELL_DOUBLE: text = feeder.NumberText(c, v.value.double_value, general); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME: text = DateText(v.value.text_value); break;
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

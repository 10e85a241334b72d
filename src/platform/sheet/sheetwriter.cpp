#include "platform/sheet/sheetwriter.h"

#include <QFile>
#include <xlsxwriter.h>

namespace sheet {

bool WriteWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error) {
  const QByteArray name = QFile::encodeName(path);
  lxw_workbook *book = workbook_new(name.constData());
  if (!book) {
    if (error) *error = QStringLiteral("The workbook %1 could not be created.").arg(path);
    return false;
  }
  lxw_format *bold = workbook_add_format(book);
  format_set_bold(bold);
  for (const SheetData &data : sheets) {
    const QByteArray sheetName = data.name.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(book, sheetName.constData());
    if (!ws) continue;
    for (int r = 0; r < data.rows.size(); ++r) {
      const QStringList &row = data.rows[r];
      for (int c = 0; c < row.size(); ++c) {
        if (row[c].isEmpty()) continue;
        const QByteArray text = row[c].toUtf8();
        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(),
                               r == 0 && data.boldFirstRow ? bold : nullptr);
      }
    }
  }
  const lxw_error rc = workbook_close(book);
  if (rc != LXW_NO_ERROR) {
    if (error) *error = QStringLiteral("The workbook %1 could not be written (%2).").arg(path, lxw_strerror(rc));
    return false;
  }
  return true;
}

}  // namespace sheet

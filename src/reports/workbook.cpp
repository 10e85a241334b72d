#include "reports/workbook.h"

#include <QFile>
#include <xlsxwriter.h>

namespace reports {

bool WriteWorkbook(const QString &path, const Sheet &sheet, QString *error) {
  // The workbook is written beside the file and takes its place when whole.
  const QString part = path + QStringLiteral(".part");
  const QByteArray file = QFile::encodeName(part);
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;  // rows go to the file as they are written
  lxw_workbook *book = workbook_new_opt(file.constData(), &options);
  if (!book) {
    if (error) *error = QStringLiteral("The workbook could not be created.");
    return false;
  }
  lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
  lxw_format *title = workbook_add_format(book);
  format_set_bold(title);
  format_set_font_size(title, 8);
  const int columns = int(sheet.columns.size());
  if (columns > 0) worksheet_set_column(ws, 0, lxw_col_t(columns - 1), 15, nullptr);
  lxw_error failed = LXW_NO_ERROR;
  for (int c = 0; c < columns && !failed; ++c)
    failed = worksheet_write_string(ws, 0, lxw_col_t(c), sheet.columns[c].toUpper().toUtf8().constData(), title);
  for (int r = 0; r < sheet.rows.size() && !failed; ++r) {
    const QStringList &row = sheet.rows[r];
    for (int c = 0; c < row.size() && !failed; ++c) {
      if (row[c].isEmpty()) continue;
      failed = worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), row[c].toUtf8().constData(), nullptr);
    }
  }
  const lxw_error closed = workbook_close(book);
  if (failed || closed) {
    if (error) *error = QString::fromLatin1(lxw_strerror(failed ? failed : closed));
    QFile::remove(part);
    return false;
  }
  if ((QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(part, path)) {
    if (error) *error = QStringLiteral("The file %1 could not be replaced.").arg(path);
    QFile::remove(part);
    return false;
  }
  return true;
}

}  // namespace reports

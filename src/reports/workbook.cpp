/*
 * Writes a sheet to an xlsx file through libxlsxwriter: bold upper-case headings in row 0, then
 * the data rows as text. Everything goes to a part file, which is committed to the wanted name
 * only after the writes and the close have succeeded.
 */
#include "reports/workbook.h"

#include <QFile>
#include <cerrno>
#include <xlsxwriter.h>

#include "platform/outputfile.h"

namespace reports {

bool WriteWorkbook(const QString &path, const Sheet &sheet, QString *error) {
  // The workbook writer writes a file by its name: the road's new file
  // beside the name, which takes the name's place when whole.
  platform::OutputFile out(path, platform::OutputKind::Workbook);
  if (!out.open(error)) return false;
  const QByteArray file = QFile::encodeName(out.partPath());
  lxw_workbook_options options = {};
  // In this mode a finished row cannot be reached again, so the cells must be written row by row
  // from the top.
  options.constant_memory = LXW_TRUE;  // rows go to the file as they are written
  errno = 0;
  lxw_workbook *book = workbook_new_opt(file.constData(), &options);
  if (!book) {
    if (error) *error = platform::OutputWriteFailure(path, errno, QStringLiteral("the workbook could not be made"));
    return false;
  }
  lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
  lxw_format *title = workbook_add_format(book);
  format_set_bold(title);
  format_set_font_size(title, 8);
  const int columns = int(sheet.columns.size());
  // Four columns give the range 0 to 3; with none, the last index would be -1, hence the test.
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
  errno = 0;
  // Closing also frees the workbook, so it is done after a failed write too; the write's error is
  // then the one reported.
  const lxw_error closed = workbook_close(book);
  if (failed || closed) {
    if (error)
      *error = platform::OutputWriteFailure(path, errno, QString::fromLatin1(lxw_strerror(failed ? failed : closed)));
    return false;
  }
  return out.commit(error);
}

}  // namespace reports

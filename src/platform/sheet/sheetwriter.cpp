/*
 * Writes lists of text rows to an .xlsx workbook through libxlsxwriter. The book is built under
 * the part path of an OutputFile, and only the commit at the end puts it in the place of the
 * wanted name, so each early return leaves without committing.
 */
#include "platform/sheet/sheetwriter.h"

#include <QFile>
#include <cerrno>
#include <xlsxwriter.h>

#include "platform/outputfile.h"

namespace sheet {

bool WriteWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error) {
  // The workbook writer writes a file by its name: the road's new file
  // beside the name, which takes the name's place when whole.
  platform::OutputFile out(path, platform::OutputKind::Workbook);
  if (!out.open(error)) return false;
  const QByteArray name = QFile::encodeName(out.partPath());
  // Cleared so that the reason given below comes from this call and not from an older failure.
  errno = 0;
  lxw_workbook *book = workbook_new(name.constData());
  if (!book) {
    if (error) *error = platform::OutputWriteFailure(path, errno, QStringLiteral("the workbook could not be made"));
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
        // Skipped cells still count: a, empty, b puts b in column C.
        if (row[c].isEmpty()) continue;
        const QByteArray text = row[c].toUtf8();
        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(),
                               r == 0 && data.boldFirstRow ? bold : nullptr);
      }
    }
  }
  errno = 0;
  // Closing writes the file and frees the book, on failure too, so neither book nor bold may be
  // used after it.
  const lxw_error rc = workbook_close(book);
  if (rc != LXW_NO_ERROR) {
    if (error) *error = platform::OutputWriteFailure(path, errno, QString::fromLatin1(lxw_strerror(rc)));
    return false;
  }
  return out.commit(error);
}

}  // namespace sheet

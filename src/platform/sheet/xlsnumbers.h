#pragma once
// The number cells of one sheet of a legacy .xls workbook with the number
// format each is shown under, read from the workbook's own records (the
// compound file's "Workbook" stream: its FORMAT, XF, DATEMODE and
// BOUNDSHEET records, then the sheet's NUMBER, RK, MULRK and FORMULA
// cells, with the STRING record of a formula's text). freexl hands a
// cell's value without its format, and a formula's cell without its
// result; this is what a cell's displayed text needs besides. Every length and offset is checked
// against the bytes there are: a damaged file reads as "not known".
#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/sheet/numberformat.h"

namespace sheet {

struct XlsNumberCell {
  enum class Kind {
    Number,    // a number, or a formula's number result
    Text,      // a formula's result that shows as `text` (a text, TRUE/FALSE, an error)
    NoResult,  // a formula whose result the file does not hold
  };
  Kind kind = Kind::Number;
  double value = 0;  // dates as days from 1899-12-30, whatever the workbook's date system
  QString code;      // the number format code the cell shows its value under
  QString text;      // Kind::Text: what the cell shows
};

class XlsNumbers {
 public:
  // Reads the number cells of the sheet named `sheetName` (letter case
  // aside) in the rows below `rows` and the columns below `columns`; false
  // when the file, its records or the sheet cannot be read (the formats are
  // then not known).
  bool Read(const QString &path, const QString &sheetName, int rows, int columns);
  // The number or formula cell at row, column (0 based), or null.
  const XlsNumberCell *At(int row, int column) const;

 private:
  QHash<quint64, XlsNumberCell> cells_;
};

// The "Workbook" (or older "Book") stream of a compound file's bytes;
// empty when there is none or the file is damaged.
QByteArray WorkbookStream(const QByteArray &file);

}  // namespace sheet

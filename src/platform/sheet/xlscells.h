#pragma once
// The cells of one sheet of a legacy .xls workbook as its own records hold
// them (the compound file's "Workbook" stream: its FORMAT, XF, DATEMODE,
// SST and BOUNDSHEET records, then the sheet's LABEL, LABELSST, RSTRING,
// NUMBER, RK, MULRK, BOOLERR and FORMULA cells, with the STRING record of
// a formula's text, and its MERGEDCELLS). freexl hands a number without
// its format, gives nothing for a formula's result or a rich text, and
// cannot always find a sheet; what it leaves out is read here. Every
// length and offset is checked against the bytes there are: a damaged file
// reads as "not read", a cell whose record cannot be read is kept as such.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

#include "platform/sheet/numberformat.h"

namespace sheet {

struct XlsCell {
  enum class Kind {
    Number,       // a number, or a formula's number result
    Text,         // shows as `text`: a text, a formula's text result, TRUE/FALSE, an error
    Unreadable,   // a record that cannot be read (`text` says why)
  };
  Kind kind = Kind::Number;
  double value = 0;  // the number held, a date in the workbook's own count of days (DateShift)
  QString code;      // the number format code the cell shows its value under
  QString text;
  bool label = false;  // a text cell of its own (not a formula's result)
  // A formula's cell: it shows its stored result (an empty text where the
  // file holds none) till the workbook's formulas are settled.
  bool formula = false;
};

class FormulaBook;

class XlsCells {
 public:
  enum class Outcome { Read, NoSheet, NotRead };
  // Reads the cells of the sheet named `sheetName` (letter case aside) in
  // the rows below `rows` and the columns below `columns`. NotRead: the
  // file or its records cannot be read.
  Outcome Read(const QString &path, const QString &sheetName, int rows, int columns);
  // Every cell of every sheet put in the book, for the formulas of the
  // sheet read to be settled over; false when the records cannot be read.
  static bool ReadBook(const QString &path, FormulaBook &book);
  // The cell at row, column (0 based), or null.
  const XlsCell *At(int row, int column) const;
  // Whether the cell lies under a merged cell other than its first: the
  // sheet shows it empty.
  bool Covered(int row, int column) const;
  // One past the last row and column that hold a cell.
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Whether the workbook is of BIFF8 (Excel 97 and later), whose texts are
  // held in Unicode.
  bool Biff8() const { return biff8_; }
  // The days the workbook's serials count from after the 1900 system's
  // day 0 (k1904Days in the 1904 system).
  double DateShift() const { return dateShift_; }

 private:
  struct Range {
    int firstRow, lastRow, firstColumn, lastColumn;
  };
  QHash<quint64, XlsCell> cells_;
  std::vector<Range> merged_;
  int rows_ = 0, columns_ = 0;
  bool biff8_ = true;
  double dateShift_ = 0;
};

// The "Workbook" (or older "Book") stream of a compound file's bytes;
// empty when there is none or the file is damaged.
QByteArray WorkbookStream(const QByteArray &file);

}  // namespace sheet

#pragma once
// One sheet written three times, as a user's spreadsheet program saves it:
// as an .xlsx workbook (libxlsxwriter), as a legacy .xls workbook (a
// compound file holding BIFF8 records: formats, cell formats, shared
// strings, NUMBER and FORMULA cells) and as an .ods workbook. Number cells
// carry their number format in each. A formula is a sum of numbers
// ("=100+23.45"), text constants and cells of column A joined
// (="ABC", ="ABC"&A1), or DATE or DATEVALUE of constants.
#include <QList>
#include <QString>
#include <optional>

namespace twinbooks {

struct Cell {
  QString text;                 // a text cell (when no number)
  std::optional<double> number; // a number cell
  QString format;               // its number format code ("" General)
  // A formula cell ("=100+23.45", or a text constant such as ="ABC"): its
  // stored result is `number`, else `text`, unless `stored` is false (the
  // file holds no result, as some writers leave it).
  QString formula = {};
  bool stored = true;
};

inline Cell Text(const QString &t) { return {t, std::nullopt, {}}; }
inline Cell Number(double v, const QString &format = {}) { return {{}, v, format}; }
inline Cell Formula(const QString &f, double result, const QString &format = {}) { return {{}, result, format, f}; }
inline Cell FormulaText(const QString &f, const QString &result) { return {result, std::nullopt, {}, f}; }
inline Cell FormulaWithoutResult(const QString &f, const QString &format = {}) {
  return {{}, std::nullopt, format, f, false};
}

using Rows = QList<QList<Cell>>;

// The day a workbook counts its dates from: serial 1 is 1900-01-01, or, as
// some spreadsheet programs save a book, serial 0 is 1904-01-01 (an .xls's
// DATEMODE record, an .xlsx's date1904, an .ods's null date). A date
// cell's number is its serial in the book's own count.
enum class Dates { From1900, From1904 };

// Writes base + ".xlsx", base + ".xls" and base + ".ods"; false when any
// fails.
bool Write(const QString &base, const QString &sheet, const Rows &rows, Dates dates = Dates::From1900);

// The .ods workbook alone, its number cells with the data styles LibreOffice
// Calc gives their formats (false for a format it has none for here) and,
// when `shownText`, the text each shows, as Calc saves it.
bool WriteOds(const QString &path, const QString &sheet, const Rows &rows, bool shownText,
              Dates dates = Dates::From1900);

// The .xlsx workbook alone.
bool WriteXlsx(const QString &path, const QString &sheet, const Rows &rows, Dates dates = Dates::From1900);

// The .xls workbook alone.
bool WriteXls(const QString &path, const QString &sheet, const Rows &rows, Dates dates = Dates::From1900);

}  // namespace twinbooks

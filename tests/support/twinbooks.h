#pragma once
// One sheet written twice, as a user's spreadsheet program saves it: as an
// .xlsx workbook (libxlsxwriter) and as a legacy .xls workbook (a compound
// file holding BIFF8 records: formats, cell formats, shared strings,
// NUMBER cells). Number cells carry their number format in both.
#include <QList>
#include <QString>
#include <optional>

namespace twinbooks {

struct Cell {
  QString text;                 // a text cell (when no number)
  std::optional<double> number; // a number cell
  QString format;               // its number format code ("" General)
};

inline Cell Text(const QString &t) { return {t, std::nullopt, {}}; }
inline Cell Number(double v, const QString &format = {}) { return {{}, v, format}; }

using Rows = QList<QList<Cell>>;

// Writes base + ".xlsx" and base + ".xls"; false when either fails.
bool Write(const QString &base, const QString &sheet, const Rows &rows);

// The .xls workbook alone.
bool WriteXls(const QString &path, const QString &sheet, const Rows &rows);

}  // namespace twinbooks

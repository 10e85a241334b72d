#pragma once
// The parts of an .xlsx package the sheet reader needs besides the sheet:
// where the package keeps them, its number and cell formats, and its shared
// strings, held as one UTF-8 text with the end of each string.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "platform/sheet/numberformat.h"
#include "platform/ziparchive.h"

namespace sheet {

// The paths in the package of the parts that make up one sheet; `sheet`
// is empty when the workbook has no sheet of the name asked for.
struct XlsxParts {
  QString sheet, sharedStrings, styles;
  // The workbook counts its dates from 1904-01-01 (its date1904 setting,
  // long the default of one maker's spreadsheet program on the Mac).
  bool date1904 = false;
  // The workbook asks to have every formula worked out again when it is
  // opened (fullCalcOnLoad): its writer may have left every result at a
  // default, which the sheet never shows.
  bool recalculateOnLoad = false;
  // Every sheet of the workbook, in its order: its name and its part.
  std::vector<std::pair<QString, QString>> sheets;
};
XlsxParts FindXlsxParts(ZipArchive &zip, const QString &sheetName);

// The cell formats of the styles part (none when it is missing).
CellFormats ReadXlsxFormats(ZipArchive &zip, const QString &part);

// A text of the workbook as the sheet shows it: the characters XML cannot
// hold, written "_x0007_", decoded (and "_x005F_" back to the underscore
// that keeps a literal "_x0007_" from being read so).
QString XlsxText(QByteArrayView utf8);

// The workbook's shared strings, by index; rich text runs are joined and
// phonetic hints left out.
class SharedStrings {
 public:
  void Read(ZipArchive &zip, const QString &part);
  // Empty for an index past the last string (which names none: the
  // caller refuses the workbook).
  QString At(qsizetype index) const;
  qsizetype size() const { return qsizetype(ends_.size()); }

 private:
  QByteArray text_;
  std::vector<qsizetype> ends_;
};

}  // namespace sheet

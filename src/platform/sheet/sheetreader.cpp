#include "platform/sheet/sheetreader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/sheet/limits.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/textapart.h"
#include "platform/sheet/xlsapart.h"

namespace sheet {

QString RowFeeder::NumberText(int col, double value, const QString &code, const QString &saved) const {
  const bool number = reading_.numbers.contains(col);
  if ((number || reading_.percents.contains(col)) && IsPercentFormat(code)) return StoredNumber(value * 100);
  if (number) return StoredNumber(value);
  if (reading_.dates.contains(col) && IsDateFormat(code) && HasTimeOfDay(code))
    return QDate(1899, 12, 30).addDays(qint64(std::floor(value))).toString(QStringLiteral("MM/dd/yyyy"));
  const QString shown = saved.isEmpty() ? FormatNumber(value, code) : saved;
  const int digits = reading_.digits.value(col);
  const bool general = code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
  if (digits > 0 && general && value >= 0 && value == std::floor(value) && shown.size() < digits &&
      std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); }))
    return shown.rightJustified(digits, u'0');
  return shown;
}

namespace {

// "B12" for row 11, column 1.
QString CellName(int row, int col) {
  QString letters;
  for (int n = col + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters + QString::number(row + 1);
}

}  // namespace

void RowFeeder::NoResult(int row, int col) {
  if (!fault_.isEmpty()) return;
  fault_ = QStringLiteral("Cell %1 holds a formula whose result the file does not hold. Open the workbook in a "
                          "spreadsheet program and save it again, so that every formula keeps its result.")
               .arg(CellName(row, col));
}

void RowFeeder::WrongResult(int row, int col) {
  if (!fault_.isEmpty()) return;
  fault_ = QStringLiteral("Cell %1 holds a formula that gives a text, but the file holds its result as a number. "
                          "Open the workbook in a spreadsheet program, have it work the formulas out again and "
                          "save it, so that every formula keeps its result.")
               .arg(CellName(row, col));
}

void RowFeeder::Refuse(int row, int col, const QString &why) {
  if (!fault_.isEmpty()) return;
  fault_ = QStringLiteral("Cell %1 %2: the workbook is damaged.").arg(CellName(row, col), why);
}

void RowFeeder::Row(int index, QStringList cells) {
  if (!fault_.isEmpty()) return;
  if (index <= last_) {
    fault_ = QStringLiteral("Row %1 of the sheet comes after row %2: the rows are out of order or repeated.")
                 .arg(index + 1)
                 .arg(last_ + 1);
    return;
  }
  last_ = index;
  // A row at or past the limit still shows that the empty rows before it
  // belong to the sheet.
  const int upTo = index < rows_ ? index : rows_;
  while (next_ < upTo) sink_(next_++, QStringList(QList<QString>(columns_)));
  if (index >= rows_) return;
  if (cells.size() > columns_) cells = cells.mid(0, columns_);
  while (cells.size() < columns_) cells << QString();
  for (QString &cell : cells) CapCell(cell);
  sink_(next_++, cells);
}

namespace {

// Whether the file begins as a zip package does: a newer workbook saved
// under the old name, which the .xlsx reader reads. Any other refused .xls
// keeps its own reader's reason.
bool IsZipPackage(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

// A read whose rows could not be handed on in order is refused.
ReadResult Refused(const QString &path, const ReadResult &r, const RowFeeder &feeder) {
  if (!r.ok() || feeder.fault().isEmpty()) return r;
  return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be read. %2").arg(path, feeder.fault())};
}

}  // namespace

ReadResult ReadSheet(const QString &path, const QString &sheetName, int rows, int columns, const RowSink &sink,
                     const ColumnReading &reading) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable())
    return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be opened.").arg(path)};
  if (rows <= 0 || columns <= 0) return {};
  const QString ext = info.suffix().toLower();
  // Rows are collected first only by the readers that must (none of the
  // workbook readers keep more than a row); a failed read hands nothing on.
  std::vector<std::pair<int, QStringList>> held;
  const RowSink keep = [&](int index, const QStringList &cells) { held.emplace_back(index, cells); };
  const bool stream = ext != QLatin1String("xls");
  RowFeeder feeder(rows, columns, stream ? sink : keep, reading);
  ReadResult r;
  if (ext == QLatin1String("csv") || ext == QLatin1String("txt")) {
    r = ReadDelimitedApart(path, u',', QStringLiteral("\""), rows, 0,
                           [&](qint64 index, qint64, const QStringList &fields) { feeder.Row(int(index), fields); });
  } else if (ext == QLatin1String("ods")) {
    r = ReadWorkbookApart(WorkbookKind::Ods, path, sheetName, feeder);
  } else if (ext == QLatin1String("xls")) {
    r = ReadXlsApart(path, sheetName, feeder);
    if (r.status == ReadStatus::CannotOpen && IsZipPackage(path)) {
      // A newer workbook saved under the old name.
      held.clear();
      RowFeeder again(rows, columns, sink, reading);
      return Refused(path, ReadWorkbookApart(WorkbookKind::Xlsx, path, sheetName, again), again);
    }
  } else {
    r = ReadWorkbookApart(WorkbookKind::Xlsx, path, sheetName, feeder);
  }
  r = Refused(path, r, feeder);
  if (!r.ok()) return r;
  for (const auto &[index, cells] : held) sink(index, cells);
  return r;
}

}  // namespace sheet

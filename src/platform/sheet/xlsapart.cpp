/*
 * Runs the file reader helper on a workbook and feeds what it sends to a RowFeeder. The feeder
 * supplies the limits and column readings that become the helper's arguments, then receives
 * refused cells and rows in the order their messages arrive. The helper's closing answer is turned
 * into the ReadResult once the messages are done.
 */
#include "platform/sheet/xlsapart.h"

#include "platform/filereader/client.h"

namespace sheet {

namespace {

// The columns read as numbers, as percentages or as dates ("2,5") and the
// code columns with their digits ("3=5,4=9"), as the helper's last
// arguments take them.
QString Columns(const QSet<int> &columns) {
  QStringList out;
  // A QSet has no fixed order, so {2, 5} may go as "2,5" or "5,2".
  for (int col : columns) out << QString::number(col);
  return out.join(QLatin1Char(','));
}

QString DigitColumns(const ColumnReading &reading) {
  QStringList out;
  for (auto it = reading.digits.cbegin(); it != reading.digits.cend(); ++it)
    out << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
  return out.join(QLatin1Char(','));
}

}  // namespace

QString HelperOperation(WorkbookKind kind) {
  switch (kind) {
    case WorkbookKind::Xlsx: return QStringLiteral("xlsx");
    case WorkbookKind::Ods: return QStringLiteral("ods");
    // Leaves the switch for the shared return, which also gives every path a value.
    case WorkbookKind::Xls: break;
  }
  return QStringLiteral("xls");
}

ReadResult ReadWorkbookApart(WorkbookKind kind, const QString &path, const QString &sheetName, RowFeeder &feeder) {
  // Arguments go by place: an empty set still sends its empty list, so those after it do not
  // shift.
  const filereader::Answer a =
      filereader::RunRaw({HelperOperation(kind), path, sheetName, QString::number(feeder.rows()),
                       QString::number(feeder.columns()), Columns(feeder.reading().numbers),
                       DigitColumns(feeder.reading()), Columns(feeder.reading().percents),
                       Columns(feeder.reading().dates)},
                      [&](filereader::Kind kind, QByteArrayView fields) {
                        filereader::FieldsIn in(fields);
                        if (kind == filereader::RefusedCell) {
                          // Declarators are initialised left to right, so the row is read before
                          // the column.
                          const qint32 row = in.i32(), col = in.i32();
                          const quint8 refusal = in.u8();
                          const QString why = in.text();
                          // Kind numbers past NoDate (4), such as 5, become CannotWorkOut, so the
                          // cell is still refused.
                          if (in.ok() && row >= 0 && col >= 0)
                            feeder.Refused({refusal <= RefusedCell::NoDate ? RefusedCell::Kind(refusal)
                                                                            : RefusedCell::CannotWorkOut,
                                            row, col, why});
                          return;
                        }
                        if (kind != filereader::SheetRow) return;
                        const qint32 index = in.i32();
                        QStringList cells = in.texts();
                        if (in.ok() && index >= 0) feeder.Row(index, std::move(cells));
                      });
  if (a.ok()) return {};
  // Tested before the general case, which would otherwise report a missing sheet as a file that
  // cannot be opened.
  if (a.whole && a.status == filereader::NotFound) return {ReadStatus::NoSheet, a.message};
  if (a.whole) return {ReadStatus::CannotOpen, a.message};
  return {ReadStatus::CannotOpen, QStringLiteral("The workbook %1 could not be read. %2").arg(path, a.message)};
}

}  // namespace sheet

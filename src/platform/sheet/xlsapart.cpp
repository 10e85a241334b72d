#include "platform/sheet/xlsapart.h"

#include "platform/filereader/client.h"

namespace sheet {

ReadResult ReadXlsApart(const QString &path, const QString &sheetName, RowFeeder &feeder) {
  const filereader::Answer a =
      filereader::Run({QStringLiteral("xls"), path, sheetName, QString::number(feeder.rows()),
                       QString::number(feeder.columns())},
                      [&](filereader::Kind kind, QDataStream &in) {
                        if (kind != filereader::SheetRow) return;
                        qint32 index = -1;
                        QStringList cells;
                        in >> index >> cells;
                        if (in.status() == QDataStream::Ok && index >= 0) feeder.Row(index, cells);
                      });
  if (a.ok()) return {};
  if (a.whole && a.status == filereader::NotFound) return {ReadStatus::NoSheet, a.message};
  if (a.whole) return {ReadStatus::CannotOpen, a.message};
  return {ReadStatus::CannotOpen, QStringLiteral("The workbook %1 could not be read.").arg(path)};
}

}  // namespace sheet

#pragma once
// Writes .xlsx workbooks: exports and the import templates.
#include <QList>
#include <QString>
#include <QStringList>

namespace sheet {

struct SheetData {
  QString name;
  QList<QStringList> rows;  // text cells, row by row
  bool boldFirstRow = true;
};

// One workbook with the given sheets, replacing a file of the same name.
// False (with the reason in *error) when the file could not be written.
bool WriteWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error = nullptr);

}  // namespace sheet

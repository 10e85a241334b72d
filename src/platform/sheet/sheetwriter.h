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

// One workbook with the given sheets, taking the place of a workbook of the
// same name (by the road every output takes, platform/outputfile.h). False
// (with the reason, naming the file, in *error) when the file could not be
// written; a file that stood at path is then as it was.
bool WriteWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error = nullptr);

}  // namespace sheet

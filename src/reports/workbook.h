#pragma once
// Writes a sheet as a new workbook (.xlsx): the column names in capitals,
// bold and small, on row 1, the rows below as text, every column 15 wide.
#include <QString>

#include "reports/exportdata.h"

namespace reports {

// False, with the reason in *error, when the file could not be written;
// then a file that stood at path is left as it was.
bool WriteWorkbook(const QString &path, const Sheet &sheet, QString *error);

}  // namespace reports

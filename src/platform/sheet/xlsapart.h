#pragma once
// Legacy .xls workbooks are read by the file reader helper, which runs
// ReadXls in a process of its own: libfreexl over-reads on crafted files,
// and only the helper may fall with it. Its crash or silence means the
// workbook cannot be read.
#include "platform/sheet/readers.h"

namespace sheet {

ReadResult ReadXlsApart(const QString &path, const QString &sheetName, RowFeeder &feeder);

}  // namespace sheet

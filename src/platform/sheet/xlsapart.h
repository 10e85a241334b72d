#pragma once
// Workbooks from outside (legacy .xls, .xlsx and .ods) are read by the file
// reader helper, which runs the reader of their kind in a process of its
// own with its limits: libfreexl over-reads on crafted files, and a crafted
// package or XML part must not cost this process its memory or its life.
// The helper's crash or silence means the workbook cannot be read. Rows
// reach the feeder as the helper sends them.
#include "platform/sheet/readers.h"

namespace sheet {

enum class WorkbookKind { Xls, Xlsx, Ods };

ReadResult ReadWorkbookApart(WorkbookKind kind, const QString &path, const QString &sheetName, RowFeeder &feeder);
inline ReadResult ReadXlsApart(const QString &path, const QString &sheetName, RowFeeder &feeder) {
  return ReadWorkbookApart(WorkbookKind::Xls, path, sheetName, feeder);
}

// The helper's name of a kind ("xls", "xlsx", "ods").
QString HelperOperation(WorkbookKind kind);

}  // namespace sheet

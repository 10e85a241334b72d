#pragma once
// Rows of a sheet made by a test or a benchmark, handed to an import as if
// its reader read them.
#include <QList>
#include <QStringList>

#include "import/importmodule.h"

namespace sheetrows {

// A source of rows already read; the rows must outlive the import.
inline imports::RowSource Of(const QList<QStringList> &rows) {
  return [&rows](const std::function<void(const QStringList &)> &row) {
    for (const QStringList &cells : rows) row(cells);
    return true;
  };
}

}  // namespace sheetrows

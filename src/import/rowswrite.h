#pragma once
// Rows of a table rewritten by their rowids in one statement, whatever
// their count: the values are handed to the engine by functions, not bound
// to an update run once per row.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "data/dbbatch.h"

namespace imports {

// Row r's value i (from 0): its bytes, and whether it is NULL.
using RowValue = std::function<std::pair<QByteArrayView, bool>(std::size_t row, int value)>;

// Row r's rowid.
using RowRowid = std::function<qint64(std::size_t row)>;

// Each of `rows` rows of `table` (by rowidOf, none twice) rewritten by
// `sets`, the SET list of an update of one row that names the row's values
// ?1 .. ?count; `value` gives them. The rows are written in the order of
// their rowids, each page of them once. False, with the batch failed, when
// the statement fails.
bool WriteRowsByRowid(DBBatch &batch, const QString &table, const QString &sets, int count, std::size_t rows,
                      const RowRowid &rowidOf, const RowValue &value, const QString &label);

}  // namespace imports

#pragma once
// Reading inside an import's batch: a query that cannot be read fails the
// batch, so a failed read is never taken for "no rows".
#include <QString>
#include <functional>
#include <optional>

#include "data/dbbatch.h"
#include "data/recordset.h"

namespace imports {

// Opens a read-only cursor that holds every row, for the reason why; false
// (and the batch failed) when it could not.
bool Read(DBBatch &batch, Recordset &rows, sql::Hold why, const QString &sql, const sql::Params &params = {});
// Opens a cursor that steps the rows, for a walk that reads each row once;
// false (and the batch failed) when it could not.
bool Step(DBBatch &batch, std::unique_ptr<sql::ForwardCursor> &rows, const QString &sql,
          const sql::Params &params = {});
// Hands each row of the query to `each`, in order, through a cursor that
// steps them, so no more than the row handed on is held however many are
// read: for a walk that reads each row once and writes nothing to what it
// reads while it walks. False (and the batch failed) when the query could
// not be read; the walk stops where the batch fails.
bool Each(DBBatch &batch, const QString &sql, const sql::Params &params,
          const std::function<void(const sql::ForwardCursor &)> &each);
// The first column of the first row as a number (0 without rows).
std::optional<qint64> Number(DBBatch &batch, const QString &sql, const sql::Params &params = {});
// Runs `update`, an UPDATE of `table` whose condition ends in "rowid
// BETWEEN ? AND ?", over the table's rowids a slice at a time, the slice's
// ends bound after `params`: the engine keeps the rowid of every row an
// UPDATE changes until it has found them all, so one statement over every
// staged row would hold a list as long as the rows.
bool UpdateBySlices(DBBatch &batch, const QString &table, const QString &update, const QString &label,
                    const sql::Params &params = {});
// "[1099MSA]" for a name that starts with a digit, the name otherwise.
QString Quoted(const QString &name);
// Text bound as stored: never null.
inline QVariant T(const QString &text) { return QVariant(text.isNull() ? QStringLiteral("") : text); }

}  // namespace imports

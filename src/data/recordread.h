#pragma once
// The opening every read of one stored record shares: the query run, and
// what became of it.
#include <QString>

#include "data/recordset.h"
#include "data/result.h"

namespace recordread {

// Runs the query into snap: Ok with the cursor on the record's row, Failed
// when the query could not be read, NotFound (the cursor closed) when it
// found no row.
result::Status Open(Recordset &snap, const QString &sql, const sql::Params &params);

}  // namespace recordread

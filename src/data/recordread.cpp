/*
 * Runs a one-record query and sorts its outcome into found, missing or failed.
 */
#include "data/recordread.h"

#include "data/statements.h"

namespace recordread {

result::Status Open(Recordset &snap, const QString &sql, const sql::Params &params) {
  if (!db().OpenSnap(snap, sql::Hold::Record, sql, params)) return result::Status::Failed;
  // The cursor stays open in snap for the caller.
  if (!snap->eof()) return result::Status::Ok;
  db().CloseSnap(snap);
  return result::Status::NotFound;
}

}  // namespace recordread

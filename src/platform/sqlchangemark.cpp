/*
 * Pairs two engine counters into one mark, because data_version does not move for the connection's
 * own commits.
 */
#include "platform/sqlchangemark.h"

#include <sqlite3.h>

#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"

namespace sql {

ChangeMark changeMarkOf(const Database &db) {
  ChangeMark mark;
  sqlite3 *h = Engine::handle(db);
  if (!h) return mark;
  mark.written = sqlite3_total_changes(h);
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    mark.version = sqlite3_column_int64(st, 0);
  // Reached after a failed prepare too: finalizing null does nothing, and version stays 0.
  sqlite3_finalize(st);
  return mark;
}

}  // namespace sql

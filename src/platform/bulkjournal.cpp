#include "platform/bulkjournal.h"
#include "platform/sqlengine.h"

#include <sqlite3.h>

namespace sql {

namespace {

QString journalMode(sqlite3 *h, const char *pragma) {
  sqlite3_stmt *st = nullptr;
  QString mode;
  if (sqlite3_prepare_v2(h, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    mode = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower();
  sqlite3_finalize(st);
  return mode;
}

}  // namespace

BulkJournalScope::BulkJournalScope(Database &db) : db_(db) {
  sqlite3 *h = Engine::handle(db_);
  if (!h || db_.transactionDepth() > 0 || !sqlite3_get_autocommit(h)) return;
  if (journalMode(h, "PRAGMA journal_mode") != QLatin1String("wal")) return;
  // The mode answers what it became: the log stays while a reader holds it.
  if (journalMode(h, "PRAGMA journal_mode = TRUNCATE") != QLatin1String("truncate")) return;
  // Every commit of the pass syncs its journal before the file is written,
  // so a power cut leaves the file as it was before the pass or after it.
  sqlite3_exec(h, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  active_ = true;
}

BulkJournalScope::~BulkJournalScope() {
  if (!active_) return;
  sqlite3 *h = Engine::handle(db_);
  if (!h) return;
  // Back to the log, which also removes the journal file; the pass's
  // transaction has ended before the scope does.
  journalMode(h, "PRAGMA journal_mode = WAL");
  sqlite3_exec(h, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

}  // namespace sql

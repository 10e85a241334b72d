#include "platform/sqlwholecheck.h"

#include <sqlite3.h>

namespace sql {

WholeFileCheck::WholeFileCheck(const QString &path, const FileKey &key, int pageSize, std::function<void()> done)
    : done_(std::move(done)) {
  thread_ = std::thread([this, path, key, pageSize] { run(path, key, pageSize); });
}

WholeFileCheck::~WholeFileCheck() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    if (connection_) sqlite3_interrupt(connection_);
  }
  if (thread_.joinable()) thread_.join();
}

QString WholeFileCheck::result() {
  if (thread_.joinable()) thread_.join();
  return result_;
}

void WholeFileCheck::run(const QString &path, const FileKey &key, int pageSize) {
  sqlite3 *db = nullptr;
  QString result;
  FileKey::countEngineDerivation(key.bytes());
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
          SQLITE_OK ||
      sqlite3_busy_timeout(db, kBusyTimeoutMs) != SQLITE_OK ||
      sqlite3_key(db, key.data(), key.size()) != SQLITE_OK ||
      sqlite3_exec(db, QByteArray("PRAGMA cipher_page_size = " + QByteArray::number(pageSize)).constData(), nullptr,
                   nullptr, nullptr) != SQLITE_OK) {
    result = QString::fromUtf8(sqlite3_errmsg(db));
  } else {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      connection_ = db;
      if (stopping_) sqlite3_interrupt(db);
    }
    // The whole check, not the quick one: an index that no longer matches
    // its table's rows (columns renamed in the file's list of tables)
    // shows only there. It reads each index against its table: with the
    // default 2 MB of cache every page would be deciphered again and again.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
      result = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    std::lock_guard<std::mutex> lock(mutex_);
    connection_ = nullptr;
  }
  sqlite3_close_v2(db);
  result_ = result;
  finished_ = true;
  if (done_) done_();
}

}  // namespace sql

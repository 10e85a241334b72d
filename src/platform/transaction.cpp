#include "platform/transaction.h"

#include <sqlite3.h>

#include <map>

#include "platform/sqlengine.h"

namespace sql {

namespace {
QString savepointName(int level) { return QStringLiteral("vt_sp%1").arg(level); }

// The watchers by connection; a connection's entry goes when it closes.
// Never destroyed: a connection still open when the process ends closes
// after the statics made later than it are gone.
std::map<const Database *, Transaction::Watcher> &watchers() {
  static auto *w = new std::map<const Database *, Transaction::Watcher>;
  return *w;
}

Transaction::Opener &opener() {
  static Transaction::Opener o;
  return o;
}

void ended(const Database &db, int level, bool kept) {
  const auto it = watchers().find(&db);
  if (it == watchers().end()) return;
  const Transaction::Watcher w = it->second;  // the watcher may close the connection
  w(level, kept);
}
}  // namespace

void Transaction::watchBegins(Opener o) { opener() = std::move(o); }
void Transaction::watch(const Database &db, Watcher watcher) { watchers()[&db] = std::move(watcher); }
bool Transaction::watched(const Database &db) { return watchers().count(&db) > 0; }
void Transaction::abandoned(const Database &db) {
  ended(db, 1, false);
  watchers().erase(&db);
}

Transaction::Transaction(Database &db) : db_(db), level_(db.txDepth_ + 1) {
  db_.exec(level_ == 1 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + savepointName(level_));
  db_.txDepth_ = level_;
  if (level_ == 1 && opener()) opener()(db_);
}

Transaction::~Transaction() {
  if (active_) {
    try {
      rollback();
    } catch (...) {
    }
  }
}

void Transaction::commit() {
  if (!active_) return;
  try {
    db_.exec(level_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepointName(level_));
  } catch (...) {
    rollback();
    throw;
  }
  active_ = false;
  db_.txDepth_ = level_ - 1;
  ended(db_, level_, true);
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  db_.txDepth_ = level_ - 1;
  // Whatever the statements below do, the level's work is not kept.
  ended(db_, level_, false);
  if (!db_.isOpen() || sqlite3_get_autocommit(Engine::handle(db_))) return;  // the engine already ended it
  if (level_ == 1) {
    db_.exec(QStringLiteral("ROLLBACK"));
  } else {
    db_.exec(QStringLiteral("ROLLBACK TO ") + savepointName(level_));
    db_.exec(QStringLiteral("RELEASE ") + savepointName(level_));
  }
}

}  // namespace sql

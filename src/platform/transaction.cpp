#include "platform/transaction.h"

#include <sqlite3.h>

namespace sql {

namespace {
QString savepointName(int level) { return QStringLiteral("vt_sp%1").arg(level); }
}  // namespace

Transaction::Transaction(Database &db) : db_(db), level_(db.txDepth_ + 1) {
  db_.exec(level_ == 1 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + savepointName(level_));
  db_.txDepth_ = level_;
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
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  db_.txDepth_ = level_ - 1;
  if (!db_.isOpen() || sqlite3_get_autocommit(db_.handle())) return;  // the engine already ended it
  if (level_ == 1) {
    db_.exec(QStringLiteral("ROLLBACK"));
  } else {
    db_.exec(QStringLiteral("ROLLBACK TO ") + savepointName(level_));
    db_.exec(QStringLiteral("RELEASE ") + savepointName(level_));
  }
}

}  // namespace sql

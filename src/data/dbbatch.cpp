#include "data/dbbatch.h"

#include <vector>

#include "data/statements.h"
#include "platform/transaction.h"

namespace {

struct PendingFailure {
  int number;
  QString statement;
  QString from;
};

// Failures of batches whose transaction has not ended yet.
std::vector<PendingFailure> &pending() {
  static std::vector<PendingFailure> list;
  return list;
}

// Once no transaction is open, the failures are logged for good.
void flushWhenOutside() {
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) {
    pending().clear();  // no database to log into
    return;
  }
  if (d->transactionDepth() > 0) return;
  auto list = std::move(pending());
  pending().clear();
  for (const auto &f : list) db().LogFailure(f.number, f.statement, f.from);
}

// The failed statement of the last unit that failed: its number and the
// engine's words.
struct UnitFailure {
  int number = 0;
  QString text;
};
UnitFailure &lastUnitFailure() {
  static UnitFailure failure;
  return failure;
}

void noteFailure(int number) {
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  lastUnitFailure() = {number, d ? d->lastFailure() : QString()};
}

}  // namespace

QString UnitFailureCause() {
  const UnitFailure &f = lastUnitFailure();
  if (f.number == 0) return {};
  if (f.number == sql::err::Locked)
    return QStringLiteral("the database file stayed locked by another program or connection");
  if (f.number == sql::err::TableLocked)
    return QStringLiteral("a table it had to change was still being read by the program itself");
  if (f.text.contains(QLatin1String("out of memory"), Qt::CaseInsensitive))
    return QStringLiteral("the computer ran out of memory");
  return {};
}

DBBatch::DBBatch(Nested nested) {
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) {
    failed_ = failedToBegin_ = true;
    return;
  }
  joined_ = nested == Nested::Joined && d->transactionDepth() > 0;
  if (joined_) return;
  // A unit of its own begins with no failure of an earlier one to tell.
  if (d->transactionDepth() == 0) lastUnitFailure() = {};
  try {
    tx_ = new sql::Transaction(*d);
  } catch (const sql::Error &e) {
    failed_ = failedToBegin_ = true;
    noteFailure(e.number());
    pending().push_back({e.number(), QStringLiteral("BEGIN"), QStringLiteral("DBBatch")});
    flushWhenOutside();
  }
}

DBBatch::~DBBatch() {
  delete tx_;  // not committed: undone
  tx_ = nullptr;
  flushWhenOutside();
}

bool DBBatch::Run(const QString &strSQL, const QString &strFrom, const sql::Params &params) {
  if (failed_ || done_ || (!tx_ && !joined_)) return false;
  const int number = db().Exec(strSQL, params);
  if (number != 0) {
    Fail(number, strSQL, strFrom);
    return false;
  }
  rows_ = db().GetNumberOfRowsAffected();
  return true;
}

void DBBatch::Fail() { failed_ = true; }

void DBBatch::Fail(int number, const QString &strSQL, const QString &strFrom) {
  if (!failed_) noteFailure(number);
  failed_ = true;
  rows_ = 0;
  pending().push_back({number, strSQL, strFrom});
}

bool DBBatch::Commit() {
  if (done_) return !failed_;
  done_ = true;
  if (joined_) return !failed_;  // the caller's transaction keeps or undoes it
  if (failed_ || !tx_) {
    delete tx_;
    tx_ = nullptr;
    flushWhenOutside();
    return false;
  }
  try {
    tx_->commit();
  } catch (const sql::Error &e) {
    failed_ = true;
    noteFailure(e.number());
    pending().push_back({e.number(), QStringLiteral("COMMIT"), QStringLiteral("DBBatch")});
  }
  delete tx_;
  tx_ = nullptr;
  flushWhenOutside();
  return !failed_;
}

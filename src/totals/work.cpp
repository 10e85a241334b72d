/*
 * Sends writes through one DBBatch but runs reads on the open database's own handle, so a read
 * that throws has to mark the batch failed itself. Such reads wait in reads_ until Commit or the
 * destructor has dropped batch_, then logReads reports them. Commit leaves batch_ empty, so no
 * statement, read or Failed() call may follow it.
 */
#include "totals/work.h"

#include "data/statements.h"
#include "platform/sqlcursor.h"

namespace totals {

Work::~Work() {
  batch_.reset();  // not committed: undone
  logReads();
}

bool Work::Run(const QString &strSQL, const QString &strFrom, const sql::Params &params) {
  return batch_->Run(strSQL, strFrom, params);
}

std::optional<QVariant> Work::Scalar(const QString &strSQL, const QString &strFrom, const sql::Params &params) {
  if (batch_->Failed()) return std::nullopt;
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) {
    batch_->Fail();
    return std::nullopt;
  }
  try {
    return d->scalar(strSQL, params);
  } catch (const sql::Error &e) {
    // The batch never ran this statement, so its error and text are noted here.
    reads_.push_back({e.number(), strSQL, strFrom});
    batch_->Fail();
    return std::nullopt;
  }
}

std::unique_ptr<sql::Cursor> Work::Rows(sql::Hold why, const QString &strSQL, const QString &strFrom,
                                        const sql::Params &params) {
  if (batch_->Failed()) return nullptr;
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) {
    batch_->Fail();
    return nullptr;
  }
  try {
    return d->query(why, strSQL, params);
  } catch (const sql::Error &e) {
    reads_.push_back({e.number(), strSQL, strFrom});
    batch_->Fail();
    return nullptr;
  }
}

std::optional<bool> Work::HasRow(const QString &strSQL, const QString &strFrom, const sql::Params &params) {
  // A query with three rows gives 1 and one with none gives 0, so nullopt means failure alone.
  const auto v = Scalar(QStringLiteral("SELECT EXISTS (") + strSQL + QStringLiteral(")"), strFrom, params);
  if (!v) return std::nullopt;
  return v->toInt() != 0;
}

bool Work::Commit() {
  const bool ok = batch_->Commit();
  // Dropped first because logReads writes nothing while a transaction is open.
  batch_.reset();
  logReads();
  return ok;
}

void Work::logReads() {
  if (reads_.empty() || !db().IsOpen() || !db().GetDBHandle()) return;
  if (db().GetDBHandle()->transactionDepth() > 0) return;  // the outer work logs its own failure
  for (const auto &r : reads_) db().LogFailure(r.number, r.statement, r.from);
  reads_.clear();
}

}  // namespace totals

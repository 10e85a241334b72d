#pragma once
// One unit of work kept whole or not at all. Its statements run inside one
// transaction (a batch opened inside another joins it as a save point); the
// first statement that fails stops the batch, and everything it wrote is
// undone. The failure is written to SQLErrors when a batch ends outside any
// transaction, so the log row outlives the undo.
#include <QString>

#include "platform/sqldatabase.h"

namespace sql {
class Transaction;
}

class DBBatch {
 public:
  DBBatch();
  ~DBBatch();
  DBBatch(const DBBatch &) = delete;
  DBBatch &operator=(const DBBatch &) = delete;

  // Runs one statement; true when it ran. After a failure nothing more runs
  // and every later call answers false.
  bool Run(const QString &strSQL, const QString &strFrom, const sql::Params &params = {});
  // Rows changed by the last statement that ran.
  int RowsAffected() const { return rows_; }
  // Marks the batch failed for a reason that is no statement (a query that
  // could not be read, a row that was not there).
  void Fail();
  bool Failed() const { return failed_; }
  // Keeps the work; false (and nothing kept) when anything failed.
  bool Commit();

 private:
  sql::Transaction *tx_ = nullptr;
  bool failed_ = false;
  bool done_ = false;
  int rows_ = 0;
};

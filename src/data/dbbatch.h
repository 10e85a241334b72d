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
  // How a batch opened inside another transaction takes part in it.
  enum class Nested {
    SavePoint,  // a save point of its own: a failure undoes the batch alone
    // The caller's transaction itself. A save point keeps the first image of
    // every page the batch changes in memory until it ends, a whole table's
    // worth for a batch over every return; a joined batch keeps none, and a
    // failure leaves the undo to the caller, who must not keep its work.
    Joined,
  };
  explicit DBBatch(Nested nested = Nested::SavePoint);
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
  // Marks the batch failed for a statement run outside Run (one prepared
  // once for many rows), the failure logged as Run logs its own.
  void Fail(int number, const QString &strSQL, const QString &strFrom);
  bool Failed() const { return failed_; }
  // Keeps the work; false (and nothing kept) when anything failed.
  bool Commit();
  // True when the batch could not begin its transaction (the file locked by
  // another connection past the wait, the database closed): nothing ran.
  bool FailedToBegin() const { return failedToBegin_; }

 private:
  sql::Transaction *tx_ = nullptr;
  bool failed_ = false;
  bool done_ = false;
  bool joined_ = false;  // runs in the caller's transaction
  bool failedToBegin_ = false;
  int rows_ = 0;
};

// Why the last unit of work that failed stopped, for the user, where a
// statement of it failed on a lock or the memory: "the database file
// stayed locked by another program", "a table it had to change was still
// being read by the program itself", "the computer ran out of memory"; ""
// otherwise (or when none failed since a unit was kept).
QString UnitFailureCause();

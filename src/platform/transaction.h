#pragma once
// A transaction as a scope. One opened inside another joins it as a save
// point: only the outermost commits to the file. Destroyed without commit(),
// it undoes what was written since it began.
#include "platform/sqldatabase.h"

namespace sql {

class Transaction {
 public:
  explicit Transaction(Database &db);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;

  // Throws sql::Error when the commit fails; the work is then undone.
  void commit();
  void rollback();
  bool active() const { return active_; }

 private:
  Database &db_;
  int level_;
  bool active_ = true;
};

}  // namespace sql

#pragma once
// A transaction as a scope. One opened inside another joins it as a save
// point: only the outermost commits to the file. Destroyed without commit(),
// it undoes what was written since it began.
#include <functional>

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

  // Told each time a transaction or save point of the connection ends: its
  // level (1: the outermost, whose commit reaches the file) and whether its
  // work was kept. One watcher per connection; it runs once the level has
  // ended, so it may begin another transaction.
  using Watcher = std::function<void(int level, bool kept)>;
  static void watch(const Database &db, Watcher watcher);
  static bool watched(const Database &db);
  // The connection's open levels ended unkept at once (the connection closes).
  static void abandoned(const Database &db);
  // Told each time an outermost transaction of any connection has begun,
  // before anything runs in it. One for the process.
  using Opener = std::function<void(Database &db)>;
  static void watchBegins(Opener opener);

 private:
  Database &db_;
  int level_;
  bool active_ = true;
};

}  // namespace sql

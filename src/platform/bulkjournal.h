#pragma once
// A bulk pass writes through a rollback journal instead of the write-ahead
// log for as long as the scope lives. The log takes every page the pass
// changes and copies it into the file again at its checkpoint, so a pass
// that stages a hundred thousand records writes each of their pages twice;
// the journal keeps only the old content of the pages the pass overwrites,
// and a page new to the file is written once. Opened outside any
// transaction; when the file cannot change its journal (another connection
// reads it, such as the background check), the pass keeps the log.
#include "platform/sqldatabase.h"

namespace sql {

class BulkJournalScope {
 public:
  explicit BulkJournalScope(Database &db);
  ~BulkJournalScope();
  BulkJournalScope(const BulkJournalScope &) = delete;
  BulkJournalScope &operator=(const BulkJournalScope &) = delete;

  // True while the pass writes through the rollback journal.
  bool active() const { return active_; }

 private:
  Database &db_;
  bool active_ = false;
};

}  // namespace sql

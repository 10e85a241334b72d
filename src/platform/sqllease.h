#pragma once
// Inside the engine layer only: a statement lent out of the connection's
// cache (or prepared for one use), and how a column of the current row is
// read. The cursors and the connection share them.
#include <sqlite3.h>

#include <QByteArray>
#include <QStringView>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sqldatabase.h"

namespace sql {

// One column of the current row of a statement, as the engine stores it.
QVariant columnValue(sqlite3_stmt *st, int i);

// The held reads (WriteGuard::reads) a statement being prepared made
// outside every scope that declares them: a column read only to be handed
// out as it stands (a result column whose origin it is, as `SELECT *`
// hands out a return's mark) is anyone's; one the statement uses besides
// (compares, counts, orders by, copies into a table) is refused. Begun
// before the engine prepares, judged once it has.
void beginHeldReads();
// True when the prepared statement used no held read beyond handing it
// out; else the guard is told of the first.
bool heldReadsHandedOut(sqlite3_stmt *st, const QString &statement);

// Texts bound in UTF-8, the file's own encoding, from buffers kept with
// their statement: binding a text does not make the engine convert it, and
// once the buffers have grown it allocates nothing. A text stays bound
// until the statement is reset or its value is bound again.
class TextSlots {
 public:
  // Binds a text as the statement's value at index (from 1); answers the
  // engine's result code.
  int bind(sqlite3_stmt *st, int index, QStringView text);

 private:
  std::vector<QByteArray> slots_;
};

struct Database::Cached {
  sqlite3_stmt *st = nullptr;
  bool busy = false;     // lent out
  bool dropped = false;  // no longer the cache's: finalized when given back
  // Does what only a scope allows (a guarded write, a held read): prepared
  // again outside the scopes it was prepared in (see keptStatementAllowed).
  bool guarded = false;
  std::vector<const Declaration *> scopes;
  bool upkeep = false;
  TextSlots texts;
};

class Database::Lease {
 public:
  Lease() = default;
  // entry: the cache's entry of the statement, or nullptr for one that is
  // finalized when given back.
  Lease(sqlite3_stmt *st, std::shared_ptr<Cached> entry) : st_(st), entry_(std::move(entry)) {}
  Lease(Lease &&other) noexcept
      : st_(std::exchange(other.st_, nullptr)), entry_(std::move(other.entry_)), texts_(std::move(other.texts_)) {}
  Lease &operator=(Lease &&other) noexcept {
    if (this != &other) {
      release();
      st_ = std::exchange(other.st_, nullptr);
      entry_ = std::move(other.entry_);
      texts_ = std::move(other.texts_);
    }
    return *this;
  }
  Lease(const Lease &) = delete;
  Lease &operator=(const Lease &) = delete;
  ~Lease() { release(); }
  sqlite3_stmt *get() const { return st_; }
  // Where the statement's texts are bound from: its cache entry's slots,
  // or the lease's own for a statement used once.
  TextSlots &texts() { return entry_ ? entry_->texts : texts_; }

  // Gives the statement back at once: reset, its values cleared.
  void release() {
    if (!st_) return;
    sqlite3_stmt *st = std::exchange(st_, nullptr);
    const std::shared_ptr<Cached> entry = std::move(entry_);
    if (entry && !entry->dropped) {
      // Reset at once: a statement left mid-way would hold its read
      // transaction open and keep the journal from being checkpointed.
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      entry->busy = false;
      return;
    }
    // Not kept, or dropped from the cache while in use.
    sqlite3_finalize(st);
  }

 private:
  sqlite3_stmt *st_ = nullptr;
  std::shared_ptr<Cached> entry_;
  TextSlots texts_;
};

}  // namespace sql

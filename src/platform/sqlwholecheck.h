#pragma once
// The engine's check of every page of a database file, run on a thread and
// a connection of its own, so a large file can be opened (and read) while
// its check goes on.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sqlfilekey.h"

struct sqlite3;

namespace sql {

// How long every connection of the program waits for a lock another
// connection holds (a commit under way, a shell's transaction) before its
// statement fails as the file in use.
inline constexpr int kBusyTimeoutMs = 2000;

class WholeFileCheck {
 public:
  // Starts the check of a file of that page size, keyed as the connection
  // that has it open was (the raw key spares the check its derivation);
  // done is called on the check's thread when it ends.
  WholeFileCheck(const QString &path, const FileKey &key, int pageSize, std::function<void()> done = {});
  // Stops a check still running and waits for its thread.
  ~WholeFileCheck();
  WholeFileCheck(const WholeFileCheck &) = delete;
  WholeFileCheck &operator=(const WholeFileCheck &) = delete;

  bool finished() const { return finished_; }
  // Waits for the end of the check: "ok" when every page reads whole,
  // otherwise what is wrong.
  QString result();

 private:
  void run(const QString &path, const FileKey &key, int pageSize);

  std::mutex mutex_;
  sqlite3 *connection_ = nullptr;  // while the check runs, for an interrupt
  bool stopping_ = false;
  std::atomic<bool> finished_{false};
  QString result_;
  std::function<void()> done_;
  std::thread thread_;
};

}  // namespace sql

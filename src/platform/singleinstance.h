#pragma once
// One running copy per program folder: a lock file beside the program,
// held for the life of the process and freed by the system if it dies.
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class InstanceLock {
 public:
  enum class State {
    Acquired,        // this process is the one running copy
    HeldByAnother,   // another running process holds the lock
    Unavailable,     // the lock cannot be taken here (a read-only folder, even one holding a lock
                     // left by a copy that is gone)
  };

  explicit InstanceLock(const QString &lockPath);
  ~InstanceLock();
  InstanceLock(const InstanceLock &) = delete;
  InstanceLock &operator=(const InstanceLock &) = delete;

  State state() const { return state_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  State state_ = State::Unavailable;
};

}  // namespace platform

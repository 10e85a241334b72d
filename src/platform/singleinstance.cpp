#include "platform/singleinstance.h"

#include <QLockFile>
#include <sys/stat.h>

#include "platform/ownerfile.h"

namespace platform {

InstanceLock::InstanceLock(const QString &lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
  // A lock is stale only when its process is gone, never because of its age.
  lock_->setStaleLockTime(0);
  // Made owner-only: it names the user's machine and process.
  const mode_t mask = ::umask(077);
  const bool locked = lock_->tryLock(0);
  ::umask(mask);
  if (locked) {
    RestrictToOwner(lockPath);  // a lock file made before, by another mask
    state_ = State::Acquired;
  } else {
    state_ = lock_->error() == QLockFile::LockFailedError ? State::HeldByAnother : State::Unavailable;
  }
}

InstanceLock::~InstanceLock() {
  if (state_ == State::Acquired) lock_->unlock();
}

}  // namespace platform

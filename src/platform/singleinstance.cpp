#include "platform/singleinstance.h"

#include <QLockFile>

namespace platform {

InstanceLock::InstanceLock(const QString &lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
  // A lock is stale only when its process is gone, never because of its age.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    state_ = State::Acquired;
  } else {
    state_ = lock_->error() == QLockFile::LockFailedError ? State::HeldByAnother : State::Unavailable;
  }
}

InstanceLock::~InstanceLock() {
  if (state_ == State::Acquired) lock_->unlock();
}

}  // namespace platform

#include "platform/singleinstance.h"

#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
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
  } else if (lock_->error() != QLockFile::LockFailedError) {
    state_ = State::Unavailable;
  } else {
    // A lock left by a process of this machine that is gone is no copy
    // running: it could not be replaced (the folder cannot be written).
    qint64 pid = 0;
    QString host, app;
    const bool stale = lock_->getLockInfo(&pid, &host, &app) && pid > 0 &&
                       host == QSysInfo::machineHostName() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    state_ = stale ? State::Unavailable : State::HeldByAnother;
  }
}

InstanceLock::~InstanceLock() {
  if (state_ == State::Acquired) lock_->unlock();
}

}  // namespace platform

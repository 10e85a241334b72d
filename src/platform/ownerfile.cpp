#include "platform/ownerfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool RestrictToOwner(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!(st.st_mode & (S_IRWXG | S_IRWXO))) return true;
  return ::fchmod(fd, st.st_mode & S_IRWXU) == 0;
}

bool RestrictToOwner(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool ok = RestrictToOwner(fd);
  ::close(fd);
  return ok;
}

bool OpenOwnerOnly(QFile &file, const QString &path, QIODevice::OpenMode mode, QString *why) {
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  if (mode & QIODevice::Append) flags |= O_APPEND;
  if (mode & QIODevice::Truncate) flags |= O_TRUNC;
  const int fd = ::open(QFile::encodeName(path).constData(), flags, S_IRUSR | S_IWUSR);
  file.setFileName(path);
  if (fd < 0) {
    if (why)
      *why = errno == ELOOP ? QStringLiteral("it is a symbolic link") : QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  if (!RestrictToOwner(fd)) {
    if (why) *why = QStringLiteral("it is not a regular file");
    ::close(fd);
    return false;
  }
  if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
    if (why) *why = file.errorString();
    ::close(fd);
    return false;
  }
  return true;
}

}  // namespace platform

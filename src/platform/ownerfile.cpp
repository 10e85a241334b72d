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
  // Set by path, with no descriptor of the file opened: closing one would
  // drop every lock this process holds on the file, the database engine's
  // among them, and another process would then take the file for unused.
  // The mode is changed on the path's own entry: a symbolic link there is
  // refused by the call itself, however the entry changed since it was read.
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!(st.st_mode & (S_IRWXG | S_IRWXO))) return true;
  return ::fchmodat(AT_FDCWD, name.constData(), st.st_mode & S_IRWXU, AT_SYMLINK_NOFOLLOW) == 0;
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

#pragma once
// Files that hold names and TINs are readable and writable by their owner
// only. A mode is set on the file itself, never through a symbolic link
// to somebody else's file.
#include <QFile>
#include <QString>

namespace platform {

// Takes the group's and others' rights off the open file (its descriptor).
bool RestrictToOwner(int fd);
// The same for the regular file at path, set by its name without opening
// it (so no lock this process holds on it is lost); a symbolic link there
// is left as it is and answers false, as does a path that does not exist.
bool RestrictToOwner(const QString &path);
// Opens path for writing (mode: WriteOnly with Append or Truncate), made
// owner-only when it is created and restricted when it already was; a
// symbolic link at path is refused. On failure file is left closed and why
// says what went wrong.
bool OpenOwnerOnly(QFile &file, const QString &path, QIODevice::OpenMode mode, QString *why = nullptr);

}  // namespace platform

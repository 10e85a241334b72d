#pragma once
// The other names a file has on its disk (hard links), for a message that
// must say where the second name is.
#include <QString>
#include <QStringList>

namespace platform {

// The other names of the file at path, looked for in its own folder and in
// the folders below its parent (a few levels, a bounded number of entries:
// two program folders side by side sharing one file is the usual case).
// Empty when none is found there.
QStringList OtherNamesOf(const QString &path);

}  // namespace platform

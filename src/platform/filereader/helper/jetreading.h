#pragma once
// The helper's side of last year's Jet file: libmdb reads it, and the
// tables, columns or rows asked for go out as messages. Values are text
// (UTF-8), Yes/No as "-1"/"0", an empty cell as null.
#include <QString>
#include <QStringList>

#include "platform/filereader/messages.h"

namespace filereader {

// op "jet-tables" (args: file), "jet-columns" (file, table) or
// "jet-read" (file, table, columns...), or "jet-read-tables" (file, then
// each table with its columns, messages.h). Ends the answer; the exit code.
int ReadJet(Writer &out, const QString &op, const QStringList &args);

}  // namespace filereader

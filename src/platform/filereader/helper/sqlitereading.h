#pragma once
// The helper's side of last year's file when it is a plain SQLite file: it
// is opened read-only, with its triggers off, no extension loadable, its
// virtual tables neither listed nor read, and only plain reads of its own
// tables allowed; the tables, columns or rows asked for go out as
// messages. Values are text (UTF-8), an empty cell as null.
#include <QString>
#include <QStringList>

#include "platform/filereader/messages.h"

namespace filereader {

// op "sqlite-tables" (args: file), "sqlite-columns" (file, table) or
// "sqlite-read" (file, table, columns...), or "sqlite-read-tables" (file,
// then each table with its columns, messages.h). Ends the answer; the exit code.
int ReadSqlite(Writer &out, const QString &op, const QStringList &args);

}  // namespace filereader

#pragma once
// The work tables the program makes in the file itself for a unit's
// length (an import's numbering and its recipients' lists, the spill of
// rows held past memory) and the table of the tables' marks: one
// definition each, which the unit makes them by and the open check holds
// the file's objects of their names to. Each is made fresh inside its
// unit: whatever the file holds under its name (a table of another
// layout, a view, with triggers of its own) is dropped first and never
// sees a write.
#include <QList>
#include <QString>
#include <functional>

#include "platform/sqlfile.h"

class DBBatch;

namespace sql {
class Database;
}

namespace filework {

// The definitions, as the file's list of tables keeps them. A table whose
// columns the unit chooses as it runs (ImportHeldWas) has an empty one:
// any table of the name is its.
const QList<sql::SchemaObject> &Definitions();

// The work table `name` (one of Definitions()) made fresh in the file,
// with its indexes: what held its name or theirs dropped first. False
// (the batch failed) where that could not be done.
bool MakeFresh(DBBatch &batch, const QString &name, const QString &label);
// The same through the connection, outside a batch (the spill of held
// rows, whose owner runs its own statements). Throws sql::Error.
void MakeFresh(sql::Database &d, const QString &name, const QString &createSql = {});

// The work tables a run stopped before its end left in the file (of the
// program's own definitions, which the open check took), and the views of
// the file that are one of `views` in name and text, the values a run
// wrote in for its marks aside (the saved queries an earlier release's
// runs left there; asked only of a file that holds a view), dropped; a
// file holding none is not written.
void DropLeft(sql::Database &d,
              const std::function<QList<sql::SchemaObject>(sql::Database &, const QString &database)> &views = {});

}  // namespace filework

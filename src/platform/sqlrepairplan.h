#pragma once
// What a repair makes of a file whose schema is not the program's
// (sqlfile.cpp's rebuild, inside src/platform): each differing table made
// again with the program's definition and the rows it holds, its key
// columns' values found or the repair refused, the missing tables made
// empty, the objects the program never made left out.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/sqlfile.h"

namespace sql {

// A table of the program's made again in the rebuild.
struct TableRemake {
  QString create;       // its CREATE TABLE, on main
  QStringList into;     // the columns its rows are written to (quoted)
  QStringList from;     // what each takes from the file's table
};

// A program's table the file lacks (or holds another object under its
// name), whose rows the file keeps in a table (or view) of another name
// holding its columns: made again, and its rows read back from there.
struct TableReadBack {
  QString table;       // the program's table
  QString source;      // the file's table or view
  bool sourceIsTable;  // its rowids kept
  QStringList columns; // the program's columns, each read from the source's of that name (quoted)
};

struct RepairPlan {
  QList<SchemaFault> faults;
  QMap<QString, TableRemake> remade;  // by the table's name in capitals
  QStringList madeEmpty;              // the program's CREATE TABLE of each table made again empty
  QList<TableReadBack> readBack;      // tables among them whose rows come back from another name
  QSet<QString> leftOut;              // names (in capitals) of the file's objects not made again
  QSet<QString> programIndexes;       // the program's indexes (in capitals), made from its definitions
  QStringList refusals;               // why the repair cannot keep the keys
  RepairNotes notes;                  // what the plan makes, for the user
};

// The plan for the file attached under `database`: faults are its
// schemaFaults. A plan with refusals is not carried out.
RepairPlan planRepair(Database &db, const QList<SchemaObject> &schema, const SchemaAllowances &allowed,
                      const QList<KeyReference> &references, const QString &database);

}  // namespace sql

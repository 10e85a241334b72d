#pragma once
// The attribute flags of the work tables and import staging tables, set
// each time the database enters its open state: work tables are marked as
// system tables (2), so the engine's ordinary table lists leave them out,
// and the staging tables and LogFile as ordinary tables (0). None of these
// traps errors: a listed table that is missing stops the walk with error
// 3265 and the tables after it are left alone.
#include <QList>
#include <QString>

namespace Globals {

struct TableAttribute {
  const char *table;
  int attributes;
};

// Both lists in the order they are walked.
const QList<TableAttribute> &WorkTables();
const QList<TableAttribute> &FormTables();

void HideWorkTables();
void UnhideFormTables();
// Reads the schema of the database file in use once more.
void ProbeDatabase();

}  // namespace Globals

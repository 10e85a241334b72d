#pragma once
// The attribute flags of the work tables and import staging tables, set
// each time the database enters its open state: work tables are marked as
// system tables (2), so the engine's ordinary table lists leave them out,
// and the staging tables and LogFile as ordinary tables (0). None of these
// traps errors: a listed table that is missing stops the walk with error
// 3265 and the tables after it are left alone.
//
// The data layer knows no return types: the tables each type keeps (its
// print table, its staging table, its export table) are named by the
// caller, from the form table (forms/table/typetables.h).
#include <QList>
#include <QString>
#include <QStringList>

namespace Globals {

struct TableAttribute {
  QString table;
  int attributes;
};

// The types' own tables among them.
struct TypeTables {
  QStringList print;    // work tables
  QStringList staging;  // ordinary tables
  QStringList exported; // work tables
};

// Both lists in the order they are walked.
QList<TableAttribute> WorkTables(const TypeTables &types);
QList<TableAttribute> FormTables(const TypeTables &types);

void HideWorkTables(const TypeTables &types);
void UnhideFormTables(const TypeTables &types);
// Reads the schema of the database file in use once more.
void ProbeDatabase();

}  // namespace Globals

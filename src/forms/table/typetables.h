#pragma once
// The tables a return type keeps besides its return table, named from its
// entry: its print table, its import staging table and the table its
// exporter's file is loaded into. The lists that name such tables for every
// type (emptying the print tables, marking work and staging tables) read
// them from here.
#include <QString>
#include <QStringList>

namespace formtable {

struct Entry;

// The type's print table: its data module's ("Print99MISC"), else "Print"
// and its code ("PrintW2C").
QString PrintTableOf(const Entry &type);

// Every print table: the listed return types' in the order of the menu,
// then the table-only types' (1099-H's, which nothing fills).
QStringList PrintTables();
// Every return type's import staging table ("y14" and its code), 1099-H's
// and the W-2c's among them, in the order of registration.
QStringList StagingTables();
// The export tables of the types whose exporter writes a file.
QStringList ExportTables();

// The statements that give a new database the columns each return type has
// outside its own tables: its switch in PERSON (whether the payee has such
// a return) and, for a type with a box on Form 1096, its column in [1096]
// (the box marked; the 1096's work tables are made like it).
QStringList SwitchColumnsSql();
QStringList Box1096ColumnsSql();

// The codes of the types the payee file (ExportPayee) has a switch column
// for, in the file's order, and the statements that give a new database's
// ExportPayee those columns.
QStringList PayeeFileTypes();
QStringList PayeeFileColumnsSql();

// The codes of the types the e-file screen lists, in its order, and of
// those whose IRS payee record tables it drops when it opens, in the order
// of registration.
QStringList EfileScreenTypes();
QStringList EfileDroppedTypes();

}  // namespace formtable

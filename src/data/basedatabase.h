#pragma once
// Makes a new database file from the schema files of the program's folders.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/sqlfile.h"

namespace basedb {

// Columns a schema file's table takes from the program's own lists (a
// column per return type): the statements that add them.
struct MadeColumns {
  QString table;
  QStringList statements;
};

// Creates path (which must not exist) keyed with key, and runs each schema
// file in order, then the statements of the tables made from the program's
// own column lists, inside one transaction. The made columns of a table are
// added right after the file that makes it. Throws sql::Error or
// std::runtime_error; a failed build leaves no file behind.
void Build(const QString &path, const QByteArray &key, const QStringList &schemaFiles,
           const QStringList &madeTables = {}, const std::vector<MadeColumns> &madeColumns = {});

// The schema of the database at path, as a repair remakes it: every table,
// index, view and trigger with its statement, in the order they were made.
QList<sql::SchemaObject> SchemaOf(const QString &path, const QByteArray &key);

// The program's own schema: that of the base database the build makes,
// compiled into the programs that repair a database (vantrel_programschema).
const QList<sql::SchemaObject> &ProgramSchema();

// The program's own lists (the tables of codes, states and countries it
// ships filled), by table: the statements that fill each, made by the
// engine from the rows of the database at path.
QMap<QString, QStringList> ListRowsOf(const QString &path, const QByteArray &key);
// Those of the base database the build makes (vantrel_programschema): a
// repair fills such a table made again from them.
const QMap<QString, QStringList> &ProgramListRows();

}  // namespace basedb

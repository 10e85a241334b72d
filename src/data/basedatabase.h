#pragma once
// Makes a new database file from the schema files of the program's folders.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace basedb {

// Creates path (which must not exist) keyed with key, and runs each schema
// file in order, then the statements of the tables made from the program's
// own column lists, inside one transaction. Throws sql::Error or
// std::runtime_error; a failed build leaves no file behind.
void Build(const QString &path, const QByteArray &key, const QStringList &schemaFiles,
           const QStringList &madeTables = {});

}  // namespace basedb

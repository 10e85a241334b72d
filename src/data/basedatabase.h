#pragma once
// Makes a new database file from the schema files of the program's folders.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace basedb {

// Creates path (which must not exist) keyed with key, and runs each schema
// file in order inside one transaction. Throws sql::Error or
// std::runtime_error; a failed build leaves no file behind.
void Build(const QString &path, const QByteArray &key, const QStringList &schemaFiles);

}  // namespace basedb

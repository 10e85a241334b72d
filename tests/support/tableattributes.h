#pragma once
// The attribute flags of a table as the file keeps them (see
// sql::Database::setTableAttributes), read back for the tests.
#include <QString>

#include "platform/sqldatabase.h"

// 0 for a table never marked, as for a file with no bookkeeping table.
inline int TableAttributes(sql::Database &db, const QString &table) {
  if (!db.hasTable(QStringLiteral("TableAttributes"))) return 0;
  return db.scalar(QStringLiteral("SELECT Attributes FROM TableAttributes WHERE Name = ?"), {table}).toInt();
}

#pragma once
// The column lists of tables, read once while a run that asks for them job
// after job lives (a print run builds and reads the same print table for
// every job). Outside such a run every ask reads the table's definition.
#include <QList>
#include <QString>

#include "platform/sqltable.h"

namespace dbcolumns {

// While one lives, each table's columns are read once; scopes nest, the
// outermost one forgets what was read. A run that changes a table's
// columns must not hold one.
class RunScope {
 public:
  RunScope();
  ~RunScope();
  RunScope(const RunScope &) = delete;
  RunScope &operator=(const RunScope &) = delete;
};

// The columns of a table of the program's connection; throws sql::Error as
// sql::Database::columns does (a failure is never kept).
QList<sql::ColumnDef> Of(const QString &table);

}  // namespace dbcolumns

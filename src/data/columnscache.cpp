#include "data/columnscache.h"

#include <QHash>

#include "data/statements.h"

namespace dbcolumns {

namespace {

struct Cache {
  int depth = 0;
  QHash<QString, QList<sql::ColumnDef>> tables;  // by upper-case name
};

Cache &cache() {
  static Cache c;
  return c;
}

}  // namespace

RunScope::RunScope() { ++cache().depth; }

RunScope::~RunScope() {
  if (--cache().depth == 0) cache().tables.clear();
}

QList<sql::ColumnDef> Of(const QString &table) {
  Cache &c = cache();
  if (c.depth == 0) return db().Connection().columns(table);
  const QString key = table.toUpper();
  auto it = c.tables.constFind(key);
  if (it != c.tables.constEnd()) return *it;
  QList<sql::ColumnDef> columns = db().Connection().columns(table);
  c.tables.insert(key, columns);
  return columns;
}

}  // namespace dbcolumns

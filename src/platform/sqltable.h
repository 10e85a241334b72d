#pragma once
// Table definitions: what a table creator builds, and what the engine
// reports of an existing table. Column types keep the old engine's type
// codes so that callers can compare them.
#include <QList>
#include <QString>
#include <QStringList>

namespace sql {

enum class ColumnType : int {
  Boolean = 1,
  Integer = 3,   // 16-bit
  Long = 4,      // 32-bit
  Currency = 5,
  Single = 6,
  Double = 7,
  DateTime = 8,
  Text = 10,
  Memo = 12,
};

struct ColumnDef {
  QString name;
  ColumnType type = ColumnType::Text;
  int size = 0;               // characters for Text, bytes otherwise
  QString defaultValue;       // empty: no default
  bool required = false;
  bool allowZeroLength = true;
};

struct IndexDef {
  QString name;
  QStringList fields;
  bool primary = false;
  bool unique = false;
};

struct TableDef {
  QString name;
  QList<ColumnDef> columns;
  QList<IndexDef> indexes;
};

// Declared SQLite type for a column type (keeps the size for Text).
QString declaredType(ColumnType type, int size);
// Reads a declared SQLite type back into a column type and size.
ColumnDef columnFromDeclared(const QString &name, const QString &declared);
// One column's definition as it stands in CREATE TABLE or ADD COLUMN.
QString columnDefinitionSql(const ColumnDef &column);
// The CREATE TABLE statement of a definition; text columns compare without
// regard to case, as the old engine did.
QString createTableSql(const TableDef &def);
// Quotes an identifier for statement text.
QString quoteIdentifier(const QString &name);

}  // namespace sql

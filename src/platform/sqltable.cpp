/*
 * Turns table definitions into SQLite statement text, and declared types back into columns.
 * createTableSql joins the text columnDefinitionSql gives for each column with the key
 * constraints, and names go through quoteIdentifier on the way. columnFromDeclared reads what
 * declaredType writes, so a type name changed in one must change in the other.
 */
#include "platform/sqltable.h"

#include <QRegularExpression>

namespace sql {

QString quoteIdentifier(const QString &name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString declaredType(ColumnType type, int size) {
  switch (type) {
    case ColumnType::Boolean: return QStringLiteral("BOOLEAN");
    case ColumnType::Integer: return QStringLiteral("SMALLINT");
    case ColumnType::Long: return QStringLiteral("INTEGER");
    case ColumnType::Currency: return QStringLiteral("CURRENCY");
    case ColumnType::Single: return QStringLiteral("REAL");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    case ColumnType::DateTime: return QStringLiteral("DATETIME");
    case ColumnType::Memo: return QStringLiteral("LONGTEXT");
    case ColumnType::Text:
      break;
  }
  // Text of size 50 gives TEXT(50); a size of 0 or less gives TEXT(255).
  return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
}

ColumnDef columnFromDeclared(const QString &name, const QString &declared) {
  ColumnDef col;
  col.name = name;
  const QString t = declared.trimmed().toUpper();
  // Matched after trimming and capitals: "varchar( 40 )" yields 40. A bare TEXT matches neither
  // this nor the table below and ends as Text of 255, as does an unknown type such as BLOB.
  static const QRegularExpression sized(QStringLiteral(R"(^(?:VAR)?(?:TEXT|CHAR|VARCHAR)\s*\(\s*(\d+)\s*\)$)"));
  const auto m = sized.match(t);
  struct Fixed {
    const char *name;
    ColumnType type;
    int size;
  };
  static constexpr Fixed kFixed[] = {
      {"BOOLEAN", ColumnType::Boolean, 1},  {"BIT", ColumnType::Boolean, 1},
      {"SMALLINT", ColumnType::Integer, 2}, {"INTEGER", ColumnType::Long, 4},
      {"LONG", ColumnType::Long, 4},        {"CURRENCY", ColumnType::Currency, 8},
      {"REAL", ColumnType::Single, 4},      {"SINGLE", ColumnType::Single, 4},
      {"DOUBLE", ColumnType::Double, 8},    {"FLOAT", ColumnType::Double, 8},
      {"DATETIME", ColumnType::DateTime, 8}, {"DATE", ColumnType::DateTime, 8},
      {"LONGTEXT", ColumnType::Memo, 0},    {"MEMO", ColumnType::Memo, 0},
  };
  if (m.hasMatch()) {
    col.type = ColumnType::Text;
    col.size = m.captured(1).toInt();
    return col;
  }
  for (const auto &f : kFixed) {
    if (t == QLatin1String(f.name)) {
      col.type = f.type;
      col.size = f.size;
      return col;
    }
  }
  col.type = ColumnType::Text;
  col.size = 255;
  return col;
}

QString columnDefinitionSql(const ColumnDef &c) {
  QString line = quoteIdentifier(c.name) + QLatin1Char(' ') + declaredType(c.type, c.size);
  const bool isText = c.type == ColumnType::Text || c.type == ColumnType::Memo;
  if (isText) line += QStringLiteral(" COLLATE NOCASE");
  if (c.required) line += QStringLiteral(" NOT NULL");
  if (!c.defaultValue.isEmpty()) {
    QString v = c.defaultValue;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    // The default is written as a string even for a number; the column's affinity turns '5' into 5
    // in a SMALLINT column.
    line += QStringLiteral(" DEFAULT '") + v + QLatin1Char('\'');
  }
  // A CHECK fails only on false, and NULL <> '' is NULL, so this refuses the empty text but lets a
  // null through; NOT NULL alone decides about nulls.
  if (isText && !c.allowZeroLength) line += QStringLiteral(" CHECK (%1 <> '')").arg(quoteIdentifier(c.name));
  return line;
}

// A primary key on a single Long column becomes an alias of SQLite's rowid, because its declared
// type is exactly INTEGER; a SMALLINT key does not.
QString createTableSql(const TableDef &def) {
  QStringList parts;
  for (const auto &c : def.columns) parts << columnDefinitionSql(c);
  for (const auto &ix : def.indexes) {
    // CREATE TABLE has no clause for a plain index, so such an index needs its own CREATE INDEX.
    if (!ix.primary && !ix.unique) continue;
    QStringList fields;
    for (const auto &f : ix.fields) fields << quoteIdentifier(f);
    // One arg call fills all three places at once, so an index name holding "%2" stays as it is;
    // chained calls would replace it.
    parts << QStringLiteral("CONSTRAINT %1 %2 (%3)")
                 .arg(quoteIdentifier(ix.name), ix.primary ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE"),
                      fields.join(QStringLiteral(", ")));
  }
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(def.name), parts.join(QStringLiteral(", ")));
}

}  // namespace sql

#include "reports/reportdata.h"

#include "data/statements.h"
#include "platform/sqltable.h"
#include "work/factguard.h"

namespace reports {

namespace {

bool IsView(const QString &name) {
  sql::Database *d = db().GetDBHandle();
  if (!d) return false;
  for (const QString &v : d->viewNames())
    if (v.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

bool ReplaceQuery(const QString &name, const QString &select, const sql::Params &params) {
  DropQuery(name);
  if (db().CreateQD(name, select, params)) return true;
  db().LogFailure(sql::err::Reserved, QStringLiteral("CREATE VIEW ") + sql::quoteIdentifier(name), QStringLiteral("Create Query"));
  return false;
}

void DropQuery(const QString &name) {
  if (!IsView(name)) return;
  try {
    db().DeleteQD(name);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("DROP VIEW ") + sql::quoteIdentifier(name), QStringLiteral("Delete Query"));
  }
}

Built RowsIn(const QString &name) {
  sql::Database *d = db().GetDBHandle();
  if (!d) return Built::Failed;
  // The name is one of the report catalog's own tables, quoted as an identifier;
  // the failure log keeps the statement as it ran.
  // Asked as EXISTS, the engine drops a sorted view's ORDER BY: its first
  // row read plainly would sort every row once more before the report
  // reads (and sorts) them again.
  const QString text =
      QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM ") + sql::quoteIdentifier(name) + QLatin1Char(')');
  try {
    sql::PageCacheScope readOnce(*d, sql::PageCacheScope::kReadOnceKib);
    const QVariant any = d->scalar(text);
    return any.isNull() ? Built::Empty : Built::Ready;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("Read Report"));
    return Built::Failed;
  }
}

QString Restored(const QString &column) { return QStringLiteral("REPLACE(%1, '\"', '''')").arg(column); }

QStringList RestoredColumns(const QString &table, const QString &alias) {
  sql::Database *d = db().GetDBHandle();
  if (!d) return {};
  return RestoredColumns(d->columns(table), alias, work::HeldReads(table));
}

QStringList RestoredColumns(const QList<sql::ColumnDef> &columns, const QString &alias, const QStringList &leftOut) {
  QStringList out;
  for (const sql::ColumnDef &c : columns) {
    if (leftOut.contains(c.name, Qt::CaseInsensitive)) continue;
    const QString name = sql::quoteIdentifier(c.name);
    const QString column = alias + QLatin1Char('.') + name;
    const bool text = c.type == sql::ColumnType::Text || c.type == sql::ColumnType::Memo;
    out << (text ? Restored(column) + QStringLiteral(" AS ") + name : column);
  }
  return out;
}

}  // namespace reports

// Changes to the definition of existing tables. The engine here can add a
// column but cannot change or rename one, so a column gets its new
// definition by rebuilding the table from its own CREATE statement with
// that one column's text replaced.
#include <QFileInfo>
#include <QVector>
#include <algorithm>

#include <QRegularExpression>

#include "platform/sqldatabase.h"
#include "platform/sqlcursor.h"
#include "platform/sqlfile.h"
#include "platform/sqlschematext.h"
#include "platform/transaction.h"

namespace sql {

using namespace schematext;

QString attributesTableSql() {
  return QStringLiteral("CREATE TABLE \"TableAttributes\" (\"Name\" TEXT(64) COLLATE NOCASE PRIMARY KEY, "
                        "\"Attributes\" INTEGER NOT NULL)");
}

QList<MissingColumn> missingColumns(Database &db, const QList<SchemaObject> &schema, const QStringList &excused,
                                    const QString &database) {
  QList<MissingColumn> out;
  for (const SchemaObject &o : schema) {
    if (o.type.compare(QLatin1String("table"), Qt::CaseInsensitive) != 0) continue;
    QStringList held;
    for (auto c = db.forwardQuery(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(database), quoteIdentifier(o.name)));
         !c->eof(); c->moveNext())
      held << c->text(QStringLiteral("name")).toUpper();
    if (held.isEmpty()) continue;  // the file has no such table
    for (const QString &item : splitCreateTable(o.sql).items) {
      const QString column = columnNameOf(item);
      if (column.isEmpty() || held.contains(column.toUpper())) continue;
      if (excused.contains(o.name + QLatin1Char('.') + column, Qt::CaseInsensitive)) continue;
      // Added to a table that holds rows, the column can be no key and
      // needs no value.
      QString definition = item.trimmed();
      for (const char *constraint : {"\\bNOT\\s+NULL\\b", "\\bPRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+AUTOINCREMENT)?\\b",
                                     "\\bUNIQUE\\b"})
        definition.remove(QRegularExpression(QLatin1String(constraint), QRegularExpression::CaseInsensitiveOption));
      out.push_back({o.name, column, definition.simplified()});
    }
  }
  return out;
}

bool Database::hasTable(const QString &table) const {
  auto c = const_cast<Database *>(this)->query(
      sql::Hold::FirstRow,
      QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
  return !c->eof();
}

void Database::addColumn(const QString &table, const ColumnDef &column) {
  if (!hasTable(table))
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table), columnDefinitionSql(column)));
}

void Database::replaceColumnDefinition(const QString &table, const ColumnDef &column) {
  auto found = query(
      Hold::FirstRow,
      QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
  if (found->eof())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  const QString name = found->text(QStringLiteral("name"));
  TableText text = splitCreateTable(found->text(QStringLiteral("sql")));

  bool replaced = false;
  for (auto &item : text.items) {
    const QString existing = columnNameOf(item);
    if (existing.compare(column.name, Qt::CaseInsensitive) == 0) {
      ColumnDef keepName = column;
      keepName.name = existing;
      item = QLatin1Char(' ') + columnDefinitionSql(keepName);
      replaced = true;
      break;
    }
  }
  if (!replaced)
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(column.name));

  // Indexes and triggers go with the dropped table; their statements are
  // run again on the rebuilt one.
  QStringList dependants;
  auto deps = query(Hold::Schema,
                    QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                   "AND tbl_name = ? AND sql IS NOT NULL"),
                    {name});
  for (; !deps->eof(); deps->moveNext()) dependants << deps->text(QStringLiteral("sql"));

  const QString rebuilt = QStringLiteral("vt_rebuild_") + name;
  Transaction tx(*this);
  exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(rebuilt)));
  exec(QStringLiteral("CREATE TABLE %1 (%2)%3")
           .arg(quoteIdentifier(rebuilt), text.items.join(QLatin1Char(',')), text.tail));
  exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoteIdentifier(rebuilt), quoteIdentifier(name)));
  exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(name)));
  exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(rebuilt), quoteIdentifier(name)));
  for (const auto &statement : dependants) exec(statement);
  tx.commit();
}

void Database::createTableLike(const QString &table, const QString &source, const QStringList &leftOut) {
  auto found =
      query(Hold::FirstRow,
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {source});
  if (found->eof())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(source));
  TableText text = splitCreateTable(found->text(QStringLiteral("sql")));
  QStringList kept;
  QStringList missing = leftOut;
  for (const QString &item : text.items) {
    const QString name = columnNameOf(item);
    const auto left = std::find_if(missing.begin(), missing.end(),
                                   [&](const QString &c) { return !name.isEmpty() && c.compare(name, Qt::CaseInsensitive) == 0; });
    if (left == missing.end()) {
      kept << item;
      continue;
    }
    missing.erase(left);
  }
  if (!missing.isEmpty())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(missing.front()));
  exec(QStringLiteral("CREATE TABLE %1 (%2)%3").arg(quoteIdentifier(table), kept.join(QLatin1Char(',')), text.tail));
}

void Database::setTableAttributes(const QString &table, int attributes) {
  if (!hasTable(table))
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  // Written only where the mark differs: a start that finds every table
  // marked as before writes nothing. The open check holds the table (and
  // any trigger on it) to the program's definition.
  const QString marks = quoteIdentifier(QLatin1String(kAttributesTable));
  if (!hasTable(QLatin1String(kAttributesTable))) exec(attributesTableSql());
  else if (scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE \"Name\" = ? AND \"Attributes\" = ?)").arg(marks),
                  {table, attributes})
               .toBool())
    return;
  exec(QStringLiteral("INSERT OR REPLACE INTO %1 (\"Name\", \"Attributes\") VALUES (?, ?)").arg(marks), {table, attributes});
}

void makeFresh(Database &db, const QList<SchemaObject> &definitions, Rows rows) {
  if (definitions.isEmpty()) return;
  const QString table = definitions.first().table;
  // What the file holds under the names, or on the table: where that is
  // the definitions themselves and nothing beside them (no trigger, no
  // index of another's), the table is the program's and is only emptied,
  // which leaves the schema and the statements prepared on it as they are.
  QStringList marks;
  Params params{table};
  for (const SchemaObject &o : definitions) {
    marks << QStringLiteral("?");
    params << o.name;
  }
  bool same = true;
  int found = 0;
  for (auto held = db.forwardQuery(QStringLiteral("SELECT type, name, IFNULL(sql, '') FROM main.sqlite_master WHERE "
                                                  "tbl_name = ? COLLATE NOCASE OR name COLLATE NOCASE IN (%1)")
                                       .arg(marks.join(u',')),
                                   params);
       !held->eof(); held->moveNext()) {
    const QString type = held->value(0).toString(), name = held->value(1).toString(), text = held->value(2).toString();
    if (type == QLatin1String("index") && text.isEmpty()) continue;  // the engine's own, of the table's keys
    const auto mine = std::find_if(definitions.begin(), definitions.end(), [&](const SchemaObject &o) {
      return o.name.compare(name, Qt::CaseInsensitive) == 0 && o.type == type && !o.sql.isEmpty() &&
             spelled(o.sql) == spelled(text);
    });
    if (mine == definitions.end()) same = false;
    else ++found;
  }
  if (same && found == definitions.size()) {
    if (rows == Rows::Emptied) db.exec(QStringLiteral("DELETE FROM main.%1").arg(quoteIdentifier(table)));
    return;
  }
  for (const SchemaObject &o : definitions) {
    // One object at a time: a table dropped takes its indexes and
    // triggers with it, so the list is read again after each drop.
    for (;;) {
      auto held = db.forwardQuery(QStringLiteral("SELECT type, name FROM main.sqlite_master WHERE name = ? COLLATE NOCASE "
                                                 "AND type IN ('table', 'view', 'index') LIMIT 1"),
                                  {o.name});
      if (held->eof()) break;
      const QString type = held->value(0).toString().toUpper(), name = held->value(1).toString();
      held.reset();
      db.exec(QStringLiteral("DROP %1 main.%2").arg(type, quoteIdentifier(name)));
    }
  }
  for (const SchemaObject &o : definitions) db.exec(o.sql);
}

QString Database::integrityCheck() { return scalar(QStringLiteral("PRAGMA integrity_check")).toString(); }

QString Database::checkIntegrity(qint64 fullCheckLimit) {
  const qint64 size = QFileInfo(path_).size();
  try {
    // The whole check, not the quick one: an index that no longer matches
    // its table's rows (columns renamed in the file's list of tables, so
    // that each reads the other's values) shows only there.
    if (size <= fullCheckLimit) return scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
    return sampledIntegrityCheck(size);
  } catch (const Error &e) {
    // A page that cannot be read at all fails the check itself.
    return e.text();
  }
}

QString Database::sampledIntegrityCheck(qint64 fileSize) {
  const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
  const qint64 pages = scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
  // A cut-off copy is shorter than the pages its header counts (while
  // the journal holds no pages of its own).
  const bool journalEmpty = QFileInfo(path_ + QStringLiteral("-wal")).size() == 0;
  if (pageSize <= 0 || (journalEmpty && (fileSize % pageSize != 0 || pages * pageSize > fileSize)))
    return QStringLiteral("The file is shorter than its pages (%1 pages of %2 bytes, %3 bytes on disk).")
        .arg(pages)
        .arg(pageSize)
        .arg(fileSize);
  // Each table read at both ends: every level of its tree is passed
  // twice, so lost or foreign pages on those paths show (as an error).
  auto tables =
      query(Hold::Schema,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0 ORDER BY rowid"));
  for (; !tables->eof(); tables->moveNext()) {
    const QString name = quoteIdentifier(tables->value(0).toString());
    query(Hold::FirstRow, QStringLiteral("SELECT * FROM %1 ORDER BY _rowid_ LIMIT 1").arg(name));
    query(Hold::FirstRow, QStringLiteral("SELECT * FROM %1 ORDER BY _rowid_ DESC LIMIT 1").arg(name));
  }
  return QStringLiteral("ok");
}

}  // namespace sql

/*
 * Keeps one list of the work tables and their indexes, and makes or clears those objects in the
 * file by it. MakeFresh picks a table's entries out of Definitions() and hands them to
 * sql::makeFresh; the batch form wraps the connection form and turns its exception into a failed
 * batch. DropLeft reads the file's own list of objects first, then drops the tables whose names
 * are defined here and the views that match the caller's in name and text.
 */
#include "data/filework.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "platform/heldrows.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlschematext.h"

namespace filework {

namespace {

sql::SchemaObject Table(const QString &name, const QString &sql) { return {QStringLiteral("table"), name, name, sql}; }

// A work table and the indexes made with it.
QList<sql::SchemaObject> ObjectsOf(const QString &name) {
  // Keeps the order of Definitions(), where a table stands before its indexes; MakeFresh counts on
  // the table being first.
  QList<sql::SchemaObject> out;
  for (const sql::SchemaObject &o : Definitions())
    if (o.table.compare(name, Qt::CaseInsensitive) == 0) out << o;
  return out;
}

}  // namespace

const QList<sql::SchemaObject> &Definitions() {
  // Each table must precede its indexes, and an index carries its table's name in the third field,
  // by which ObjectsOf finds it.
  static const QList<sql::SchemaObject> list = {
      Table(QStringLiteral("ImportOrder"), QStringLiteral("CREATE TABLE ImportOrder (n INTEGER PRIMARY KEY, rid INTEGER, grp TEXT)")),
      {QStringLiteral("index"), QStringLiteral("ImportOrder_rid"), QStringLiteral("ImportOrder"),
       QStringLiteral("CREATE INDEX ImportOrder_rid ON ImportOrder (rid)")},
      Table(QStringLiteral("ImportSort"),
            QStringLiteral("CREATE TABLE ImportSort (grp, rid INTEGER, PRIMARY KEY (grp, rid)) WITHOUT ROWID")),
      Table(QStringLiteral("ImportTop"), QStringLiteral("CREATE TABLE ImportTop (grp TEXT PRIMARY KEY, top INTEGER)")),
      Table(QStringLiteral("ImportBase"), QStringLiteral("CREATE TABLE ImportBase (grp TEXT PRIMARY KEY, base INTEGER)")),
      Table(QStringLiteral("ImportTouched"), QStringLiteral("CREATE TABLE ImportTouched (rid INTEGER PRIMARY KEY, pid)")),
      Table(QStringLiteral("ImportFollow"), QStringLiteral("CREATE TABLE ImportFollow (pid INTEGER PRIMARY KEY, moved INTEGER)")),
      // Its columns are the facts the import keeps of a held recipient.
      Table(QStringLiteral("ImportHeldWas"), QString()),
      // Kept in the temporary schema now; in the file as an earlier release
      // left it.
      Table(QStringLiteral("ImportFaults"),
            QStringLiteral("CREATE TABLE ImportFaults (rid INTEGER NOT NULL, part INTEGER NOT NULL, seq INTEGER NOT NULL, "
                           "text TEXT, PRIMARY KEY (rid, part, seq)) WITHOUT ROWID")),
      Table(QString::fromLatin1(sql::HeldRows::spillTable()), QString::fromLatin1(sql::HeldRows::spillTableSql())),
      Table(QString::fromLatin1(sql::kAttributesTable), sql::attributesTableSql()),
  };
  return list;
}

void MakeFresh(sql::Database &d, const QString &name, const QString &createSql) {
  // A copy, so replacing the text below leaves the shared list as it is. createSql takes the place
  // of the table's text alone; its indexes keep theirs. ImportHeldWas, whose listed text is empty,
  // gets its columns this way. A name without a definition gives an empty list, and createSql is
  // then ignored.
  QList<sql::SchemaObject> objects = ObjectsOf(name);
  if (!createSql.isEmpty() && !objects.isEmpty()) objects.first().sql = createSql;
  sql::makeFresh(d, objects);
}

bool MakeFresh(DBBatch &batch, const QString &name, const QString &label) {
  // A batch that has already failed leaves the file untouched, and its first error stands.
  if (batch.Failed()) return false;
  try {
    MakeFresh(db().Connection(), name);
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), QStringLiteral("CREATE TABLE ") + name, label);
  }
  return !batch.Failed();
}

void DropLeft(sql::Database &d,
              const std::function<QList<sql::SchemaObject>(sql::Database &, const QString &database)> &views) {
  // Names are gathered first and dropped after the loop has released its cursor: SQLite refuses to
  // drop a table while a read on the same connection is still running.
  QStringList left, leftViews;
  QList<std::pair<QString, QString>> heldViews;
  for (auto c = d.forwardQuery(QStringLiteral("SELECT type, name, IFNULL(sql, '') FROM main.sqlite_master WHERE type "
                                              "IN ('table', 'view')"));
       !c->eof(); c->moveNext()) {
    const QString name = c->value(1).toString();
    if (c->value(0).toString() == QLatin1String("table")) left << name;
    else heldViews.push_back({name, c->value(2).toString()});
  }
  // The caller's definitions are asked for just when the file holds a view and a callback was
  // given; otherwise no view is dropped.
  const QList<sql::SchemaObject> made =
      heldViews.isEmpty() || !views ? QList<sql::SchemaObject>() : views(d, QStringLiteral("main"));
  for (const auto &[name, text] : heldViews)
    for (const sql::SchemaObject &v : made)
      if (v.name.compare(name, Qt::CaseInsensitive) == 0 && sql::schematext::madeWith(text, v.sql)) {
        // One match is enough; going on could list the view twice, and the second DROP would fail.
        leftViews << name;
        break;
      }
  for (const QString &v : leftViews) d.exec(QStringLiteral("DROP VIEW main.%1").arg(sql::quoteIdentifier(v)));
  for (const sql::SchemaObject &o : Definitions()) {
    // The marks of the tables are the program's list, not a unit's.
    if (o.type != QLatin1String("table") || o.name == QLatin1String(sql::kAttributesTable)) continue;
    // Index entries were skipped above because DROP TABLE takes a table's indexes with it.
    if (left.contains(o.name, Qt::CaseInsensitive))
      d.exec(QStringLiteral("DROP TABLE main.%1").arg(sql::quoteIdentifier(o.name)));
  }
}

}  // namespace filework

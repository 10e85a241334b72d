// The file's schema held to the program's: what a table, an index or a
// column of the program's lacks or holds otherwise in the file.
#include <QMap>
#include <QMultiHash>
#include <QSet>
#include <algorithm>

#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"
#include "platform/sqlschematext.h"
#include "platform/sqltable.h"

namespace sql {

using namespace schematext;

QString SchemaFault::text() const {
  switch (kind) {
    case Kind::MissingTable:
      return QStringLiteral("the table %1 is missing").arg(table);
    case Kind::NotATable:
      return QStringLiteral("%1 is a %2, not the program's table").arg(table, name);
    case Kind::ForeignTrigger:
      return QStringLiteral("a trigger the program never made (%1) acts on %2").arg(name, table);
    case Kind::MissingIndex:
      return QStringLiteral("the index %1 of %2 is missing").arg(name, table);
    case Kind::IndexDiffers:
      return QStringLiteral("the index %1 of %2 is not the program's").arg(name, table);
    case Kind::MissingColumn:
      return QStringLiteral("%1.%2 is missing").arg(table, name);
    case Kind::ColumnDiffers:
      return QStringLiteral("%1.%2 is of another type or constraint (%3)").arg(table, name, detail);
    case Kind::ColumnOutOfPlace:
      return QStringLiteral("%1.%2 stands where the program keeps %1.%3").arg(table, name, detail);
    case Kind::TableDiffers:
      return QStringLiteral("the table %1's own constraints are not the program's").arg(table);
    case Kind::ForeignObject:
      return QStringLiteral("the %1 %2 is not the program's work table of that name").arg(name, table);
    case Kind::NotTheProgramsObject:
      return detail.isEmpty() ? QStringLiteral("the %1 %2 is none of the program's").arg(name, table)
                              : QStringLiteral("the %1 %2 on %3 is none of the program's").arg(name, table, detail);
  }
  return {};
}

namespace {

struct FileObject {
  QString type, name, table, sql;
};

// What the engine itself keeps in a file under its own names: the
// counters of keys, the statistics its plans read and the indexes of a
// table's own keys (which have no text). Anything else under such a name
// was put there by hand, past the engine's guard on those names.
bool enginesOwn(const FileObject &o) {
  if (!o.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) return false;
  if (o.type == QLatin1String("index")) return o.sql.isEmpty() && o.name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive);
  if (o.type != QLatin1String("table")) return false;
  for (const char *table : {"sqlite_sequence", "sqlite_stat1", "sqlite_stat2", "sqlite_stat3", "sqlite_stat4"})
    if (o.name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool listed(const QStringList &list, const QString &table, const QString &column) {
  return list.contains(table + QLatin1Char('.') + column, Qt::CaseInsensitive);
}

// A column's definition that holds no more than a type, a collation and a
// default: no check, key, uniqueness, reference, NOT NULL or generated
// value, none of which the program gives a column its upkeep makes.
bool plainColumn(const QString &item) {
  const QStringList words = spelled(item).split(QLatin1Char(' '));
  for (const char *word : {"CHECK", "PRIMARY", "UNIQUE", "REFERENCES", "NOT", "GENERATED", "AS"})
    if (words.contains(QLatin1String(word))) return false;
  return true;
}

}  // namespace

QList<SchemaFault> schemaFaults(Database &db, const QList<SchemaObject> &schema, const SchemaAllowances &allowed,
                                const QString &database) {
  QMap<QString, FileObject> byName;  // by the name in capitals
  QList<FileObject> triggers;
  for (auto c = db.forwardQuery(QStringLiteral("SELECT type, name, tbl_name, IFNULL(sql, '') FROM %1.sqlite_master")
                             .arg(quoteIdentifier(database)));
       !c->eof(); c->moveNext()) {
    const FileObject o{c->value(0).toString(), c->value(1).toString(), c->value(2).toString(), c->value(3).toString()};
    // A trigger's name is of its own kind: a table or a view may share it.
    if (o.type == QLatin1String("trigger")) triggers << o;
    else byName.insert(nameKey(o.name), o);
  }
  const auto own = [&](const QString &table) {
    for (const QString &prefix : allowed.ownTablePrefixes)
      if (table.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
  };
  // Only a trigger is told by its whole text (below).
  QSet<QString> programTables, programTriggers;
  for (const SchemaObject &o : schema) {
    if (o.type == QLatin1String("table")) programTables.insert(nameKey(o.name));
    else if (o.type == QLatin1String("trigger"))
      programTriggers.insert(nameKey(o.name) + QLatin1Char(' ') + spelled(o.sql));
  }

  // Whether a table or view of the file's that is none of the program's
  // holds every column of the program's table o.
  const auto heldElsewhere = [&](const SchemaObject &o) {
    QStringList columns;
    try {
      for (const QString &item : splitCreateTable(o.sql).items)
        if (const QString c = columnNameOf(item); !c.isEmpty()) columns << nameKey(c);
    } catch (const Error &) {
      return false;
    }
    for (const FileObject &other : byName) {
      if ((other.type != QLatin1String("table") && other.type != QLatin1String("view")) ||
          programTables.contains(nameKey(other.name)) || other.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        continue;
      QStringList has;
      try {
        for (auto c = db.forwardQuery(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(database), quoteIdentifier(other.name)));
             !c->eof(); c->moveNext())
          has << nameKey(c->text(QStringLiteral("name")));
      } catch (const Error &) {
        continue;
      }
      if (std::all_of(columns.begin(), columns.end(), [&](const QString &c) { return has.contains(c); })) return true;
    }
    return false;
  };
  const qint64 fileMark =
      db.scalar(QStringLiteral("PRAGMA %1.user_version").arg(quoteIdentifier(database))).toLongLong();
  // A table the upkeep makes, missing from a file that carries the mark
  // written with it: the file held it once and lost it.
  const auto lost = [&](const QString &table) {
    for (auto m = allowed.upkeepTableMarks.cbegin(); m != allowed.upkeepTableMarks.cend(); ++m)
      if (m.key().compare(table, Qt::CaseInsensitive) == 0) return fileMark >= m.value();
    return false;
  };
  QList<SchemaFault> out;
  const auto fault = [&](SchemaFault::Kind kind, const QString &table, const QString &name, const QString &detail = {}) {
    out << SchemaFault{kind, table, name, detail};
  };
  for (const SchemaObject &o : schema) {
    const auto found = byName.constFind(nameKey(o.name));
    if (o.type == QLatin1String("table")) {
      if (own(o.name)) continue;
      if (found == byName.cend()) {
        // A table the upkeep makes is missing from a file of an earlier
        // release, but not where the file holds its columns under another
        // name: renamed, its rows are there to read back.
        if (!allowed.upkeepTables.contains(o.name, Qt::CaseInsensitive) || lost(o.name) || heldElsewhere(o))
          fault(SchemaFault::Kind::MissingTable, o.name, {});
        continue;
      }
      if (found->type != QLatin1String("table")) {
        fault(SchemaFault::Kind::NotATable, o.name, found->type);
        continue;
      }
      // The very text the program makes it by: every column is there, as
      // it is made and where, and so is every constraint.
      if (found->sql == o.sql) continue;
      TableText want, have;
      try {
        want = splitCreateTable(o.sql);
        have = splitCreateTable(found->sql);
      } catch (const Error &) {
        fault(SchemaFault::Kind::TableDiffers, o.name, {});
        continue;
      }
      QMap<QString, QString> haveColumns;
      QStringList haveConstraints, wantConstraints, haveOrder;
      for (const QString &item : have.items) {
        const QString column = columnNameOf(item);
        if (column.isEmpty()) haveConstraints << spelled(item);
        else {
          haveColumns.insert(nameKey(column), item);
          haveOrder << nameKey(column);
        }
      }
      // The program's columns the file holds, in the program's order; the
      // upkeep's are left out, as the upkeep adds them at the end.
      QStringList wantOrder;
      QSet<QString> placed;
      for (const QString &item : want.items) {
        const QString column = columnNameOf(item);
        if (column.isEmpty()) {
          wantConstraints << spelled(item);
          continue;
        }
        const bool upkeep = listed(allowed.upkeepColumns, o.name, column) || listed(allowed.changedByUpkeep, o.name, column);
        const auto held = haveColumns.constFind(nameKey(column));
        if (held == haveColumns.cend()) {
          if (!listed(allowed.upkeepColumns, o.name, column)) fault(SchemaFault::Kind::MissingColumn, o.name, column);
          continue;
        }
        // A column the upkeep makes or changes is the program's, or (made
        // by an earlier release, or not yet changed) a plain one.
        if (spelledColumn(*held) != spelledColumn(item) && (!upkeep || !plainColumn(*held)))
          fault(SchemaFault::Kind::ColumnDiffers, o.name, column, held->trimmed().simplified());
        if (!upkeep) {
          wantOrder << nameKey(column);
          placed.insert(nameKey(column));
        }
      }
      // Each column in its place: names exchanged (or columns moved) read
      // every value under the other's name.
      QStringList fileOrder;
      for (const QString &c : haveOrder)
        if (placed.contains(c)) fileOrder << c;
      QMap<QString, QString> spellingOf;
      for (const QString &item : want.items)
        if (const QString c = columnNameOf(item); !c.isEmpty()) spellingOf.insert(nameKey(c), c);
      for (qsizetype i = 0; i < wantOrder.size() && i < fileOrder.size(); ++i)
        if (fileOrder[i] != wantOrder[i])
          fault(SchemaFault::Kind::ColumnOutOfPlace, o.name, spellingOf.value(fileOrder[i]), spellingOf.value(wantOrder[i]));
      std::sort(haveConstraints.begin(), haveConstraints.end());
      std::sort(wantConstraints.begin(), wantConstraints.end());
      if (haveConstraints != wantConstraints || spelled(have.tail) != spelled(want.tail))
        fault(SchemaFault::Kind::TableDiffers, o.name, {});
    } else if (o.type == QLatin1String("index")) {
      if (own(o.table)) continue;
      if (found == byName.cend()) {
        if (!allowed.upkeepIndexes.contains(o.name, Qt::CaseInsensitive))
          fault(SchemaFault::Kind::MissingIndex, o.table, o.name);
      } else if (found->type != QLatin1String("index"))
        fault(SchemaFault::Kind::MissingIndex, o.table, o.name);
      else if (found->sql != o.sql && spelled(found->sql) != spelled(o.sql))
        fault(SchemaFault::Kind::IndexDiffers, o.table, o.name);
    }
  }
  // A work table is the program's own only in its definition: a view, an
  // index or a table of other columns under its name would take the rows
  // a unit writes there.
  for (const SchemaObject &w : allowed.workObjects) {
    const auto found = byName.constFind(nameKey(w.name));
    if (found == byName.cend()) continue;
    // A virtual table runs its module's code on every statement made on it.
    const bool virtualTable = makesVirtualTable(found->sql);
    if (found->type != w.type || virtualTable ||
        (!w.sql.isEmpty() && found->sql != w.sql && spelled(found->sql) != spelled(w.sql)))
      fault(SchemaFault::Kind::ForeignObject, found->name, found->type);
  }
  // Nothing else is the program's: a table or view of the file's own
  // (read by no screen, but by whatever put it there), or an index on one
  // of the program's tables that its schema lacks (an index of another
  // collation or of a unique key refuses the program's writes). The
  // program makes its views in the connection's temporary schema, so a
  // view in the file is never one of its own. The staging tables the
  // import makes again and the e-file records it makes outside its schema
  // are its own, with their indexes.
  QSet<QString> known, madeTables;
  for (const SchemaObject &o : schema) known.insert(o.type + QLatin1Char(' ') + nameKey(o.name));
  for (const SchemaObject &w : allowed.workObjects) known.insert(w.type + QLatin1Char(' ') + nameKey(w.name));
  for (const QString &i : allowed.upkeepIndexes) known.insert(QStringLiteral("index ") + nameKey(i));
  for (const QString &t : allowed.madeTables) madeTables.insert(nameKey(t));
  // A saved query an earlier release's run left, in the very text it made
  // it by with the values of that run written in: under one of those
  // names with another body, it is the file's own. Asked only of a file
  // that holds a view.
  QMultiHash<QString, QString> leftViews;
  const bool holdsView = std::any_of(byName.cbegin(), byName.cend(),
                                     [](const FileObject &o) { return o.type == QLatin1String("view"); });
  if (allowed.leftViews && !schema.isEmpty() && holdsView)
    for (const SchemaObject &v : allowed.leftViews(db, database)) leftViews.insert(nameKey(v.name), v.sql);
  const auto leftView = [&](const FileObject &o) {
    for (auto it = leftViews.constFind(nameKey(o.name)); it != leftViews.cend() && it.key() == nameKey(o.name); ++it)
      if (madeWith(o.sql, it.value())) return true;
    return false;
  };
  // Without the program's schema (a repair of pages alone) nothing is told
  // from the program's.
  // A virtual table runs its module's code on every statement made on it,
  // the repair's making it again among them; the program makes none, and
  // the tables its module keeps beside it ("name_content") go with it.
  QStringList virtualTables;
  for (const FileObject &o : byName)
    if (o.type == QLatin1String("table") && makesVirtualTable(o.sql)) virtualTables << nameKey(o.name) + QLatin1Char('_');
  const auto virtualOrItsOwn = [&](const FileObject &o) {
    if (o.type != QLatin1String("table")) return false;
    if (makesVirtualTable(o.sql)) return true;
    return std::any_of(virtualTables.cbegin(), virtualTables.cend(),
                       [&](const QString &v) { return nameKey(o.name).startsWith(v); });
  };
  for (const FileObject &o : schema.isEmpty() ? QMap<QString, FileObject>() : byName) {
    if (enginesOwn(o)) continue;
    if (o.type != QLatin1String("table") && o.type != QLatin1String("view") && o.type != QLatin1String("index")) continue;
    if (virtualOrItsOwn(o) && !programTables.contains(nameKey(o.name)) && !known.contains(QStringLiteral("table ") + nameKey(o.name))) {
      fault(SchemaFault::Kind::NotTheProgramsObject, o.name, o.type);
      continue;
    }
    // One under a name of the program's that is not of its kind is named
    // above; under a staging table's name the check above is not made, as
    // the import makes that table again in its own layout, but a view
    // there is never the program's.
    const bool staging = own(o.name) || madeTables.contains(nameKey(o.name));
    if (!(staging && o.type == QLatin1String("view")) &&
        (programTables.contains(nameKey(o.name)) || known.contains(QStringLiteral("table ") + nameKey(o.name))))
      continue;
    if (known.contains(o.type + QLatin1Char(' ') + nameKey(o.name))) continue;
    const QString on = o.type == QLatin1String("index") ? o.table : o.name;
    // A staging table of any name and layout is the import's; an index on
    // one is the program's only under the name of one of its own (the
    // import makes it again where it finds it otherwise); a view is not.
    if (o.type == QLatin1String("table") && (own(on) || madeTables.contains(nameKey(on)))) continue;
    if (o.type == QLatin1String("index") && madeTables.contains(nameKey(on))) continue;
    if (o.type == QLatin1String("view") && leftView(o)) continue;
    // An index on a table of the file's own goes with that table.
    if (o.type == QLatin1String("index") && !programTables.contains(nameKey(on)) &&
        !known.contains(QStringLiteral("table ") + nameKey(on)))
      continue;
    fault(SchemaFault::Kind::NotTheProgramsObject, o.name, o.type, o.type == QLatin1String("index") ? o.table : QString());
  }
  // The program makes no trigger in the file but those of its schema: one
  // on any table (its own, a list, a work table or one it never made)
  // acts on what it writes.
  for (const FileObject &t : triggers)
    if (!programTriggers.contains(nameKey(t.name) + QLatin1Char(' ') + spelled(t.sql)))
      fault(SchemaFault::Kind::ForeignTrigger, t.table, t.name);
  return out;
}

}  // namespace sql

// What a repair makes of a file whose schema is not the program's: each
// table whose definition differs is made again with the program's, and a
// key column it lacks takes its values from the column the file holds in
// its place or from the rowid it stands for; where neither holds them, the
// repair refuses rather than leave rows that no longer find the rows they
// belong to.
#include "platform/sqlrepairplan.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlschematext.h"
#include "platform/sqltable.h"

namespace sql {

using namespace schematext;

namespace {

// The words of a definition item, without blanks, in capitals.
QStringList wordsOf(const QString &item) {
  QStringList out;
  for (const Token &t : tokenize(item))
    if (t.kind != Token::Space) out << nameKey((t.kind == Token::Quoted && !t.text.startsWith(QLatin1Char('\'')) ? unquoted(t) : t.text));
  return out;
}

bool hasWords(const QStringList &words, const QStringList &run) {
  for (qsizetype i = 0; i + run.size() <= words.size(); ++i)
    if (words.mid(i, run.size()) == run) return true;
  return false;
}

// The names inside the first parentheses after `after` (a constraint's or
// an index's columns), each item's first name.
QStringList namesInParentheses(const QString &text, const QString &after) {
  const QVector<Token> tokens = tokenize(text);
  QStringList out;
  qsizetype i = 0;
  bool seen = after.isEmpty();
  for (; i < tokens.size(); ++i) {
    if (!seen && tokens[i].kind == Token::Word && tokens[i].text.compare(after, Qt::CaseInsensitive) == 0) seen = true;
    if (seen && tokens[i].kind == Token::Punct && tokens[i].text == QLatin1String("(")) break;
  }
  int depth = 0;
  bool expectName = true;
  for (; i < tokens.size(); ++i) {
    const Token &t = tokens[i];
    if (t.kind == Token::Punct && t.text == QLatin1String("(")) {
      ++depth;
      continue;
    }
    if (t.kind == Token::Punct && t.text == QLatin1String(")")) {
      if (--depth == 0) break;
      continue;
    }
    if (depth == 1 && t.kind == Token::Punct && t.text == QLatin1String(",")) expectName = true;
    else if (depth == 1 && expectName && (t.kind == Token::Word || t.kind == Token::Quoted)) {
      out << nameKey(unquoted(t));
      expectName = false;
    }
  }
  return out;
}

// A column's definition as a column the program does not know takes it:
// no key, no NOT NULL, no check of its own.
QString withoutConstraints(const QString &item) {
  QString definition = item.trimmed();
  for (const char *constraint : {"\\bNOT\\s+NULL\\b", "\\bPRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+AUTOINCREMENT)?\\b",
                                 "\\bUNIQUE\\b"})
    definition.remove(QRegularExpression(QLatin1String(constraint), QRegularExpression::CaseInsensitiveOption));
  return definition.simplified();
}

QString listOfTables(const QStringList &tables) {
  if (tables.size() <= 4) return tables.join(QStringLiteral(", "));
  return QStringLiteral("%1 and %2 other tables").arg(tables.mid(0, 3).join(QStringLiteral(", "))).arg(tables.size() - 3);
}

// How many of the rows the program ships in its list `program` the
// file's table holds whole when each of the program's columns is read from
// the file's column `reading` gives it. Its rows are made in a table of the
// connection's temporary schema under the list's own name, which the
// list's statements fill, and which goes again before the plan goes on.
qint64 shippedRowsFound(Database &db, const QString &source, const SchemaObject &program, const QStringList &rows,
                        const QMap<QString, QString> &reading) {
  const QString shipped = QStringLiteral("temp.") + quoteIdentifier(program.name);
  QString create = program.sql.trimmed();
  create.replace(0, QStringLiteral("CREATE TABLE").size(), QStringLiteral("CREATE TEMP TABLE"));
  QStringList same;
  for (auto r = reading.cbegin(); r != reading.cend(); ++r) {
    if (r.value().isEmpty()) return 0;
    same << QStringLiteral("CAST(t.%1 AS TEXT) IS CAST(p.%2 AS TEXT)").arg(quoteIdentifier(r.value()), quoteIdentifier(r.key()));
  }
  qint64 found = 0;
  try {
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(shipped));
    db.exec(create);
    for (const QString &statement : rows) db.exec(statement);
    found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE EXISTS (SELECT 1 FROM %2.%3 t NOT INDEXED WHERE %4)")
                          .arg(shipped, source, quoteIdentifier(program.name), same.join(QStringLiteral(" AND "))))
                .toLongLong();
  } catch (const Error &) {
    found = 0;
  }
  try {
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(shipped));
  } catch (const Error &) {
  }
  return found;
}

}  // namespace

RepairPlan planRepair(Database &db, const QList<SchemaObject> &schema, const SchemaAllowances &allowed,
                      const QList<KeyReference> &references, const QString &database) {
  RepairPlan plan;
  plan.faults = schemaFaults(db, schema, allowed, database);
  QMap<QString, const SchemaObject *> tables;
  QMap<QString, QList<const SchemaObject *>> indexesOf;
  for (const SchemaObject &o : schema) {
    if (o.type == QLatin1String("table")) tables.insert(nameKey(o.name), &o);
    if (o.type == QLatin1String("index")) {
      plan.programIndexes.insert(nameKey(o.name));
      indexesOf[nameKey(o.table)] << &o;
    }
  }
  const QString source = quoteIdentifier(database);
  const auto hasRows = [&](const QString &table) {
    try {
      return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2)").arg(source, quoteIdentifier(table))).toBool();
    } catch (const Error &) {
      return false;  // the file has no such table
    }
  };
  // The tables whose rows name a table's rows by the column.
  const auto referring = [&](const QString &table, const QString &key) {
    QStringList out;
    for (const KeyReference &r : references)
      if (r.target.compare(table, Qt::CaseInsensitive) == 0 && (key.isEmpty() || r.key.compare(key, Qt::CaseInsensitive) == 0) &&
          !out.contains(r.table, Qt::CaseInsensitive))
        out << r.table;
    return out;
  };

  // The values of a table's key column, in a table of the connection's
  // temporary schema indexed by them: a key the file's own indexes do not
  // lead with (a recipient's number, under his payer's) is looked up once
  // a row, not sought through the whole table each time. Made once a plan.
  QMap<QString, QString> keyTables;
  const auto keysOf = [&](const QString &table, const QString &key) {
    const QString id = nameKey(table) + QLatin1Char('.') + nameKey(key);
    if (const auto made = keyTables.constFind(id); made != keyTables.cend()) return *made;
    const QString made = QStringLiteral("temp.vt_keys_%1").arg(keyTables.size());
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(made));
    // Of the key's own affinity, so that each value compares as it would
    // with the key itself.
    db.exec(QStringLiteral("CREATE TABLE %1 AS SELECT %2 AS k FROM %3.%4 WHERE 0")
                .arg(made, quoteIdentifier(key), source, quoteIdentifier(table)));
    db.exec(QStringLiteral("INSERT INTO %1 (k) SELECT %2 FROM %3.%4 NOT INDEXED")
                .arg(made, quoteIdentifier(key), source, quoteIdentifier(table)));
    db.exec(QStringLiteral("CREATE INDEX %1_k ON %2 (k)").arg(made, made.mid(QStringLiteral("temp.").size())));
    keyTables.insert(id, made);
    return made;
  };
  QStringList remake;
  // By table: the program's column (in capitals) to the file's column that
  // stands in its place.
  QMap<QString, QMap<QString, QString>> inPlaceOf;
  for (const SchemaFault &f : plan.faults) {
    switch (f.kind) {
      case SchemaFault::Kind::ColumnOutOfPlace:
        inPlaceOf[nameKey(f.table)].insert(nameKey(f.detail), f.name);
        if (!remake.contains(nameKey(f.table))) remake << nameKey(f.table);
        break;
      case SchemaFault::Kind::NotATable:
        plan.leftOut.insert(nameKey(f.table));
        plan.notes.leftOut << QStringLiteral("the %1 %2, under the name of the program's table").arg(f.name, f.table);
        [[fallthrough]];
      case SchemaFault::Kind::MissingTable: {
        // Its rows under another name: a table (or else a view) of the
        // file's that is none of the program's and holds all its columns.
        if (const SchemaObject *o = tables.value(nameKey(f.table))) {
          QStringList columns;
          for (const QString &item : splitCreateTable(o->sql).items)
            if (const QString c = columnNameOf(item); !c.isEmpty()) columns << nameKey(c);
          std::optional<TableReadBack> found;
          for (const QString &type : {QStringLiteral("table"), QStringLiteral("view")}) {
            auto others = db.forwardQuery(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = ? AND name NOT LIKE "
                                                  "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                                       .arg(source),
                                   {type});
            for (; !found && !others->eof(); others->moveNext()) {
              const QString other = others->value(0).toString();
              if (tables.contains(nameKey(other)) && other.compare(f.table, Qt::CaseInsensitive) != 0) continue;
              if (type == QLatin1String("table") && other.compare(f.table, Qt::CaseInsensitive) == 0) continue;
              QStringList has;
              try {
                for (auto c = db.forwardQuery(QStringLiteral("PRAGMA %1.table_info(%2)").arg(source, quoteIdentifier(other)));
                     !c->eof(); c->moveNext())
                  has << nameKey(c->text(QStringLiteral("name")));
              } catch (const Error &) {
                continue;
              }
              if (!std::all_of(columns.begin(), columns.end(), [&](const QString &c) { return has.contains(c); })) continue;
              QStringList quoted;
              for (const QString &item : splitCreateTable(o->sql).items)
                if (const QString c = columnNameOf(item); !c.isEmpty()) quoted << quoteIdentifier(c);
              found = TableReadBack{o->name, other, type == QLatin1String("table"), quoted};
            }
            if (found) break;
          }
          if (found) {
            plan.madeEmpty << o->sql;
            plan.readBack << *found;
            const qint64 rows =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(source, quoteIdentifier(found->source))).toLongLong();
            plan.notes.tablesReadBack << QStringLiteral("%1, with its %2 rows from %3 %4, which the file kept them in")
                                             .arg(o->name)
                                             .arg(rows)
                                             .arg(found->sourceIsTable ? QStringLiteral("the table") : QStringLiteral("the view"),
                                                  found->source);
            break;
          }
        }
        QStringList holding;
        for (const QString &t : referring(f.table, {}))
          if (hasRows(t)) holding << t;
        if (!holding.isEmpty())
          plan.refusals << QStringLiteral("the table %1 is missing, and the rows of %2 refer to it").arg(f.table, listOfTables(holding));
        else if (const SchemaObject *o = tables.value(nameKey(f.table))) {
          plan.madeEmpty << o->sql;
          plan.notes.tablesMadeEmpty << o->name;
        }
        break;
      }
      case SchemaFault::Kind::ForeignTrigger:
        plan.leftOut.insert(nameKey(f.name));
        plan.notes.leftOut << QStringLiteral("the trigger %1 on %2, which the program never made").arg(f.name, f.table);
        break;
      case SchemaFault::Kind::ForeignObject:
        plan.leftOut.insert(nameKey(f.table));
        plan.notes.leftOut << QStringLiteral("the %1 %2, under the name of the program's work table").arg(f.name, f.table);
        break;
      case SchemaFault::Kind::NotTheProgramsObject:
        plan.leftOut.insert(nameKey(f.table));
        plan.notes.leftOut << QStringLiteral("the %1 %2, which the program never made").arg(f.name, f.table);
        break;
      case SchemaFault::Kind::MissingIndex:
      case SchemaFault::Kind::IndexDiffers:
        plan.notes.indexesRedone << f.name;
        break;
      case SchemaFault::Kind::ColumnDiffers:
        plan.notes.definitionsRedone << QStringLiteral("%1.%2, which keeps its values as they were stored").arg(f.table, f.name);
        if (!remake.contains(nameKey(f.table))) remake << nameKey(f.table);
        break;
      case SchemaFault::Kind::TableDiffers:
        plan.notes.definitionsRedone << QStringLiteral("the table %1's own constraints").arg(f.table);
        [[fallthrough]];
      case SchemaFault::Kind::MissingColumn:
        if (!remake.contains(nameKey(f.table))) remake << nameKey(f.table);
        break;
    }
  }

  for (const QString &upper : remake) {
    const SchemaObject *program = tables.value(upper);
    if (!program) continue;
    const QString name = program->name;
    const QString fileSql =
        db.scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE").arg(source),
                  {name})
            .toString();
    const TableText want = splitCreateTable(program->sql);
    TableText have;
    try {
      have = splitCreateTable(fileSql);
    } catch (const Error &) {
      plan.refusals << QStringLiteral("the definition of the table %1 cannot be read").arg(name);
      continue;
    }
    QStringList wantColumns, wantItems, constraints, haveColumns, haveItems;
    for (const QString &item : want.items) {
      const QString column = columnNameOf(item);
      if (column.isEmpty()) constraints << item;
      else {
        wantColumns << column;
        wantItems << item;
      }
    }
    for (const QString &item : have.items)
      if (const QString column = columnNameOf(item); !column.isEmpty()) {
        haveColumns << column;
        haveItems << item;
      }
    const auto wanted = [&](const QString &c) { return wantColumns.contains(c, Qt::CaseInsensitive); };
    const auto held = [&](const QString &c) {
      for (const QString &h : haveColumns)
        if (h.compare(c, Qt::CaseInsensitive) == 0) return h;
      return QString();
    };
    // The columns that hold keys, and what each holds up.
    QMap<QString, QStringList> keys;
    for (qsizetype i = 0; i < wantItems.size(); ++i) {
      const QStringList words = wordsOf(wantItems[i]);
      if (hasWords(words, {QStringLiteral("PRIMARY"), QStringLiteral("KEY")}) || words.contains(QStringLiteral("UNIQUE")))
        keys[nameKey(wantColumns[i])] << QStringLiteral("the key of its table");
    }
    for (const QString &c : constraints) {
      const QStringList words = wordsOf(c);
      if (words.contains(QStringLiteral("PRIMARY")) || words.contains(QStringLiteral("UNIQUE")))
        for (const QString &k : namesInParentheses(c, {})) keys[k] << QStringLiteral("the key of its table");
    }
    for (const SchemaObject *index : indexesOf.value(upper))
      for (const QString &k : namesInParentheses(index->sql, QStringLiteral("ON")))
        keys[k] << QStringLiteral("the index %1").arg(index->name);
    for (const KeyReference &r : references) {
      if (r.target.compare(name, Qt::CaseInsensitive) == 0) {
        const QStringList by = referring(name, r.key);
        const QString why = QStringLiteral("which the rows of %1 refer to").arg(listOfTables(by));
        if (!keys[nameKey(r.key)].contains(why)) keys[nameKey(r.key)] << why;
      }
      if (r.table.compare(name, Qt::CaseInsensitive) == 0) {
        const QString why = QStringLiteral("which names the %1 row each row belongs to").arg(r.target);
        if (!keys[nameKey(r.column)].contains(why)) keys[nameKey(r.column)] << why;
      }
    }
    QStringList extras;
    for (const QString &h : haveColumns)
      if (!wanted(h)) extras << h;
    int missingKeys = 0;
    for (const QString &c : wantColumns)
      if (held(c).isEmpty() && keys.contains(nameKey(c))) ++missingKeys;

    // Columns in each other's places: whose values each holds is told by
    // what they must fit (the rows they name, the shapes of their values),
    // never guessed.
    const QMap<QString, QString> places = inPlaceOf.value(upper);
    const auto fits = [&](const QString &c, const QString &fileColumn) {
      const QString values = quoteIdentifier(fileColumn);
      const QString filled = QStringLiteral("%1 IS NOT NULL AND CAST(%1 AS TEXT) NOT IN ('', '0')").arg(values);
      for (const KeyReference &ref : references) {
        if (ref.table.compare(name, Qt::CaseInsensitive) != 0 || ref.column.compare(c, Qt::CaseInsensitive) != 0) continue;
        try {
          // Read from the table itself: an index of the file's may hold the
          // values under the other column's name.
          if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2 t NOT INDEXED WHERE %3 AND NOT EXISTS (SELECT 1 "
                                       "FROM %4 k WHERE k.k = t.%5))")
                            .arg(source, quoteIdentifier(name), filled, keysOf(ref.target, ref.key), values))
                  .toBool())
            return false;
        } catch (const Error &) {
          return false;
        }
      }
      const QStringList shapes = allowed.valueShapes.value(nameKey(name) + QLatin1Char('.') + nameKey(c));
      if (!shapes.isEmpty()) {
        QStringList matches;
        Params patterns;
        for (const QString &shape : shapes) {
          matches << QStringLiteral("CAST(%1 AS TEXT) GLOB ?").arg(values);
          patterns << shape;
        }
        try {
          if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2 NOT INDEXED WHERE %3 AND NOT (%4))")
                            .arg(source, quoteIdentifier(name), filled, matches.join(QStringLiteral(" OR "))),
                        patterns)
                  .toBool())
            return false;
        } catch (const Error &) {
          return false;
        }
      }
      return true;
    };
    // The columns' values are all read by their places or all by their
    // names, whichever alone fits; where both fit (or neither), nothing
    // tells, and the repair refuses naming them.
    const auto spelling = [&](const QString &upperName) {
      for (const QString &w : wantColumns)
        if (nameKey(w) == upperName) return w;
      return upperName;
    };
    QMap<QString, QString> told;
    // A table without a row has no value to place: it is made again with
    // the program's definition, whichever way its columns stood.
    if (!places.isEmpty() && !hasRows(name)) {
      for (auto p = places.cbegin(); p != places.cend(); ++p) told.insert(p.key(), held(spelling(p.key())));
    } else if (!places.isEmpty()) {
      bool placeFits = true, nameFits = true;
      for (auto p = places.cbegin(); p != places.cend(); ++p) {
        const QString c = spelling(p.key());
        placeFits = placeFits && fits(c, p.value());
        nameFits = nameFits && !held(c).isEmpty() && fits(c, held(c));
      }
      // In one of the program's own lists its own rows tell: the reading
      // that finds more of them whole in the file is the file's (the rows
      // a user added read the same way); as many either way tells nothing.
      if (placeFits == nameFits)
        for (auto l = allowed.listRows.cbegin(); l != allowed.listRows.cend(); ++l) {
          if (l.key().compare(name, Qt::CaseInsensitive) != 0 || l.value().isEmpty()) continue;
          QMap<QString, QString> byPlace, byName;
          for (auto p = places.cbegin(); p != places.cend(); ++p) {
            byPlace.insert(spelling(p.key()), p.value());
            byName.insert(spelling(p.key()), held(spelling(p.key())));
          }
          const qint64 placeRows = shippedRowsFound(db, source, *program, l.value(), byPlace);
          const qint64 nameRows = shippedRowsFound(db, source, *program, l.value(), byName);
          if (placeRows != nameRows) {
            placeFits = placeRows > nameRows;
            nameFits = !placeFits;
          }
        }
      if (placeFits != nameFits) {
        for (auto p = places.cbegin(); p != places.cend(); ++p) {
          const QString c = spelling(p.key());
          told.insert(p.key(), placeFits ? p.value() : held(c));
          // Its definition is made again too, but its values are not "as
          // they were stored" under its name.
          if (placeFits)
            plan.notes.definitionsRedone.removeIf([&](const QString &note) {
              return note.startsWith(QStringLiteral("%1.%2, ").arg(name, c), Qt::CaseInsensitive);
            });
          if (placeFits)
            plan.notes.keysRestored << QStringLiteral("%1.%2, from the column the file names %3, which stands in its "
                                                      "place and whose values are its")
                                           .arg(name, c, p.value());
        }
      } else {
        QStringList named;
        for (auto p = places.cbegin(); p != places.cend(); ++p)
          named << QStringLiteral("%1.%2 stands where the program keeps %1.%3").arg(name, p.value(), spelling(p.key()));
        plan.refusals << named.join(QStringLiteral(", ")) +
                             QStringLiteral(", and their values do not tell which column holds which values");
      }
    }

    TableRemake r;
    QStringList used;
    for (qsizetype i = 0; i < wantColumns.size(); ++i) {
      const QString &c = wantColumns[i];
      const QString from = told.value(nameKey(c), held(c));
      if (!from.isEmpty()) {
        r.into << quoteIdentifier(c);
        r.from << quoteIdentifier(from);
        continue;
      }
      const QStringList words = wordsOf(wantItems[i]);
      if (keys.contains(nameKey(c))) {
        // The column the file holds in its place, where that is plain: at
        // its place among the columns, or the one the file added beside a
        // single key it lacks; else the rowid a whole-number key stands for.
        QString renamed;
        if (i < haveColumns.size() && extras.contains(haveColumns[i]) && !used.contains(haveColumns[i])) renamed = haveColumns[i];
        else if (extras.size() == 1 && missingKeys == 1 && !used.contains(extras.front())) renamed = extras.front();
        const bool rowid = words.size() > 1 && words[1] == QLatin1String("INTEGER") &&
                           hasWords(words, {QStringLiteral("PRIMARY"), QStringLiteral("KEY")});
        if (!renamed.isEmpty()) {
          used << renamed;
          r.into << quoteIdentifier(c);
          r.from << quoteIdentifier(renamed);
          plan.notes.keysRestored << QStringLiteral("%1.%2, from %3").arg(name, c, renamed);
        } else if (rowid) {
          r.into << quoteIdentifier(c);
          r.from << QStringLiteral("_rowid_");
          plan.notes.keysRestored << QStringLiteral("%1.%2, from the rowid it stands for").arg(name, c);
        } else {
          plan.refusals << QStringLiteral("%1.%2 (%3)").arg(name, c, keys.value(nameKey(c)).join(QStringLiteral("; ")));
        }
        continue;
      }
      // A plain column comes back empty: its default, or an empty value
      // where it takes no null and has no default.
      plan.notes.columnsAdded << name + QLatin1Char('.') + c;
      if (hasWords(words, {QStringLiteral("NOT"), QStringLiteral("NULL")}) && !words.contains(QStringLiteral("DEFAULT"))) {
        const QString type = words.size() > 1 ? words[1] : QString();
        const bool number = type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL")) ||
                            type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")) ||
                            type.contains(QLatin1String("BOOL")) || type.contains(QLatin1String("FLOA"));
        r.into << quoteIdentifier(c);
        r.from << (number ? QStringLiteral("0") : QStringLiteral("''"));
      }
    }
    // The columns the file added stay, as plain columns, with their values.
    QStringList items = wantItems;
    for (qsizetype i = 0; i < haveColumns.size(); ++i) {
      if (!extras.contains(haveColumns[i]) || used.contains(haveColumns[i])) continue;
      items << QLatin1Char(' ') + withoutConstraints(haveItems[i]);
      r.into << quoteIdentifier(haveColumns[i]);
      r.from << quoteIdentifier(haveColumns[i]);
    }
    items << constraints;
    r.create = QStringLiteral("CREATE TABLE main.%1 (%2)%3").arg(quoteIdentifier(name), items.join(QLatin1Char(',')), want.tail);
    plan.remade.insert(upper, r);
  }
  for (const QString &made : keyTables) {
    try {
      db.exec(QStringLiteral("DROP TABLE %1").arg(made));
    } catch (const Error &) {
      // Gone with the connection.
    }
  }
  return plan;
}

}  // namespace sql

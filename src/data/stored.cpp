/*
 * Reads the open database's table names and swaps quote characters in a table's text columns with
 * one UPDATE. The names are kept in one process-wide record: the first successful read inside a
 * scope fills it, and the end of the outermost scope empties it. Outside a scope each call reads
 * afresh. The quote pass first looks up the table's columns, so its statement names none the table
 * lacks.
 */
#include "data/stored.h"

#include "data/columnscache.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "platform/sqltable.h"

namespace stored {

namespace {

struct NamesKept {
  int depth = 0;
  bool read = false;
  QSet<QString> names;
};

NamesKept &namesKept() {
  static NamesKept kept;
  return kept;
}

}  // namespace

QSet<QString> TableNames(bool *ok) {
  NamesKept &kept = namesKept();
  if (kept.read) {
    *ok = true;
    return kept.names;
  }
  QSet<QString> names;
  *ok = false;
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) return names;
  try {
    for (const auto &t : d->tableNames()) names.insert(t.toLower());
  } catch (const sql::Error &) {
    return names;
  }
  *ok = true;
  // A failed read has returned by now, so its empty set is never kept and the next call tries
  // again.
  if (kept.depth > 0) {
    kept.names = names;
    kept.read = true;
  }
  return names;
}

TableNamesScope::TableNamesScope() { ++namesKept().depth; }

TableNamesScope::~TableNamesScope() {
  NamesKept &kept = namesKept();
  if (--kept.depth == 0) {
    kept.read = false;
    kept.names.clear();
  }
}

}  // namespace stored

namespace stored {

bool QuotePass(const QString &table, const QStringList &columns, bool restore, const QString &label,
               qint64 afterRowid) {
  QSet<QString> present;
  if (!db().IsOpen() || !db().GetDBHandle()) {
    db().LogFailure(sql::err::ItemNotFound, QStringLiteral("UPDATE ") + table, label);
    return false;
  }
  try {
    for (const auto &c : dbcolumns::Of(table)) present.insert(c.name.toUpper());
  } catch (const sql::Error &) {
    db().LogFailure(sql::err::ItemNotFound, QStringLiteral("UPDATE ") + table, label);
    return false;
  }
  // The apostrophe and the double quote as statement literals.
  const QString from = restore ? QStringLiteral("'\"'") : QStringLiteral("''''");
  const QString to = restore ? QStringLiteral("''''") : QStringLiteral("'\"'");
  QStringList sets;
  for (const QString &c : columns) {
    if (!present.contains(c.toUpper())) continue;
    const QString col = sql::quoteIdentifier(c);
    // With restore, O"Neil becomes O'Neil, and without it the reverse. REPLACE of a NULL gives
    // NULL, which IFNULL turns into the empty text.
    sets << QStringLiteral("%1 = IFNULL(REPLACE(%1, %2, %3), '')").arg(col, from, to);
  }
  if (sets.isEmpty()) return true;
  DBBatch batch;
  // Zero or less takes every row; 40 takes rowids from 41 up.
  if (afterRowid > 0)
    batch.Run(QStringLiteral("UPDATE ") + sql::quoteIdentifier(table) + QStringLiteral(" SET ") +
                  sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid > ?"),
              label, {afterRowid});
  else
    batch.Run(QStringLiteral("UPDATE ") + sql::quoteIdentifier(table) + QStringLiteral(" SET ") +
                  sets.join(QStringLiteral(", ")),
              label);
  return batch.Commit();
}

}  // namespace stored

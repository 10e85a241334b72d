#include "forms/formdata/printquotes.h"

#include <QSet>

#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

// Columns of a table, upper-cased; ok false when it cannot be read.
QSet<QString> ColumnsOf(const QString &table, bool *ok) {
  QSet<QString> names;
  *ok = false;
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) return names;
  try {
    for (const auto &c : d->columns(table)) names.insert(c.name.toUpper());
  } catch (const sql::Error &) {
    return names;
  }
  *ok = true;
  return names;
}

bool Pass(const FormDef &form, const QStringList &columns, bool restore, const QString &label) {
  bool ok = false;
  const QSet<QString> present = ColumnsOf(form.printTable, &ok);
  if (!ok) {
    db().LogFailure(sql::err::ItemNotFound, QStringLiteral("UPDATE ") + form.printTable, label);
    return false;
  }
  // The apostrophe and the double quote as statement literals.
  const QString from = restore ? QStringLiteral("'\"'") : QStringLiteral("''''");
  const QString to = restore ? QStringLiteral("''''") : QStringLiteral("'\"'");
  QStringList sets;
  for (const QString &c : columns) {
    if (!present.contains(c.toUpper())) continue;
    const QString col = sql::quoteIdentifier(c);
    sets << col + QStringLiteral(" = IFNULL(REPLACE(") + col + QStringLiteral(", ") + from + QStringLiteral(", ") + to +
                QStringLiteral("), '')");
  }
  if (sets.isEmpty()) return true;
  DBBatch batch;
  batch.Run(QStringLiteral("UPDATE ") + sql::quoteIdentifier(form.printTable) + QStringLiteral(" SET ") +
                sets.join(QStringLiteral(", ")),
            label);
  return batch.Commit();
}

}  // namespace

bool RestoreQuotes(const FormDef &form) {
  return Pass(form, form.restoreColumns, true, QStringLiteral("RestoreQuotes") + form.code);
}

bool EscapeQuotes(const FormDef &form) {
  return Pass(form, form.escapeColumns, false, QStringLiteral("EscapeQuotes") + form.code);
}

}  // namespace formdata

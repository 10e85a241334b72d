/*
 * Lists or counts one payee's stored returns of a form under one payer. Both queries take their
 * WHERE clause from the same helper, which appends its values to the caller's parameters in the
 * order of its placeholders.
 */
#include "forms/formdata/returnlist.h"

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "data/stored.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

// The WHERE clause of the payee's returns and its parameters.
QString Where(const PayeeReturnsAsked &asked, sql::Params &params) {
  QString where = QStringLiteral(" WHERE ");
  if (!asked.tinColumn.isEmpty()) {
    where += asked.tinColumn + QStringLiteral(" = ? AND ");
    params << asked.tin;
  }
  where += QStringLiteral("PERSID = ? AND COMPFEDID = ?");
  params << asked.persId << asked.payer;
  if (!asked.condition.isEmpty()) where += QStringLiteral(" AND ") + asked.condition;
  return where;
}

}  // namespace

QVector<ListedReturn> PayeeReturns(const formtable::Entry &form, const PayeeReturnsAsked &asked) {
  sql::Params params;
  QString note;
  // The note's ? stands in the SELECT list, ahead of the WHERE clause, so its value must be added
  // before Where runs: note, TIN, PERSID, payer.
  if (!asked.noteCondition.isEmpty()) {
    note = QStringLiteral(", CASE WHEN %1 THEN ? ELSE '' END AS NOTE").arg(asked.noteCondition);
    params << asked.note;
  }
  const QString where = Where(asked, params);
  // As text "10" sorts before "9"; the cast puts 9 first.
  const QString text = QStringLiteral("SELECT ID_CLIENT%1 FROM %2%3 ORDER BY %4")
                           .arg(note, form.table(), where,
                                asked.byNumber ? QStringLiteral("CAST(ID_CLIENT AS INTEGER)") : QStringLiteral("ID_CLIENT"));
  QVector<ListedReturn> out;
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, text, params)) return out;
  const int noted = rows->fieldIndex(QStringLiteral("NOTE"));
  try {
    for (; !rows->eof(); rows->moveNext()) out.push_back({rows->text(0), noted >= 0 ? rows->text(noted) : QString()});
  } catch (const sql::Error &) {
    // A read that fails part way drops the rows already gathered, so a partial list is never
    // returned.
    return {};
  }
  return out;
}

qint64 CountPayeeReturns(const formtable::Entry &form, const PayeeReturnsAsked &asked) {
  sql::Params params;
  // The count ignores the extra condition but keeps the TIN test; a failed query gives 0.
  PayeeReturnsAsked all = asked;
  all.condition.clear();
  const QString where = Where(all, params);
  qint64 count = 0;
  Recordset snap;
  if (db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT COUNT(*) FROM ") + form.table() + where,
                    params)) {
    if (!snap->eof()) count = snap->value(0).toLongLong();
    db().CloseSnap(snap);
  }
  return count;
}

}  // namespace formdata

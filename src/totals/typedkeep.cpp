#include "totals/typedkeep.h"

#include "forms/table/table.h"
#include "payers/payerpropagation.h"
#include "platform/sqltable.h"
#include "totals/form1096types.h"
#include "totals/modw3.h"
#include "totals/w3cbuild.h"
#include "work/keptrows.h"

namespace typedkeep {

namespace {

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// One statement runner over a batch or a totals work, which log alike.
template <class Runner>
bool Run(Runner &r, const QString &text, const QString &label, const sql::Params &params) {
  return r.Run(text, label, params);
}

QString Code(Table t) {
  switch (t) {
    case Table::W3: return QStringLiteral("W3");
    case Table::W3C: return QStringLiteral("W3C");
    case Table::F1096: return QStringLiteral("1096");
  }
  return {};
}

// A row's key beside its payer, as statement text over the row `alias`.
QString RowKey(Table t, const QString &alias) {
  switch (t) {
    case Table::W3: return QStringLiteral("UPPER(COALESCE(%1.FILING, ''))").arg(alias);
    case Table::W3C: return QStringLiteral("COALESCE(%1.YR_CORR, '')").arg(alias);
    case Table::F1096: {
      QString type = QStringLiteral("CASE");
      for (const QString &c : MOD1096::TypeColumns())
        type += QStringLiteral(" WHEN UPPER(COALESCE(%1.%2, '')) = 'X' THEN '%3'").arg(alias, q(c), c.toUpper());
      // The final-return mark is the payer's for the type, whatever the
      // method: one key for both rows.
      return type + QStringLiteral(" ELSE '' END");
    }
  }
  return {};
}

// When a row's typed box holds something of the user's, as statement text
// over the row `alias`: box 14 and the W-3's State ID only where the row
// marks them typed (else the W-2s give them).
QString HeldWhen(Table t, const QString &column, const QString &alias) {
  const QString filled = QStringLiteral("COALESCE(%1.%2, '') <> ''").arg(alias, q(column));
  if (t == Table::W3 && (column == modW3::kTypedSickPay || column == modW3::kTypedStateId))
    return filled + QStringLiteral(" AND ") + modW3::SqlTyped(alias, column);
  return filled;
}

// The held rows of a row `alias` of the table.
QString HeldOf(Table t, const QString &alias, const QString &held = QStringLiteral("h")) {
  return QStringLiteral("%4.TBL = '%1' AND %4.COMPFEDID = %2.COMPFEDID AND %4.ROWKEY = %3")
      .arg(Code(t), alias, RowKey(t, alias), held);
}

template <class Runner>
bool RemoveIn(Runner &r, Table t, const QString &where, const sql::Params &params, const QString &label) {
  const work::Keeper keeper;
  const QString table = Name(t);
  // What was held for these rows before is theirs no more: they hold it now.
  Run(r,
      QStringLiteral("DELETE FROM TypedHeld WHERE EXISTS (SELECT 1 FROM %1 r WHERE (%2) AND %3)")
          .arg(table, where,
               HeldOf(t, QStringLiteral("r"), QStringLiteral("TypedHeld"))),
      label, params);
  for (const QString &c : TypedColumns(t))
    Run(r,
        QStringLiteral("INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) SELECT '%1', r.COMPFEDID, %2, '%3', "
                       "r.%4 FROM %5 r WHERE (%6) AND %7")
            .arg(Code(t), RowKey(t, QStringLiteral("r")), c, q(c), table,
                 where, HeldWhen(t, c, QStringLiteral("r"))),
        label, params);
  return Run(r,
             QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
             label, params);
}

template <class Runner>
bool InsertIn(Runner &r, Table t, const QString &columns, const QString &select, const sql::Params &params,
              const QString &label) {
  const work::Keeper keeper;
  const QString table = Name(t);
  if (!Run(r, QStringLiteral("INSERT INTO %1 (%2) %3").arg(table, columns, select), label, params)) return false;
  const QString row = t == Table::F1096 ? QStringLiteral("[1096]") : table;
  QStringList sets;
  for (const QString &c : TypedColumns(t))
    sets << QStringLiteral("%1 = COALESCE((SELECT h.VAL FROM TypedHeld h WHERE %2 AND h.COL = '%3'), %1)")
                .arg(q(c), HeldOf(t, row), c);
  const QString held = QStringLiteral("EXISTS (SELECT 1 FROM TypedHeld h WHERE %1)").arg(HeldOf(t, row));
  Run(r, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), held), label, {});
  return Run(r,
             QStringLiteral("DELETE FROM TypedHeld WHERE TBL = '%1' AND EXISTS (SELECT 1 FROM %2 r WHERE %3)")
                 .arg(Code(t), table,
                      HeldOf(t, QStringLiteral("r"), QStringLiteral("TypedHeld"))),
             label, {});
}

}  // namespace

QString Name(Table t) { return t == Table::F1096 ? QStringLiteral("[1096]") : Code(t); }

const QStringList &TypedColumns(Table t) {
  static const QStringList w3 = QString::fromLatin1("CTRL_NO OTHER_EIN BOX13 HIRE_WAGE SICKPAYTX STATE_LN1 TYPED")
                                    .split(QLatin1Char(' '));
  // Every box of the W-3c that no build writes and that is not the payer's
  // copy: the establishment numbers, the state IDs, the incorrect EIN, the
  // state and local lines, the explanation and the filing question.
  static const QStringList w3c = [] {
    QStringList out;
    const QStringList built = totals::BuiltColumnsW3C();
    for (const formtable::Box &b : formtable::Find(QStringLiteral("W3C"))->boxes) {
      if (built.contains(b.column, Qt::CaseInsensitive) ||
          payers::CopiesPayer(QStringLiteral("W3C"), b.column))
        continue;
      out << b.column;
    }
    return out;
  }();
  static const QStringList f1096 = {QStringLiteral("CHKFINAL")};
  switch (t) {
    case Table::W3: return w3;
    case Table::W3C: return w3c;
    case Table::F1096: return f1096;
  }
  return w3;
}

bool Remove(DBBatch &batch, Table t, const QString &where, const sql::Params &params, const QString &label) {
  return RemoveIn(batch, t, where, params, label);
}
bool Remove(totals::Work &work, Table t, const QString &where, const sql::Params &params, const QString &label) {
  return RemoveIn(work, t, where, params, label);
}
bool Insert(DBBatch &batch, Table t, const QString &columns, const QString &select, const sql::Params &params,
            const QString &label) {
  return InsertIn(batch, t, columns, select, params, label);
}
bool Insert(totals::Work &work, Table t, const QString &columns, const QString &select, const sql::Params &params,
            const QString &label) {
  return InsertIn(work, t, columns, select, params, label);
}

bool Discard(DBBatch &batch, Table t, PayerId companyId, const QString &keyPrefix, const QString &where,
             const sql::Params &params, const QString &label) {
  return work::DiscardKept(batch, Code(t), Name(t), companyId, keyPrefix, where, params, label);
}
bool Discard(totals::Work &work, Table t, PayerId companyId, const QString &keyPrefix, const QString &where,
             const sql::Params &params, const QString &label) {
  return work::DiscardKept(work, Code(t), Name(t), companyId, keyPrefix, where, params, label);
}

bool Forget(totals::Work &work, Table t, PayerId companyId, const QString &key) {
  const work::Keeper keeper;
  return work.Run(QStringLiteral("DELETE FROM TypedHeld WHERE TBL = ? AND COMPFEDID = ? AND ROWKEY = ?"),
                  QStringLiteral("Forget typed"), {Code(t), companyId, key});
}

}  // namespace typedkeep

/*
 * Adds one payer's totals row to a print table and puts the table's amounts into print form,
 * within a single DBBatch. The sums are read from the stored returns, not from the print table, so
 * filler rows there cannot change them. The order matters: the totals row goes in first, so the
 * pass over the amounts formats it with the other rows, and the closing updates come last, so that
 * pass does not reformat what they write.
 */
#include "forms/formdata/printtotals.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/formdata/printrows.h"
#include "payers/returntables.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

const QString kYear = QStringLiteral("YEAR-14");
const QString kZero = QStringLiteral("-0-");

// A text is a number when it is one as a whole: sign, digits, one point.
bool ReadNumber(const QString &text, double *value) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  if (!number.match(text).hasMatch()) return false;
  bool ok = false;
  *value = text.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

QString NumberText(double value) {
  // Stripping stops at the point, so 100 goes from "100.00" to "100." to "100" and keeps its own
  // zeros. -0.001 is written "-0.00", cut to "-0" and given as "0".
  QString text = QString::number(value, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString FormatPrintAmount(const QString &text, formtable::AmountFormat format) {
  if (format == formtable::AmountFormat::Keep) return text;
  // Only the exact text "0" becomes the mark; "0.00" is treated as any other text. "1234.5" stays
  // as it is with ZeroOnly, becomes "1235" with NoDecimals and "1234.50" past that.
  if (text == QLatin1String("0")) return kZero;
  if (format == formtable::AmountFormat::ZeroOnly || text == kZero) return text;
  double value = 0;
  if (!ReadNumber(text, &value)) return text;
  if (format == formtable::AmountFormat::NoDecimals) return QString::number(std::round(value), 'f', 0);
  return QString::number(value, 'f', 2);
}

bool AddPrintTotals(const formtable::Entry &form, PayerId companyId) {
  const formtable::TotalsDef &t = form.totals;
  if (companyId <= 0 || !db().IsOpen()) return false;
  if (!db().TableExists(form.printTable)) {
    db().LogFailure(sql::err::ItemNotFound, QStringLiteral("INSERT INTO ") + form.printTable, form.totalsLabel);
    return false;
  }
  sql::Database &d = *db().GetDBHandle();
  const QString print = sql::quoteIdentifier(form.printTable);
  DBBatch batch;

  // 1. The payer's count and sums; its names from its own record.
  QStringList sums{QStringLiteral("COUNT(*)")};
  for (const formtable::Amount &a : t.amounts)
    sums << QStringLiteral("SUM(Val(") + sql::quoteIdentifier(a.column) + QStringLiteral("))");
  const QString counted = t.byYearMark ? QStringLiteral("YEAR = 'X'") : QStringLiteral("FINISHED = -1");
  Recordset totals;
  // An aggregate without GROUP BY gives one row even when nothing matches, so value(0) is read
  // without an eof test. IFNULL keeps the returns whose VOID is null, which a bare <> would drop.
  if (!db().OpenSnap(totals, sql::Hold::FirstRow,
                     QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                         returntables::Quoted(form.code) + QStringLiteral(" WHERE COMPFEDID = ? AND ") + counted +
                         QStringLiteral(" AND IFNULL(VOID, '') <> 'X'"),
                     {companyId})) {
    batch.Fail();
    return batch.Commit();
  }
  const qlonglong count = totals->value(0).toLongLong();
  if (count > 0) {
    QString name, name2;
    Recordset payer;
    if (!db().OpenSnap(payer, sql::Hold::FirstRow,
                       QStringLiteral("SELECT Name, Name2 FROM COMPANY WHERE CompanyID = ?"), {companyId})) {
      batch.Fail();
      return batch.Commit();
    }
    // With no COMPANY record both names stay empty and the totals row is still written.
    if (!payer->eof()) {
      name = payer->text(QStringLiteral("Name"));
      name2 = payer->text(QStringLiteral("Name2"));
    }
    db().CloseSnap(payer);

    QStringList columns;
    sql::Params values;
    // Columns and values grow together here, so each ? meets its own value; a column name the form
    // leaves empty is skipped.
    const auto add = [&](const QString &column, const QVariant &value) {
      if (column.isEmpty()) return;
      columns << sql::quoteIdentifier(column);
      values << value;
    };
    add(t.name, name);
    add(t.name2, name2);
    add(t.labelColumn, t.label);
    add(t.countColumn, QString::number(count));
    // Column 0 of the result is the count, so amount i is at i + 1. NumberText gives a zero sum as
    // "0", the spelling the next step turns into "-0-".
    for (int i = 0; i < int(t.amounts.size()); ++i)
      add(t.amounts[i].column, NumberText(totals->value(i + 1).toDouble()));
    add(t.tinColumn, kYear);
    add(t.fedIdFiller, QStringLiteral("XXXXXXXXX"));
    if (t.voidMark) add(QStringLiteral("VOID"), QStringLiteral("X"));
    add(QStringLiteral("ID_CLIENT"), t.idClient);
    for (const QString &n : t.fillerNames) add(n, QStringLiteral("ZZZ"));
    add(kRowKind, kTotalsRow);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    batch.Run(QStringLiteral("INSERT INTO ") + print + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
              form.totalsLabel, values);
  }
  db().CloseSnap(totals);

  // 2. Every row of the print table in print form.
  if (!batch.Failed()) {
    QStringList cols;
    for (const formtable::Amount &a : t.amounts) cols << sql::quoteIdentifier(a.column);
    try {
      // The rows are updated by rowid while this cursor is still open on the same table, hence the
      // WrittenWhileRead hold.
      auto rows =
          d.query(sql::Hold::WrittenWhileRead, QStringLiteral("SELECT rowid, ") + cols.join(QStringLiteral(", ")) +
                                                   QStringLiteral(" FROM ") + print);
      for (rows->moveFirst(); !rows->eof() && !batch.Failed(); rows->moveNext()) {
        QStringList sets;
        sql::Params params;
        for (int i = 0; i < int(t.amounts.size()); ++i) {
          const QVariant raw = rows->value(i + 1);
          const QString text = raw.isNull() ? QString() : raw.toString();
          const QString shown = FormatPrintAmount(text, t.amounts[i].format);
          // A null is read as empty text, which no format changes, so it stays null in the table.
          if (shown == text) continue;
          sets << cols[i] + QStringLiteral(" = ?");
          params << shown;
        }
        if (sets.isEmpty()) continue;
        params << rows->value(0);
        batch.Run(QStringLiteral("UPDATE ") + print + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE rowid = ?"),
                  QStringLiteral("Format ") + form.printTable, params);
      }
    } catch (const sql::Error &e) {
      db().LogFailure(e.number(), QStringLiteral("SELECT FROM ") + form.printTable, form.totalsLabel);
      batch.Fail();
    }
  }

  // 3. The member's closing updates, on the totals row only: a return or
  // filler row that happens to hold the same marker values stays as it is.
  for (const formtable::ClosingUpdate &c : t.closing)
    batch.Run(QStringLiteral("UPDATE ") + print + QStringLiteral(" SET ") + c.set + QStringLiteral(" WHERE ") +
                  kRowKind + QStringLiteral(" = ?"),
              c.label, {kTotalsRow});
  return batch.Commit();
}

}  // namespace formdata

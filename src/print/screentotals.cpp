/*
 * Works out the 1096 and W-3 figures of one payer. Where they are not simply stored, a builder
 * first fills a work table; ReadFigures then takes one row from it, and ReadCount adds the number
 * of printed returns. An empty result means that a step failed or the form code has no 1096, while
 * found set to false means the queries ran but gave no figures. The work tables are shared, so the
 * figures are read straight after the build that made them.
 */
#include "print/screentotals.h"

#include <QLocale>

#include "data/statements.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "print/printset.h"
#include "forms/formdata/counted.h"
#include "totals/modw3.h"

namespace print {

namespace {

using sql::quoteIdentifier;

QString Text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The first row's three columns; found is false without a row or when
// every column is null.
std::optional<TransmittalFigures> ReadFigures(const QString &text, const sql::Params &params) {
  Recordset rows;
  if (!db().OpenSnap(rows, sql::Hold::FirstRow, text, params)) return std::nullopt;
  TransmittalFigures f;
  if (!rows->eof()) {
    f.count = Text(rows->value(0));
    f.amount = Text(rows->value(1));
    f.fedTax = Text(rows->value(2));
    // A SUM query gives a row even when nothing matched, with nulls in it, so having a row proves
    // nothing by itself. One column that is not null, even a zero, counts as found.
    f.found = !(rows->value(0).isNull() && rows->value(1).isNull() && rows->value(2).isNull());
  }
  db().CloseSnap(rows);
  return f;
}

std::optional<qint64> ReadCount(const QString &text, const sql::Params &params) {
  Recordset rows;
  if (!db().OpenSnap(rows, sql::Hold::FirstRow, text, params)) return std::nullopt;
  const qint64 n = rows->eof() ? 0 : rows->value(0).toLongLong();
  db().CloseSnap(rows);
  return n;
}

// The text starts with AND, so it must follow a condition already in the WHERE clause. All adds
// nothing.
QString EfileCondition(const QString &table, Filing method) {
  switch (method) {
    case Filing::Paper: return QStringLiteral(" AND ") + counted::SqlNotEfiled(table);
    case Filing::Efile: return QStringLiteral(" AND ") + counted::SqlEfiled(table);
    case Filing::All: break;
  }
  return {};
}

// Everything but Efile gives "P", so All has to be dealt with before the call, as FiguresW3 does.
QString FilingCode(Filing method) { return method == Filing::Efile ? QStringLiteral("E") : QStringLiteral("P"); }

}  // namespace

std::optional<TransmittalFigures> Figures1096(PayerId payer, const QString &formCode, Filing method) {
  // Lives until the function returns, so it spans both the build and the count of printed returns.
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const formtable::Entry *type = formtable::Find(formCode.toUpper());
  if (!type || type->transmittal) return std::nullopt;
  // The figures of the 1096 the run prints, built as it builds them.
  if (!BuildPrint1096(payer, method, type->code)) return std::nullopt;
  // With All the sums bring whatever rows the build left into one, so counts of 3 and 5 read as 8.
  // A single method reads its row's values unchanged. The code is quoted because it serves as a
  // column name and can begin with a digit.
  std::optional<TransmittalFigures> f =
      ReadFigures(QStringLiteral("SELECT %2 FROM TempPrint1096 WHERE %1 = 'X' AND COMPFEDID = ?")
                      .arg(quoteIdentifier(type->code),
                           method == Filing::All ? QStringLiteral("SUM(totCount), SUM(Val(TotalAmt)), SUM(Val(FEDTAX))")
                                                 : QStringLiteral("totCount, TotalAmt, FEDTAX")),
                  {payer});
  if (!f) return std::nullopt;
  const QString t = type->table();
  // COALESCE keeps the returns whose VOID is null: in SQL a null compared with 'X' is not true, so
  // they would drop out of the count.
  const auto printed = ReadCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1.COMPFEDID = ? AND %1.PRINTED = -1"
                                                "%2 AND COALESCE(%1.VOID, '') <> 'X'")
                                     .arg(t, EfileCondition(t, method)),
                                 {payer});
  if (!printed) return std::nullopt;
  f->printed = *printed;
  return f;
}

std::optional<TransmittalFigures> CorrectedFigures1096(PayerId payer, const QString &formCode) {
  const formtable::Entry *type = formtable::Find(formCode.toUpper());
  if (!type || type->transmittal) return std::nullopt;
  // The chain stops at the first step that fails, so nothing is summed from a partial gathering.
  // The clearing after it runs either way.
  const bool built = DeletePrintTables() && GatherCorrectedByPayer(type->code, payer) &&
                     BuildPrintSet1096(type->code, payer, true);
  // The print tables held the corrected returns only for the sums.
  const bool cleared = ClearPrintSet();
  if (!built || !cleared) return std::nullopt;
  // Read after ClearPrintSet, so that call must leave the rows of TempPrint1096 in place. No
  // printed returns are counted here, and printed stays 0.
  return ReadFigures(QStringLiteral("SELECT totCount, TotalAmt, FEDTAX FROM TempPrint1096 WHERE %1 = 'X' AND "
                                    "COMPFEDID = ?")
                         .arg(quoteIdentifier(type->code)),
                     {payer});
}

std::optional<TransmittalFigures> FiguresW3(PayerId payer, Filing method) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  std::optional<TransmittalFigures> f;
  if (method == Filing::All) {
    if (modW3::CalculateAllW3(payer) == modW3::Shown::Failed) return std::nullopt;
    f = ReadFigures(QStringLiteral("SELECT TOT_FORMS, WAGES, FEDTX_WH FROM TempW3 WHERE COMPFEDID = ?"), {payer});
  } else {
    f = ReadFigures(QStringLiteral("SELECT TOT_FORMS, WAGES, FEDTX_WH FROM W3 WHERE COMPFEDID = ? AND FILING = ?"),
                    {payer, FilingCode(method)});
  }
  if (!f) return std::nullopt;
  const auto printed = ReadCount(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE W2.COMPFEDID = ? AND W2.PRINTED = -1"
                                                "%1 AND COALESCE(W2.VOID, '') <> 'X'")
                                     .arg(EfileCondition(QStringLiteral("W2"), method)),
                                 {payer});
  if (!printed) return std::nullopt;
  f->printed = *printed;
  return f;
}

// Never looks for the W-3 itself, so the answer makes sense only once FiguresW3 has found none.
std::optional<NoW3> WhyNoW3(PayerId payer, Filing method) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const QString countedW2s = QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = ? AND ") + counted::SqlCountedW2({});
  const auto all = ReadCount(countedW2s, {payer});
  const auto efiled = ReadCount(countedW2s + QStringLiteral(" AND ") + counted::SqlEfiled({}), {payer});
  if (!all || !efiled) return std::nullopt;
  // Must come first: without W-2s both counts are 0, and Paper would answer AllEfiled. With 5
  // counted and 5 e-filed, Paper gives AllEfiled and Efile gives NotBuilt.
  if (*all == 0) return NoW3::NoW2s;
  if (method == Filing::Paper && *efiled == *all) return NoW3::AllEfiled;
  if (method == Filing::Efile && *efiled == 0) return NoW3::NoneEfiled;
  return NoW3::NotBuilt;
}

QString CurrencyText(const QString &amount) {
  if (amount.trimmed().isEmpty()) return amount;
  bool ok = false;
  const double value = amount.trimmed().toDouble(&ok);
  if (!ok) return amount;
  return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(value);
}

}  // namespace print

#include "print/printbuild.h"

#include <QSet>
#include <optional>

#include "data/columnscache.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/formdata/printrows.h"
#include "forms/formdata/printtotals.h"
#include "forms/table/table.h"
#include "payers/payerpropagation.h"
#include "payers/payerrecord.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"
#include "work/factguard.h"
#include "work/records.h"
#include "print/tinmask.h"

namespace print {

namespace {

using formdata::kRowKind;
using sql::quoteIdentifier;

const QString kZ = QStringLiteral("ZZZ");

// The return columns a row of a chosen return copies: those its print table
// has too, less the type's columns not copied and the return's own flags.
// Empty when a table cannot be read (logged).
QStringList CopiedColumns(const PrintForm &f) {
  static const QSet<QString> flags = {QStringLiteral("FINISHED"), QStringLiteral("PRINTED"), QStringLiteral("EFILE")};
  QStringList copied;
  try {
    QSet<QString> printColumns;
    for (const sql::ColumnDef &c : dbcolumns::Of(f.printTable)) printColumns.insert(c.name.toUpper());
    QSet<QString> skipped = flags;
    for (const QString &c : f.notCopied) skipped.insert(c.toUpper());
    for (const sql::ColumnDef &c : dbcolumns::Of(f.returnTable)) {
      const QString upper = c.name.toUpper();
      if (printColumns.contains(upper) && !skipped.contains(upper)) copied << quoteIdentifier(c.name);
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("INSERT INTO ") + f.printTable, QStringLiteral("Create ") + f.printTable);
    return {};
  }
  return copied;
}

QString SelectionCondition(Selection s) {
  switch (s) {
    case Selection::Finished:
      return QStringLiteral(" AND FINISHED = -1");
    case Selection::YearMark:
      return QStringLiteral(" AND YEAR = 'X'");
    case Selection::Any:
      break;
  }
  return {};
}

// The masked TIN of every return row after the given one (those just
// added); every masked value is text, so a null marks a row not yet masked.
void MaskNewRows(const PrintForm &f, qint64 after, DBBatch &batch) {
  const QString print = quoteIdentifier(f.printTable);
  const QString masked = quoteIdentifier(f.maskedColumn);
  const QString label = QStringLiteral("Update ") + f.printTable;
  try {
    auto rows =
        db().Connection().query(sql::Hold::WrittenWhileRead,
                                QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? AND %3 = '' AND %4 IS NULL")
                                    .arg(quoteIdentifier(f.tinColumn), print, kRowKind, masked),
                                {after});
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(print, masked);
    for (rows->moveFirst(); !rows->eof() && !batch.Failed(); rows->moveNext()) {
      const QVariant tin = rows->value(1);
      batch.Run(update, label, {MaskTin(tin.isNull() ? QString() : tin.toString(), f.einShown), rows->value(0)});
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("SELECT FROM ") + f.printTable, label);
    batch.Fail();
  }
}

// The print table's columns, upper-cased; none, with the batch failed and
// the failure logged under the label, where they cannot be read.
std::optional<QSet<QString>> PrintColumns(const PrintForm &f, const QString &label, DBBatch &batch) {
  QSet<QString> present;
  try {
    for (const sql::ColumnDef &c : dbcolumns::Of(f.printTable)) present.insert(c.name.toUpper());
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("UPDATE ") + f.printTable, label);
    batch.Fail();
    return std::nullopt;
  }
  return present;
}

// A return an earlier version stored without its copies of the payer (the
// copies of his TIN and his name empty) prints them as his save writes them into his
// returns of the type, as the e-file reads them from his record; where his
// save does not (an SSN payer's W-2s) it prints what it holds.
void TakePayerFromRecord(const PrintForm &f, PayerId payer, qint64 after, DBBatch &batch) {
  const formtable::Entry *e = formtable::Find(f.code);
  if (!e || e->payerColumns.tin.isEmpty()) return;
  const payers::PayerLoad loaded = payers::LoadPayer(payer);
  if (loaded.status != result::Status::Ok) return;
  const auto copies = payers::StoredPayerColumns(e->code, payers::Normalised(loaded.record));
  if (!copies || copies->empty()) return;
  const std::optional<QSet<QString>> present = PrintColumns(f, QStringLiteral("Update payer"), batch);
  if (!present) return;
  QStringList sets;
  sql::Params params;
  if (!present->contains((e->payerPrefix() + QStringLiteral("Name")).toUpper())) return;
  for (const auto &[column, text] : *copies) {
    if (!present->contains(column.toUpper())) continue;
    sets << quoteIdentifier(column) + QStringLiteral(" = ?");
    params << text;
  }
  if (sets.isEmpty()) return;
  params << after;
  batch.Run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid > ? AND %3 = '' AND COALESCE(%4, '') = '' AND COALESCE(%5, '') = ''")
                .arg(quoteIdentifier(f.printTable), sets.join(QStringLiteral(", ")), kRowKind,
                     quoteIdentifier(e->payerColumns.tin), quoteIdentifier(e->payerPrefix() + QStringLiteral("Name"))),
            QStringLiteral("Update ") + f.printTable, params);
}

// A state line without state tax prints blank, in the rows of the chosen
// returns after the given one only. A tax of no value (null) is not empty. Columns the print
// table does not have (yet) are left out.
void BlankStateLines(const PrintForm &f, qint64 after, DBBatch &batch) {
  if (f.stateLines.empty()) return;
  const std::optional<QSet<QString>> present = PrintColumns(f, QStringLiteral("Update StateID"), batch);
  if (!present) return;
  for (const StateLine &line : f.stateLines) {
    if (!present->contains(line.tax.toUpper())) continue;
    QStringList sets;
    for (const QString &b : line.blanks)
      if (present->contains(b.toUpper())) sets << quoteIdentifier(b) + QStringLiteral(" = ''");
    if (sets.isEmpty()) continue;
    batch.Run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid > ? AND %3 = '' AND %4 = ''")
                  .arg(quoteIdentifier(f.printTable), sets.join(QStringLiteral(", ")), quoteIdentifier(line.tax),
                       kRowKind),
              QStringLiteral("Update StateID"), {after});
  }
}

// One row of the given columns and values.
void InsertRow(const PrintForm &f, const QList<std::pair<QString, QVariant>> &row, const QString &label,
               DBBatch &batch) {
  QStringList columns, marks;
  sql::Params values;
  for (const auto &[column, value] : row) {
    if (column.isEmpty()) continue;
    columns << quoteIdentifier(column);
    marks << QStringLiteral("?");
    values << value;
  }
  batch.Run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteIdentifier(f.printTable), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            label, values);
}

void InsertFiller(const PrintForm &f, print::Filler filler, DBBatch &batch) {
  const QString x = QStringLiteral("X");
  const QString label = QStringLiteral("Insert Void") + f.printCode;
  if (filler == print::Filler::Blank) {
    const QString blank = QStringLiteral(" ");
    // Only the W-2's blank row carries a return number.
    InsertRow(f,
              {{QStringLiteral("VOID"), x},
               {f.firstName, blank},
               {f.lastName, blank},
               {f.name2, blank},
               {f.code == QLatin1String("W2") ? QStringLiteral("ID_CLIENT") : QString(), QStringLiteral("99")},
               {kRowKind, formdata::kBlankRow}},
              label, batch);
    return;
  }
  InsertRow(f,
            {{QStringLiteral("VOID"), x},
             {f.acctColumn, QStringLiteral("ZZZZZZZZZZ")},
             {f.tinColumn, QStringLiteral("QZR")},
             {f.firstName, kZ},
             {f.lastName, kZ},
             {f.name2, kZ},
             {QStringLiteral("ID_CLIENT"), filler == print::Filler::FirstVoid ? QStringLiteral("98") : QStringLiteral("99")},
             {kRowKind, formdata::kVoidRow}},
            label, batch);
}

// Lists the keys in temp.PrintKeys, in their order (KeyPlace), so that
// the returns they name are read or written by one statement rather than
// one a key (ten thousand of them for a print run). The list's key
// columns take no type, so each compares with the return's column as a
// value bound to it would. False (the batch failed) when the list could
// not be made.
bool ListKeys(const std::vector<ReturnKey> &keys, const QString &label, DBBatch &batch) {
  batch.Run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PrintKeys (KeyPlace INTEGER PRIMARY KEY, KeyPersID, "
                           "KeyIdClient)"),
            label);
  batch.Run(QStringLiteral("DELETE FROM temp.PrintKeys"), label);
  if (batch.Failed()) return false;
  const QString insert = QStringLiteral("INSERT INTO temp.PrintKeys (KeyPersID, KeyIdClient) VALUES (?, ?)");
  try {
    sql::Statement key(db().Connection(), insert);
    for (const ReturnKey &k : keys) {
      key.bind(0, qint64(k.persId));
      key.bind(1, stored::Plain(k.idClient).toString());
      key.run();
    }
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), insert, label);
  }
  return !batch.Failed();
}

// The listed keys joined (`join`: "CROSS JOIN" or "LEFT JOIN") to the
// payer's returns they name (`r`), the payer bound first. The list is the
// outer loop: the engine would otherwise walk the payer's returns and
// search the list for each.
QString KeyedReturns(const PrintForm &f, const char *join, const QString &condition = {}) {
  return QStringLiteral("temp.PrintKeys k %1 %2 r ON r.COMPFEDID = ? AND r.PERSID = k.KeyPersID AND r.ID_CLIENT = "
                        "k.KeyIdClient%3")
      .arg(QLatin1String(join), quoteIdentifier(f.returnTable), condition);
}

}  // namespace

bool AddReturns(const PrintForm &f, PayerId payer, const std::vector<ReturnKey> &keys, std::vector<int> *added) {
  DBBatch batch;
  const QStringList columns = CopiedColumns(f);
  if (columns.isEmpty()) {
    batch.Fail();
    return batch.Commit();
  }
  const QString label = QStringLiteral("Create ") + f.printTable;
  // The returns are copied in the keys' order by one statement; the rows
  // the table held before are not touched again.
  qint64 after = 0;
  try {
    after = db().Connection().scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM ") + quoteIdentifier(f.printTable))
                .toLongLong();
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), QStringLiteral("SELECT FROM ") + f.printTable, label);
    return batch.Commit();
  }
  if (!ListKeys(keys, label, batch)) return batch.Commit();
  QStringList copied;
  for (const QString &c : columns) copied << QStringLiteral("r.") + c;
  // Every box copied as it stands, the W-2's sick-pay mark among them.
  const work::FactWriter copying(work::Scope::RowsCopied);
  batch.Run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY k.KeyPlace, r.rowid")
                .arg(quoteIdentifier(f.printTable), columns.join(QStringLiteral(", ")), copied.join(QStringLiteral(", ")),
                     KeyedReturns(f, "CROSS JOIN", SelectionCondition(f.selection))),
            label, {payer});
  if (added && !batch.Failed()) {
    added->clear();
    try {
      auto counts = db().Connection().forwardQuery(
          QStringLiteral("SELECT count(r.rowid) FROM %1 GROUP BY k.KeyPlace ORDER BY k.KeyPlace")
              .arg(KeyedReturns(f, "LEFT JOIN", SelectionCondition(f.selection))),
          {payer});
      for (; !counts->eof(); counts->moveNext()) added->push_back(counts->value(0).toInt());
    } catch (const sql::Error &e) {
      batch.Fail(e.number(), QStringLiteral("SELECT FROM ") + f.returnTable, label);
    }
  }
  batch.Run(QStringLiteral("DELETE FROM temp.PrintKeys"), label);
  if (!batch.Failed()) MaskNewRows(f, after, batch);
  if (!batch.Failed()) TakePayerFromRecord(f, payer, after, batch);
  if (!batch.Failed()) BlankStateLines(f, after, batch);
  return batch.Commit();
}

bool AddFiller(const PrintForm &f, print::Filler filler) {
  DBBatch batch;
  InsertFiller(f, filler, batch);
  return batch.Commit();
}

bool AddClosingRow(const PrintForm &f, PayerId payer, Closing place, const ClosingChoice &choice) {
  if (!choice.voidForms || f.fillers == Fillers::None) return true;
  if (place == Closing::First) return f.fillers == Fillers::Two ? AddFiller(f, print::Filler::FirstVoid) : true;
  if (choice.totals) return f.data && formdata::AddPrintTotals(*f.data, payer);
  const bool blank = f.fillers == Fillers::One && choice.secondForm;
  return AddFiller(f, blank ? print::Filler::Blank : print::Filler::LastVoid);
}

bool SetPrinted(const PrintForm &f, PayerId payer, const std::vector<ReturnKey> &keys, bool printed) {
  DBBatch batch;
  const QString label = (printed ? QStringLiteral("SetPrinted ") : QStringLiteral("ResetPrinted ")) + f.printCode;
  // The returns are marked by one statement. OR FAIL: a failure undoes the
  // batch whole, and the default would keep a first image of every page
  // of the returns marked, in memory, until the statement ends.
  if (!ListKeys(keys, label, batch)) return batch.Commit();
  batch.Run(QStringLiteral("UPDATE OR FAIL %1 SET PRINTED = ? WHERE rowid IN (SELECT r.rowid FROM %2)")
                .arg(quoteIdentifier(f.returnTable), KeyedReturns(f, "CROSS JOIN")),
            label, {stored::Flag(printed), payer});
  batch.Run(QStringLiteral("DELETE FROM temp.PrintKeys"), label);
  // The returns now read printed, or not, where a window shows them.
  work::records().returnsWritten(payer, f.code);
  return batch.Commit();
}

bool ClearPrintTable(const PrintForm &f) {
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM ") + quoteIdentifier(f.printTable), QStringLiteral("Clear off ") + f.printTable);
  return batch.Commit();
}

bool PrintTableEmpties(const PrintForm &f) {
  sql::Database *d = db().GetDBHandle();
  if (!d) return false;
  const QString table = quoteIdentifier(f.printTable);
  try {
    d->exec(QStringLiteral("SAVEPOINT print_table_empties"));
  } catch (const sql::Error &) {
    return false;
  }
  bool deleted = true;
  try {
    d->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT min(rowid) FROM %1)").arg(table));
  } catch (const sql::Error &) {
    deleted = false;
  }
  try {
    d->exec(QStringLiteral("ROLLBACK TO print_table_empties"));
    d->exec(QStringLiteral("RELEASE print_table_empties"));
  } catch (const sql::Error &) {
    return false;
  }
  return deleted;
}

bool DeletePrintTables() {
  DBBatch batch;
  for (const QString &t : AllPrintTables())
    if (!batch.Run(QStringLiteral("DELETE FROM ") + quoteIdentifier(t), t.mid(5) + QStringLiteral(".Delete"))) break;
  return batch.Commit();
}

std::vector<ReturnKey> StoredReturns(const PrintForm &form, PayerId payer) {
  std::vector<ReturnKey> keys;
  auto c = db().GetDBHandle()->forwardQuery(
      QStringLiteral("SELECT PERSID, ID_CLIENT FROM %1 WHERE COMPFEDID = ? ORDER BY PERSID, ID_CLIENT")
          .arg(sql::quoteIdentifier(form.returnTable)),
      {payer});
  for (; !c->eof(); c->moveNext()) keys.push_back({c->value(0).toInt(), c->value(1).toString()});
  return keys;
}

}  // namespace print

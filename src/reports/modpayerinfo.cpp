/*
 * Prepares the data of one return type's summary and totals reports. The summary is a saved query
 * straight over the return table joined to COMPANY. The totals are summed per payer, written as
 * text rows into the form's print table, and read through a second saved query. Both take their
 * returns by the same test and bind the chosen payer as a value. The clear functions belong after
 * the report has been read, since one of them empties the print table.
 */
#include "reports/modpayerinfo.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "work/factguard.h"

namespace modPayerInfo {

using reports::Built;
using reports::Choice;
using reports::ReportForm;
using reports::Restored;

namespace {

// Goes into the TIN column of a totals row; the payer's own number is written to FEDERALID.
const QString kYear = QStringLiteral("YEAR-14");

// Without an open database the list is empty, which CreatePayerTotals answers with Failed.
QStringList ColumnNames(const QString &table) {
  QStringList out;
  if (sql::Database *d = db().GetDBHandle())
    for (const sql::ColumnDef &c : d->columns(table)) out << c.name;
  return out;
}

// An empty name is never found, so a column the form's entry leaves blank is skipped. Case is
// ignored, as SQLite does for column names.
bool Has(const QStringList &columns, const QString &name) {
  return !name.isEmpty() && columns.contains(name, Qt::CaseInsensitive);
}

QString Q(const QString &name) { return sql::quoteIdentifier(name); }

// The rows a report counts: completed (YEAR 'X' for the W-2 family) and
// not void.
QString Counted(const ReportForm &form, const QString &alias) {
  // IFNULL keeps returns whose VOID is NULL: NULL <> 'X' is not true in SQL, and they would drop
  // out of the list and the sums.
  const QString done = form.type().finishedByYear ? QStringLiteral(".YEAR = 'X'") : QStringLiteral(".FINISHED = -1");
  return alias + done + QStringLiteral(" AND IFNULL(") + alias + QStringLiteral(".VOID, '') <> 'X'");
}

// The recipient as a list shows it: "Last, First M", or the second name
// line when there is no personal name.
QString RecipientName(const ReportForm &form, const QStringList &columns) {
  // A name column this return type lacks becomes the literal '', so the one expression below
  // serves all types without naming a missing column.
  const QString p = form.type().payeePrefix();
  const auto part = [&](const char *name) {
    const QString column = p + QLatin1String(name);
    return Has(columns, column) ? QStringLiteral("IFNULL(r.%1, '')").arg(Q(column)) : QStringLiteral("''");
  };
  const QString first = part("FNAME"), middle = part("MNAME"), last = part("LNAME"), name2 = part("NAME2");
  // "Lee", "Ann" and "B" give "Lee, Ann B". The second name line is used only when last and first
  // name are both empty; a middle name alone does not count as a personal name.
  return QStringLiteral("CASE WHEN %1 = '' AND %2 = '' THEN %4 ELSE %1 || CASE WHEN %2 <> '' THEN ', ' || %2 "
                        "ELSE '' END || CASE WHEN %3 <> '' THEN ' ' || %3 ELSE '' END END")
      .arg(last, first, middle, name2);
}

}  // namespace

// Turns the sort text into column names taken from the form's own prefixes. With payerFirst the
// payer's name leads, so "TIN" orders by payer and then by TIN within the payer.
QString InfoOrder(const ReportForm &form, const QString &sort) {
  const formtable::Entry &t = form.type();
  const QString p = t.payeePrefix();
  const QString first = p + QStringLiteral("FNAME"), last = p + QStringLiteral("LNAME");
  QStringList keys;
  if (sort == QLatin1String("TIN")) {
    keys = {t.tinColumn};
  } else if (sort == QLatin1String("First Name")) {
    keys = {first, last};
  } else if (sort == QLatin1String("Last Name") || form.onlyTinAndFirst) {
    // A form with onlyTinAndFirst lands here for every text but "TIN" and "First Name", an empty
    // or unknown one included, so it always has an order.
    keys = {last, first};
  } else if (sort == QLatin1String("Company Name")) {
    switch (form.company) {
      case reports::CompanySort::Name2: keys = {p + QStringLiteral("NAME2")}; break;
      case reports::CompanySort::LastName: keys = {last}; break;
      case reports::CompanySort::LastFirst: keys = {last, first}; break;
    }
  } else {
    // Returns before the payer's name is added, so an unknown text gives no order at all, not even
    // by payer.
    return {};
  }
  if (form.payerFirst) keys.prepend(t.payerPrefix() + QStringLiteral("NAME"));
  return keys.join(QStringLiteral(", "));
}

// Looks up the return table's columns and the ones to leave out, then hands over to the overload
// below. A missing database or an error while reading the columns gives nothing.
std::optional<InfoStatement> InfoQuery(const ReportForm &form, const Choice &choice, const QString &keyColumn) {
  sql::Database *d = db().GetDBHandle();
  if (!d) return std::nullopt;
  QList<sql::ColumnDef> columns;
  try {
    columns = d->columns(form.code);
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  return InfoQuery(form, choice, columns, work::HeldReads(form.code), keyColumn);
}

std::optional<InfoStatement> InfoQuery(const ReportForm &form, const Choice &choice,
                                       const QList<sql::ColumnDef> &held, const QStringList &leftOut,
                                       const QString &keyColumn) {
  const formtable::Entry &t = form.type();
  QStringList columns;
  for (const sql::ColumnDef &c : held) columns << c.name;
  if (columns.isEmpty()) return std::nullopt;
  // Columns in leftOut are missing from this list only; the full set of names still goes to
  // RecipientName below.
  QStringList select = reports::RestoredColumns(held, QStringLiteral("r"), leftOut);
  // These fixed names let a report read payer, TIN and recipient the same way whatever the type's
  // own column names are.
  select << Restored(QStringLiteral("c.Telephone")) + QStringLiteral(" AS TELEPHONE")
         << Restored(QStringLiteral("r.") + Q(t.payerPrefix() + QStringLiteral("NAME"))) + QStringLiteral(" AS RptPayer")
         << QStringLiteral("r.") + Q(t.tinColumn) + QStringLiteral(" AS RptTIN")
         << Restored(RecipientName(form, columns)) + QStringLiteral(" AS RptRecipient");
  // The rowid is taken from the return table by its alias, since the join has two tables.
  if (!keyColumn.isEmpty()) select << QStringLiteral("r.rowid AS ") + Q(keyColumn);
  InfoStatement out;
  // The inner join drops a return whose COMPFEDID matches no payer.
  out.text = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Q(form.code) +
             QStringLiteral(" r INNER JOIN COMPANY c ON r.COMPFEDID = c.CompanyID WHERE ") +
             Counted(form, QStringLiteral("r"));
  if (choice.payer) {
    out.text += QStringLiteral(" AND r.COMPFEDID = ?");
    out.params << *choice.payer;
  }
  const QString order = InfoOrder(form, choice.sort);
  if (!order.isEmpty()) out.text += QStringLiteral(" ORDER BY ") + order;
  return out;
}

Built CreateInfoQuery(const ReportForm &form, const Choice &choice) {
  reports::DropQuery(form.query);
  const auto query = InfoQuery(form, choice);
  // The test for a missing statement must stand first, as the rest of the condition reads through
  // it.
  if (!query || !reports::ReplaceQuery(form.query, query->text, query->params)) return Built::Failed;
  return reports::RowsIn(form.query);
}

// Runs in a fixed order: drop the old query, empty the print table, write one row per payer,
// commit, then save the query over the rows. Failed or Empty on the way returns before a new query
// is saved.
Built CreatePayerTotals(const ReportForm &form, const Choice &choice) {
  reports::DropQuery(form.totalsQuery);
  const formtable::Entry &def = form.form();
  const formtable::TotalsDef &t = def.totals;
  const QStringList printColumns = ColumnNames(def.printTable);
  const QStringList returnColumns = ColumnNames(form.code);
  if (printColumns.isEmpty() || returnColumns.isEmpty()) return Built::Failed;
  // A box whose column its return table does not have yet is left empty.
  std::vector<const reports::TotalsAmount *> summed;
  for (const reports::TotalsAmount &a : form.amounts)
    if (Has(returnColumns, a.column)) summed.push_back(&a);

  // One row per payer: its names from its own record, its count and sums.
  QStringList sums = {QStringLiteral("c.CompanyID"), Restored(QStringLiteral("c.Name")),
                      Restored(QStringLiteral("c.Name2")),
                      QStringLiteral("CASE WHEN IFNULL(c.Comp_ID, '') <> '' THEN c.Comp_ID ELSE c.E_SSN END"),
                      QStringLiteral("COUNT(*)")};
  // The sums follow five fixed columns, numbered 0 to 4, so the first amount is read back as value
  // 5. A column added above shifts the reads in the loop.
  for (const reports::TotalsAmount *a : summed) sums << QStringLiteral("SUM(Val(r.%1))").arg(Q(a->column));
  QString text = QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Q(form.code) +
                 QStringLiteral(" r INNER JOIN COMPANY c ON c.CompanyID = r.COMPFEDID WHERE ") +
                 Counted(form, QStringLiteral("r"));
  sql::Params params;
  if (choice.payer) {
    text += QStringLiteral(" AND r.COMPFEDID = ?");
    params << *choice.payer;
  }
  // Grouping by CompanyID keeps payers of the same name in separate rows, and as last sort key it
  // gives them a steady order.
  text += QStringLiteral(" GROUP BY c.CompanyID ORDER BY c.Name, c.Name2, c.CompanyID");

  const QString print = Q(def.printTable);
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM ") + print, QStringLiteral("Clear off"));
  // One pass forward over the payers' sums; the rows written go to the
  // print table, which the pass does not read.
  std::unique_ptr<sql::ForwardCursor> rows;
  if (batch.Failed() || !db().OpenForward(rows, text, params)) {
    // The batch is marked as failed and still ended through Commit; its answer is not needed
    // because Failed is returned either way.
    batch.Fail();
    batch.Commit();
    return Built::Failed;
  }
  int made = 0;
  try {
    for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
      QStringList columns;
      sql::Params values;
      // Adds column and value together so that the two lists stay in step, and skips a column this
      // print table does not have.
      const auto put = [&](const QString &column, const QVariant &value) {
        if (!Has(printColumns, column)) return;
        columns << Q(column);
        values << value;
      };
      put(t.name, rows->value(1).toString());
      put(t.name2, rows->value(2).toString());
      put(QStringLiteral("FEDERALID"), rows->value(3).toString());
      put(t.labelColumn, kCountLabel);
      put(t.countColumn, rows->value(4).toString());
      put(QStringLiteral("COMPFEDID"), rows->value(0));
      // The print table gets finished text: a sum of 1234.5 becomes "1234.50", or "1,234.50" when
      // grouped, and a zero becomes the amount's own zero text.
      for (int i = 0; i < int(summed.size()); ++i)
        put(summed[i]->column, reports::TotalText(rows->value(5 + i).toDouble(), *summed[i]));
      // The marks every totals row of a print table carries.
      put(t.tinColumn, kYear);
      if (t.voidMark) put(QStringLiteral("VOID"), QStringLiteral("X"));
      put(QStringLiteral("ID_CLIENT"), QStringLiteral("99"));
      for (const QString &n : t.fillerNames) put(n, QStringLiteral("ZZZ"));
      put(QStringLiteral("ACCT_NO"), QStringLiteral("ZZZZZZZ"));
      put(QStringLiteral("CONTR_NO"), QStringLiteral("ZZZZZZZ"));
      // One mark per column actually put, as the number differs between print tables.
      QStringList marks;
      for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
      batch.Run(QStringLiteral("INSERT INTO ") + print + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                QStringLiteral("Create ") + def.printTable, values);
      ++made;
    }
  } catch (const sql::Error &) {
    // An error partway through the payers fails the whole batch, so a partial set of totals is not
    // reported as ready.
    batch.Fail();
  }
  // The cursor is closed first, so its read is no longer open when the batch commits.
  rows.reset();
  if (!batch.Commit()) return Built::Failed;
  // With no payer to show, the print table is left empty and no saved query exists.
  if (made == 0) return Built::Empty;

  if (!reports::ReplaceQuery(form.totalsQuery, PayerTotalsSelect(form, printColumns))) return Built::Failed;
  return reports::RowsIn(form.totalsQuery);
}

// The name and count columns are used unchecked and must exist in the print table; only the second
// name line may be missing and then reads as empty text. The statement sets no order of its own.
QString PayerTotalsSelect(const ReportForm &form, const QStringList &printColumns) {
  const formtable::Entry &def = form.form();
  const formtable::TotalsDef &t = def.totals;
  // The report reads the payer, TIN and count under the same names for
  // every return type.
  const QString name2 = Has(printColumns, t.name2) ? QStringLiteral("p.") + Q(t.name2) : QStringLiteral("''");
  return QStringLiteral("SELECT p.*, p.%1 AS RptPayer, %2 AS RptPayer2, p.FEDERALID AS RptTIN, p.%3 AS RptCount FROM "
                        "%4 p")
      .arg(Q(t.name), name2, Q(t.countColumn), Q(def.printTable));
}

void ClearInfoQuery(const ReportForm &form) { reports::DropQuery(form.query); }

// Empties the whole print table whichever payer was chosen, so call it only when the report is
// finished with its rows.
void ClearPayerTotals(const ReportForm &form) {
  reports::DropQuery(form.totalsQuery);
  db().Execute(QStringLiteral("DELETE FROM ") + Q(form.form().printTable), QStringLiteral("Clear off"));
}

}  // namespace modPayerInfo

/*
 * Fills print tables with copies of a payer's stored returns and sums one type's copies up into
 * the 1096 row in TempPrint1096. The print tables are the shared state: ClearPrintSet empties
 * them, Gather only adds to them, and BuildPrintSet1096 reads what they hold at that moment. A new
 * set is therefore cleared first, gathered next and built last; rows left from an earlier set of
 * the same payer and type would count in the 1096. Each step has its own DBBatch and returns false
 * on failure.
 */
#include "print/printset.h"

#include "data/columnscache.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/streetlines.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "print/printforms.h"
#include "print/transmittalrows.h"
#include "forms/formdata/counted.h"
#include "work/factguard.h"
#include "totals/form1096types.h"
#include "totals/mod1096.h"

namespace print {

namespace {

using sql::quoteIdentifier;

// The columns of a return table, for a copy into its print table.
QStringList ReturnColumns(const QString &table) {
  // Stays empty when the columns cannot be read, which Gather takes as failure.
  QStringList columns;
  try {
    for (const sql::ColumnDef &c : dbcolumns::Of(table)) columns << quoteIdentifier(c.name);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("SELECT FROM ") + table, QStringLiteral("Colect ") + table);
  }
  return columns;
}

// The SQL sum over alias p, the print table in BuildPrintSet1096. Columns A and B give one SUM of
// their two SqlValue terms added together; a type without such columns gives a plain 0.
QString SumOf(const QStringList &columns) {
  if (columns.isEmpty()) return QStringLiteral("0");
  QStringList parts;
  for (const QString &c : columns) parts << SqlValue(QStringLiteral("p.") + quoteIdentifier(c));
  return QStringLiteral("SUM(") + parts.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

}  // namespace

// Goes by the 1096's types, so the print table of a form outside that list keeps its rows.
bool ClearPrintSet() {
  DBBatch batch;
  for (const MOD1096::Type1096 &t : MOD1096::Types()) {
    const PrintForm *f = FindPrintForm(t.code);
    if (f) batch.Run(QStringLiteral("DELETE FROM ") + quoteIdentifier(f->printTable), QStringLiteral("Clear off"));
  }
  return batch.Commit();
}

namespace {

// Null keys copy every matching return of the payer in one statement; an empty list runs no
// statement and copies nothing.
bool Gather(const QString &formCode, PayerId payer, const std::vector<ReturnKey> *keys, SetKind kind, Filing method) {
  // The returns' rows are copied whole, their marks with them, and chosen
  // by the counting rule where one filing method prints.
  const work::FactWriter copied(work::Scope::RowsCopied);
  const counted::Reading reading;
  const PrintForm *f = FindPrintForm(formCode);
  if (!f || !MOD1096::FindType(formCode)) return false;
  const QStringList columns = ReturnColumns(f->returnTable);
  if (columns.isEmpty()) return false;
  // Only the return table's columns are named, so the FULLNAME column added for printing stays
  // null and ROW_KIND takes its default ''.
  const QString list = columns.join(QStringLiteral(", "));
  QString text = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE COMPFEDID = ?")
                     .arg(quoteIdentifier(f->printTable), list, quoteIdentifier(f->returnTable));
  // Values are bound by position: payer, then PERSID and ID_CLIENT. The conditions added in
  // between must bring no parameters of their own.
  sql::Params base{payer};
  if (kind == SetKind::Corrected) text += QStringLiteral(" AND CORRECTED = 'X'");
  // The method counts only with ByMethod; any other kind ignores it.
  if (kind == SetKind::ByMethod && method != Filing::All) {
    text += QStringLiteral(" AND ") +
            counted::SqlOfMethod({}, method == Filing::Efile ? counted::Method::Efile : counted::Method::Paper);
  }
  const QString label = QStringLiteral("Colect ") + f->code;
  DBBatch batch;
  if (!keys) {
    batch.Run(text, label, base);
  } else {
    text += QStringLiteral(" AND PERSID = ? AND ID_CLIENT = ?");
    // A repeated key copies its return again, and a key whose return fails the conditions above
    // copies nothing.
    for (const ReturnKey &k : *keys) {
      sql::Params params = base;
      params.push_back(k.persId);
      params.push_back(k.idClient);
      batch.Run(text, label, params);
    }
  }
  return batch.Commit();
}

}  // namespace

bool GatherReturns(const QString &formCode, PayerId payer, const std::vector<ReturnKey> &keys, SetKind kind,
                   Filing method) {
  return Gather(formCode, payer, &keys, kind, method);
}

bool GatherCorrectedByPayer(const QString &formCode, PayerId payer) {
  return Gather(formCode, payer, nullptr, SetKind::Corrected, Filing::All);
}

bool BuildPrintSet1096(const QString &formCode, PayerId payer, bool corrected) {
  const PrintForm *f = FindPrintForm(formCode);
  const MOD1096::Type1096 *type = MOD1096::FindType(formCode);
  if (!f || !type) return false;
  const formtable::Entry *ft = formtable::Find(f->code);
  const QString pre = ft ? ft->payerPrefix() : QStringLiteral("P_");
  QStringList typeColumns, typeValues;
  // Marks the one type being built: for 1099MISC that column takes 'X' and the other type columns
  // ''.
  for (const QString &t : MOD1096::TypeColumns()) {
    typeColumns << quoteIdentifier(t);
    typeValues << (t.compare(type->code, Qt::CaseInsensitive) == 0 ? QStringLiteral("'X'") : QStringLiteral("''"));
  }
  // The payer's street lines as every road places them.
  const streetlines::Lines street = streetlines::PlacedIn(QStringLiteral("c.ADDRESS1"), QStringLiteral("c.ADDRESS2"));
  // Rows with a mark in VOID, fillers among them, stay out of the count and both sums. Grouping
  // gives one row for the payer, MIN picking one of the names and city lines its returns carry.
  // When no row is left nothing is inserted, and the updates below find nothing to change.
  const QString insert =
      QStringLiteral(
          "INSERT INTO TempPrint1096 (COMPFEDID, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ, P_SSN, "
          "totCount, FEDTAX, TotalAmt, CHKFINAL, %1) "
          "SELECT c.COMPANYID, c.COMP_ID, MIN(p.%2NAME), MIN(p.%2NAME2), %7, %8, MIN(p.%2CSZ), c.E_SSN, COUNT(*), %3, "
          "%4, '', %5 "
          "FROM %6 p INNER JOIN COMPANY c ON c.COMPANYID = p.COMPFEDID "
          "WHERE p.COMPFEDID = ? AND COALESCE(p.VOID, '') = '' GROUP BY c.COMPANYID")
          .arg(typeColumns.join(QStringLiteral(", ")), pre, SumOf(type->fedTax), SumOf(type->total),
               typeValues.join(QStringLiteral(", ")), quoteIdentifier(f->printTable), street.first, street.second);
  // Both placeholders stay open until the corrected update fills them. Of several stored 1096 rows
  // marked for the type, the one first by FILING is read.
  const QString stored = QStringLiteral("(SELECT %1 FROM [1096] s WHERE s.COMPFEDID = TempPrint1096.COMPFEDID AND s.%2 = 'X' "
                                        "ORDER BY s.FILING LIMIT 1)");
  const QString typeColumn = quoteIdentifier(type->code);
  // Limits the corrected update to a payer with a stored 1096 of the type; otherwise CHKFINAL
  // keeps the '' from the insert.
  const QString has = QStringLiteral("EXISTS (SELECT 1 FROM [1096] s WHERE s.COMPFEDID = TempPrint1096.COMPFEDID AND s.%1 = 'X')")
                          .arg(typeColumn);
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM TempPrint1096"), QStringLiteral("Clear off Print1096"));
  batch.Run(insert, QStringLiteral("Create TempPrint1096"), {payer});
  // The payer's contact as the 1096 screen's views show it; a corrected
  // 1096 keeps the final-return mark stored for the type.
  batch.Run(QStringLiteral("UPDATE TempPrint1096 SET ") + MOD1096::SqlPayerFacts1096(QStringLiteral("TempPrint1096")),
            QStringLiteral("UPDATE Email T_1096"));
  if (corrected)
    batch.Run(QStringLiteral("UPDATE TempPrint1096 SET CHKFINAL = COALESCE(%1, '') WHERE %2")
                  .arg(stored.arg(QStringLiteral("CHKFINAL"), typeColumn), has),
              QStringLiteral("UPDATE Email T_1096"));
  // The insert does not fill P_PHONE or P_FAX, so the split has to come after the contact update.
  batch.Run(QStringLiteral("UPDATE TempPrint1096 SET ") + PhoneSplit("P_PHONE", "P_AREAPHONE", "P_PHONENUMBER") +
                QStringLiteral(", ") + PhoneSplit("P_FAX", "P_AREAFAX", "P_FAXNUMBER"),
            QStringLiteral("UPDATE Info 1096"));
  // The sums get two decimals: 1234.5 becomes 1234.50, and a null sum 0.00.
  batch.Run(QStringLiteral("UPDATE TempPrint1096 SET FEDTAX = %1, TotalAmt = %2")
                .arg(QStringLiteral("printf('%.2f', COALESCE(FEDTAX, 0))"), QStringLiteral("printf('%.2f', COALESCE(TotalAmt, 0))")),
            QStringLiteral("Format TempPrint1096"));
  // The names, address and contact print with the apostrophes the user
  // typed.
  if (!batch.Failed() && !MOD1096::RestoreQuotes1096()) batch.Fail();
  // The quotes are restored before the commit, so a failure there fails the whole build, the
  // delete and insert included.
  return batch.Commit();
}

}  // namespace print

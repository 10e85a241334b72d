/*
 * Deletes a payer's unfinished returns of one type that hold nothing typed, then rebuilds that
 * type's switch on his PERSON rows from the finished returns. The statements share one batch, and
 * the records are told only once it commits.
 */
#include "work/cleanup.h"

#include "data/dbbatch.h"
#include "data/globals.h"
#include "platform/sqltable.h"
#include "work/records.h"

namespace work {

bool CleanUpTaxTable(const formtable::Entry &type, PayerId companyId) {
  const QString table = type.table();
  const QString sw = type.switchColumn();
  const QString label = QStringLiteral("Cleanup Tax table");

  DBBatch batch;
  QString unfinished, finished;
  if (type.finishedByYear) {
    // NULL = '' is not true in SQL, so without this the delete would pass over rows with a NULL
    // year.
    batch.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET YEAR = '' WHERE YEAR IS NULL AND COMPFEDID = ?"),
              label, {companyId});
    unfinished = QStringLiteral("YEAR = ''");
    finished = QStringLiteral("UPPER(YEAR) = 'X'");
  } else {
    unfinished = QStringLiteral("FINISHED = 0");
    finished = QStringLiteral("FINISHED <> 0");
  }
  QString blank;
  // NULL or spaces count as blank, but a stored 0 in one column keeps the row.
  for (const QString &column : type.typedColumns())
    blank += QStringLiteral(" AND TRIM(IFNULL(%1, '')) = ''").arg(sql::quoteIdentifier(column));
  batch.Run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ? AND ") + unfinished + blank,
            label, {companyId});
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sw + QStringLiteral(" = 0 WHERE CompanyID = ?"), label,
            {companyId});
  // Runs after the reset to 0, so only recipients with a finished return end at -1.
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sw + QStringLiteral(" = -1 WHERE CompanyID = ? AND PersID IN "
                                                                     "(SELECT PERSID FROM ") +
                table + QStringLiteral(" WHERE COMPFEDID = ? AND ") + finished + QLatin1Char(')'),
            QStringLiteral("Update Tax Switch"), {companyId, companyId});
  if (!batch.Commit()) return false;
  work::records().returnsWritten(companyId, type.code);
  return true;
}

}  // namespace work

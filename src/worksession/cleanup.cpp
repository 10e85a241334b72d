#include "worksession/cleanup.h"

#include "data/dbbatch.h"
#include "data/globals.h"
#include "platform/sqltable.h"
#include "work/factguard.h"
#include "work/records.h"

namespace work {

bool CleanUpTaxTable(const formtable::Entry &type, PayerId companyId) {
  const QString table = type.table();
  const QString sw = type.switchColumn();
  const QString label = QStringLiteral("Cleanup Tax table");

  DBBatch batch;
  // A null mark (a row of an earlier version) is an empty one, and stays.
  const QString unfinished =
      type.finishedByYear ? QStringLiteral("COALESCE(YEAR, '') = ''") : QStringLiteral("FINISHED = 0");
  QString blank;
  for (const QString &column : type.typedColumns())
    blank += QStringLiteral(" AND TRIM(IFNULL(%1, '')) = ''").arg(sql::quoteIdentifier(column));
  int changed = 0;
  {
    // Every box read as typed, the sick-pay mark among them.
    const FactWriter boxes(Scope::BlankRows);
    batch.Run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ? AND ") + unfinished + blank,
              label, {companyId});
  }
  changed += batch.RowsAffected();
  // The switch ends -1 for a payee holding any return of the type that is
  // left (an unfinished one kept for what it holds too, so that the lists
  // reach it) and 0 for every other; only the rows whose switch reads
  // otherwise are written.
  const QString filed = QStringLiteral("(SELECT PERSID FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ?)");
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sw + QStringLiteral(" = 0 WHERE CompanyID = ? AND ") + sw +
                QStringLiteral(" IS NOT 0 AND PersID NOT IN ") + filed,
            label, {companyId, companyId});
  changed += batch.RowsAffected();
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sw + QStringLiteral(" = -1 WHERE CompanyID = ? AND ") + sw +
                QStringLiteral(" IS NOT -1 AND PersID IN ") + filed,
            QStringLiteral("Update Tax Switch"), {companyId, companyId});
  changed += batch.RowsAffected();
  // Noted in the unit, so that a unit around it announces it once kept; a
  // clean-up that found nothing to do wrote nothing and is no news. What it
  // removes and switches is nothing a transmittal counts (unfinished returns
  // only), so the payer's transmittals of the type stand as they are: a look
  // around makes no 1096 row.
  if (changed > 0) work::records().returnsWrittenWithTransmittal(companyId, type.code);
  return batch.Commit();
}

}  // namespace work

/*
 * Runs the delete of a payer's unfinished rows and then two PERSON updates through one DBBatch, in
 * that order, because the last update reads which rows the delete left.
 */
#include "selection/cleanup.h"

#include "data/dbbatch.h"
#include "data/globals.h"

namespace selection {

bool CleanUpTaxTable(const formtable::Entry &type, int companyId) {
  const QString table = type.table();
  const QString sw = type.switchColumn();
  const QString label = QStringLiteral("Cleanup Tax table");
  Globals::strTaxForm = QStringLiteral("[") + type.code + QStringLiteral("]");

  DBBatch batch;
  if (type.finishedByYear) {
    // NULL never compares equal to '', so without this step the delete below would pass over rows
    // whose YEAR is NULL.
    batch.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET YEAR = '' WHERE YEAR IS NULL AND COMPFEDID = ?"),
              label, {companyId});
    batch.Run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ? AND YEAR = ''"), label,
              {companyId});
  } else {
    batch.Run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ? AND FINISHED = 0"), label,
              {companyId});
  }
  // Clearing every payee first lets the next statement set only those with a row left: if payees 1
  // and 2 had rows and 2's was deleted, 1 ends at -1 and 2 at 0.
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sw + QStringLiteral(" = 0 WHERE CompanyID = ?"), label,
            {companyId});
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sw + QStringLiteral(" = -1 WHERE CompanyID = ? AND PersID IN "
                                                                     "(SELECT PERSID FROM ") +
                table + QStringLiteral(" WHERE COMPFEDID = ?)"),
            QStringLiteral("Update Tax Switch"), {companyId, companyId});
  return batch.Commit();
}

}  // namespace selection

/*
 * Builds the print screen's counts line from a payee count read here and two return counts the
 * caller passes.
 */
#include "print/printcounts.h"

#include "data/statements.h"

namespace print {

QString PrintCountsCaption(PayerId payer, qint64 unprinted, qint64 printed) {
  qint64 total = 0;
  Recordset snap;
  if (db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE COMPANYID = ?"),
                    {payer})) {
    if (!snap->eof()) total = snap->value(0).toLongLong();
    db().CloseSnap(snap);
  }
  // No payees and a failed count both leave total at 0; the passed counts are then dropped too.
  if (total <= 0) total = unprinted = printed = 0;
  return QStringLiteral("Total payees: %1     Filed: %2     Printed: %3").arg(total).arg(unprinted + printed).arg(printed);
}

}  // namespace print

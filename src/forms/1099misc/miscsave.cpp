/*
 * Blanks the leftover columns of a return's two state lines through the caller's batch, one update
 * per line.
 */
#include "forms/1099misc/miscsave.h"

namespace miscsave {

void TidyStateLines(DBBatch &batch, const formdata::ReturnValues &v) {
  // %1 becomes the line number, so P_STATEID%1B turns into P_STATEID1B, then P_STATEID2B. Matching
  // NULLs become empty strings.
  for (const char *n : {"1", "2"})
    batch.Run(QStringLiteral("UPDATE [1099MISC] SET P_STATE%1 = '', P_STATEID%1 = '', P_STATEID%1B = '', "
                             "STATEINC%1 = '' WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ? AND STATETX%1 = '' "
                             "AND IFNULL(P_STATE%1, '') = '' AND IFNULL(P_STATEID%1, '') = '' AND "
                             "IFNULL(STATEINC%1, '') = ''")
                  .arg(QLatin1String(n)),
              QStringLiteral("Update StateID"), {v.CompanyID, v.PersID, formdata::Text(v.IDClient)});
}

}  // namespace miscsave

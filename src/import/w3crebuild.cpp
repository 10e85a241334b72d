// The W-3c rows of the years a W-2c import corrected: the payer's row of
// each such year made again from its W-2c forms counted on the W-3c (YEAR
// 'X', not void), with their totals, or removed when none is left. Rows of
// other years stay.
#include "import/transmittals.h"
#include "totals/w3cbuild.h"

namespace imports {

bool RebuildW3C(DBBatch &batch, const ImportPayer &payer, const QStringList &years) {
  for (const QString &year : years) {
    // A row of the year made by hand before the import goes: the year is
    // made again from the forms alone.
    batch.Run(QStringLiteral("DELETE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?"), QStringLiteral("Delete W3C record"),
              {payer.companyId, year});
    totals::BuildW3C(batch, payer.companyId, year);
  }
  return !batch.Failed();
}

}  // namespace imports

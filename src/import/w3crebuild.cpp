// The W-3c rows of the years a W-2c import corrected: the payer's row of
// each such year renewed in place from its W-2c forms counted on the W-3c
// (YEAR 'X', not void), made where none is stored, or removed when none is
// left; what the user typed on it stays. Rows of other years stay.
#include "import/transmittals.h"
#include "totals/w3cbuild.h"

namespace imports {

bool RebuildW3C(DBBatch &batch, const ImportPayer &payer, const QStringList &years) {
  for (const QString &year : years) totals::BuildW3C(batch, payer.companyId, year);
  return !batch.Failed();
}

}  // namespace imports

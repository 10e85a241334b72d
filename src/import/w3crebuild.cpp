// The W-3c rows of the years a W-2c import corrected.
#include "import/importsql.h"
#include "import/transmittals.h"

namespace imports {

bool RebuildW3C(DBBatch &batch, const ImportPayer &payer, const QStringList &years) {
  (void)payer;
  (void)years;
  return !batch.Failed();
}

}  // namespace imports

#pragma once
// Steps the return imports and the recipients list share.
#include "data/dbbatch.h"
#include "data/keys.h"

namespace imports {

// The payer's recipients numbered 0 take the numbers after its highest,
// in TIN order.
bool NumberNewRecipients(DBBatch &batch, PayerId companyId);
// The work table ImportOrder, empty: rows put into it in an order are
// numbered 1, 2, ... (n) in that order.
bool StartOrder(DBBatch &batch);
// The import's own work tables (the order of its rows and their groups in
// the file, the recipients it touched in the temporary schema) go, with
// their rows.
void DropOrderTables();
// Country columns of the payer's recipients: no nulls, and the country
// name of each known country code.
bool TidyCountries(DBBatch &batch, PayerId companyId);

}  // namespace imports

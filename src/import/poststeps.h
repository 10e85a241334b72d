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
// The work tables of the rows' order in the file emptied, within the
// import's own transaction, once the post has numbered the returns: their
// pages are let go under the import's small page cache, and the tables
// left for DropOrderTables to drop hold none of them.
bool EmptyOrderTables(DBBatch &batch);
// The import's own work tables (the order of its rows and their groups in
// the file, the recipients it touched in the temporary schema) go, with
// their rows.
void DropOrderTables();
// Country columns of the payer's recipients: no nulls, and the country
// name of each known country code.
bool TidyCountries(DBBatch &batch, PayerId companyId);

}  // namespace imports

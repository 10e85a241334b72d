#pragma once
// The W-3 and 1096 rows of both filing methods rebuilt from the returns'
// marks: after an upload or a reset of the e-file marks, and once in a file
// of an earlier version, whose rows its version built by another rule of
// which returns are e-filed (a mark other than 'Y' read as e-filed), so
// that they counted other returns than today's views, papers and e-files
// (the open runs it: DBObj::SetEarlierFileUpkeep). Rows removed and made go
// through the keeper: what the user typed stays with the row of its key, or
// goes with all its returns to the other method's row.
#include <QString>
#include <functional>

#include "data/keys.h"

namespace totals {

// The payer's rows of the form (the W-3's for "W2", the 1096's of the type
// otherwise) rebuilt, the e-file row first, in one transaction (a save
// point of the caller's); `between` runs between the two builds (a test's
// seam). False when a build failed: nothing kept.
bool RebuildBothMethods(PayerId companyId, const QString &formCode, const std::function<void()> &between = {});
// Every payer's W-3 rows and his 1096 rows of each type, where his returns
// or his stored rows call for them. False when one failed.
bool RebuildEveryPayersRows();

}  // namespace totals

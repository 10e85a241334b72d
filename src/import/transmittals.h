#pragma once
// After the returns of an import are posted: the payer's transmittal row
// of the type built again (the 1096 row, or the W-3 rows and the state ID
// numbers of the states on the imported W-2s), and the W-3c rows of the
// years a W-2c import corrected.
#include "data/dbbatch.h"
#include "data/keys.h"
#include "import/importmodule.h"

namespace imports {

// Clears the transmittal rows the rebuild makes again: its 1096 rows of
// the type (every filing method), or its W-3c rows of the years being
// imported (W-2c). The payer's W-3 rows stay for the rebuild to update, as
// they hold what the user typed on the W-3.
bool ClearTransmittal(DBBatch &batch, const ImportType &type, PayerId companyId, const QStringList &years);
// `append`: the rows were added to the payer's returns rather than
// replacing them.
// `oldW2s`: what the post folded of the payer's W-2s from before
// (PostStaging), for the W-3's paper build to read only the new ones.
bool RebuildTransmittal(DBBatch &batch, const ImportType &type, const ImportPayer &payer, const QStringList &years,
                        bool append, const modW3::OldW2s *oldW2s = nullptr);

// The payer's state ID numbers of the states its imported W-2s name (the
// staged rows of `m`): a state it has no number for is added, one the W-2s
// carry a number for takes it; the other states' numbers stay as they were.
bool RecordStateIDs(DBBatch &batch, const ModuleDef &m, const ImportPayer &payer);

}  // namespace imports

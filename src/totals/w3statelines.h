#pragma once
// Boxes 15 to 19 of the W-3: the states of the payer's W-2s and, for a
// state chosen, the number of W-2s and the state and local totals.
#include <QString>
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "totals/modw3.h"
#include "totals/statelines.h"

namespace modW3 {

// The state chooser: an empty entry, then the states of the payer's W-2s
// that carry the EIN, of the filing method, whether counted or not. No entry
// at all without an EIN. (Payers may share an EIN; each lists its own.)
std::optional<QStringList> StateListW3(PayerId companyId, const QString &ein, Filing filing);
// Box c and boxes 16 to 19 (state wages, state tax, local wages, local tax)
// over the payer's counted W-2s of the filing method with the state; an
// empty state covers every counted W-2 of every method.
std::optional<totals::StateFigures> StateInfoW3(PayerId companyId, const QString &state, Filing filing);

}  // namespace modW3

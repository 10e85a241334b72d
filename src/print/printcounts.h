#pragma once
// The counts line of the print screen for the chosen payer.
#include <QString>

#include "data/keys.h"

namespace print {

// "Total payees: 12     Filed: 5     Printed: 2": the payer's payees (of
// every return type), the returns of the chosen type in the two lists (not
// yet printed and printed) and those printed. A payer without payees, or
// one whose payees cannot be counted (logged), shows zeros for all three.
QString PrintCountsCaption(PayerId payer, qint64 unprinted, qint64 printed);

}  // namespace print

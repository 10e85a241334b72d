#pragma once
// The lists the print screen offers for a payer's totals: the years of his
// W-2c and W-3c returns and the states of his W-2 and W-3c state lines.
// Each list starts with an empty entry; a list that cannot be read holds
// that entry alone.
#include <QStringList>

#include "data/keys.h"

namespace print {

QStringList W2cYears(PayerId payer);
QStringList W3cYears(PayerId payer);
QStringList W3States(PayerId payer);
QStringList W3cStates(PayerId payer);

}  // namespace print

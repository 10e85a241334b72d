#pragma once
// The one source of a payer's name and address in the transmittal totals:
// the payer record. Names and street lines come from COMPANY as stored;
// the city line is composed from it as the payer's returns carry it.
#include <QString>
#include <optional>

#include "data/keys.h"

namespace totals {

// The payer's city line in stored form (apostrophes held as double quotes);
// empty when there is no such payer; nothing when it could not be read.
std::optional<QString> StoredCityLine(PayerId companyId);

}  // namespace totals

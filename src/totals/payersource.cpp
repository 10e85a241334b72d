/*
 * Loads the payer's record afresh on each call and composes the city line from it; a line that is
 * answered is non-null, even when empty.
 */
#include "totals/payersource.h"

#include "data/richconst.h"
#include "payers/payerrecord.h"

namespace totals {

std::optional<QString> StoredCityLine(PayerId companyId) {
  const payers::PayerLoad load = payers::LoadPayer(companyId);
  if (load.status == result::Status::NotFound) return QStringLiteral("");
  if (load.status != result::Status::Ok) return std::nullopt;
  const QString line = richconst::EscapeQuotes(payers::ComposeCityLine(load.record));
  return line.isNull() ? QStringLiteral("") : line;
}

}  // namespace totals

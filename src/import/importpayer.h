#pragma once
// The payer an import works for, as the import screen loads it, and the
// lines of the screen's payer list.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/keys.h"
#include "forms/formdata/formvalues.h"
#include "forms/table/source.h"

namespace imports {

struct ImportPayer {
  PayerId companyId = 0;
  QString tin;  // the payer's TIN as shown (its SSN when it files under one)
  QString name1, name2, address1, address2, cityLine, phone;
};

// The payer's values of the boxes of his returns, as an import writes
// them into each return and its screen then shows them (through
// formdata::Bound): his TIN, name lines, street lines, city line and
// telephone, the blanks at their ends off.
formdata::ScreenValues PayerBoxValues(const ImportPayer &p);
// Whether a box of that source shows one of the payer's values.
bool IsPayerSource(formtable::Source s);

// An entry of the payer list: NAME and NAME2 (quotes restored) joined by a
// blank, and the payer's key, which the list keeps but never shows.
struct PayerEntry {
  QString text;
  PayerId companyId = 0;
};
// The payer list, by name. Nothing when it could not be read (already told).
std::optional<std::vector<PayerEntry>> PayerListEntries();

// The payer of a key; nothing when there is no such payer or it could not
// be read.
std::optional<ImportPayer> LoadImportPayer(PayerId companyId);

}  // namespace imports

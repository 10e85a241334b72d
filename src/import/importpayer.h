#pragma once
// The payer an import works for, as the import screen loads it, and the
// lines of the screen's payer list.
#include <QString>
#include <QStringList>
#include <optional>

namespace imports {

struct ImportPayer {
  int companyId = 0;
  QString tin;  // the payer's TIN as shown (its SSN when it files under one)
  QString name1, name2, address1, address2, cityLine, phone;
};

// The payer list: NAME and NAME2 (quotes restored) joined by a blank, padded
// to 120 characters after the name, then the payer's key; by name.
// Nothing when the list could not be read (already told).
std::optional<QStringList> PayerListEntries();
// The key at the end of a list entry (its last nine characters); 0 when
// they are no number.
int PayerKeyOfEntry(const QString &entry);

// The payer of a key; nothing when there is no such payer or it could not
// be read.
std::optional<ImportPayer> LoadImportPayer(int companyId);

}  // namespace imports

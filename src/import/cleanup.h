#pragma once
// Removing a payer's imported data: the Reset Database command of the
// import screen, and the removal of every return and transmittal row of a
// payer that a recipients list imported over the old one needs.
#include <QString>
#include <optional>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "data/result.h"
#include "import/importtypes.h"

namespace imports {

// Every return and transmittal row of the payer (30 tables). Account
// numbers, state ID numbers, the e-file log and the recipients stay.
bool ResetPayerTaxFiles(DBBatch &batch, PayerId companyId);

// Reset Database, in one transaction: for the recipients list the payer's
// recipients with every return and transmittal row; for a return type its
// returns, its transmittal rows, the recipients' switch of the type and
// the account numbers of the type (W-2: also the payer's state ID numbers).
result::Result ResetDatabase(const ImportType &type, PayerId companyId);

// What of the payer an import of the type would add to, and its Overwrite
// replace: for the recipients list his recipients and his returns of every
// type, otherwise his returns of the type. Nothing when they cannot be
// counted.
struct StoredRecords {
  qint64 recipients = 0;
  qint64 returns = 0;
  bool any() const { return recipients > 0 || returns > 0; }
};
std::optional<StoredRecords> CountStored(const ImportType &type, PayerId companyId);

// The question Reset Database asks before it deletes, and what it says
// when the deletion failed.
QString ResetQuestion(const ImportType &type);
// What failed, as a SaveFailure words it with its cause.
inline const QString kResetFailed = QStringLiteral("The payer's data could not be deleted");

}  // namespace imports

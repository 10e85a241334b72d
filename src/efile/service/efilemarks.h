#pragma once
// The e-filed state of returns and payers: the returns' EFILE marks, the
// payers' Filed marks in EfileLog, the W-3 or 1096 rows that follow them,
// and the counts and lists the e-file screen shows. Each writer runs in a
// transaction (joining the caller's) and answers false when it failed.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/keys.h"
#include "efile/service/efilebuilds.h"

namespace efileservice {

// EFILE 'Y' on each return the text carried. Inside a caller's transaction
// it takes no save point of its own: after false the caller undoes its work.
// The payers of `rebuiltAfter` have their transmittal rows rebuilt by the
// caller after the marks, in the same transaction (RebuildTransmittals):
// their returns are noted as written with their transmittal, which the
// followers of the returns written then leave as it stands.
bool MarkReturnsEfiled(const QString &formCode, const QList<SentReturn> &returns,
                       const QList<PayerId> &rebuiltAfter = {});
// EFILE 'N': one return of the payer, or (no return given) every return of
// the payer of the form.
bool ResetEfiledForms(const QString &formCode, PayerId companyId, const std::optional<ReturnKey> &one = std::nullopt);
// The payer's EfileLog row of the form marked filed or not filed.
bool SetPayerFiled(PayerId companyId, const QString &formCode, bool filed);
// The payer's transmittal rows of the form rebuilt from its returns' marks:
// the W-3 rows for the W-2, the 1096 rows for the others (e-file row first),
// in one transaction (a save point of the caller's).
bool RebuildTransmittals(PayerId companyId, const QString &formCode);
// The same after the upload of `uploadKey` (RecordUpload): a 1096's e-file
// row keeps what it stated of the returns filed before, those of the upload
// added (a return corrected on paper since it was filed is not stated anew).
bool RebuildAfterUpload(PayerId companyId, const QString &formCode, const QString &uploadKey);
// Tests: runs between the e-file row's rebuild and the paper row's.
void SetRebuildSeam(std::function<void()> seam);

// The payer's returns of the form neither e-filed nor void (W-2: those
// counted on the W-3); -1 when the count could not be read.
int CountUnfiledForms(PayerId companyId, const QString &formCode);
// The payer's corrected returns of an IRS form that are not void, which
// the e-file does not carry: a correction goes on paper, also where the
// return it corrects was e-filed (0 for the W-2; -1 when the count could
// not be read).
int CountCorrectedForms(PayerId companyId, const QString &formCode);
// A recipient of the e-filed list.
struct EfiledPayee {
  QString tin, firstName, lastName, name2;
};
// The payer's payees with the form's switch on, by TIN. They are also
// written, with the payer's name and the form code, into the temporary
// table EfiledList that the list's print reads. nullopt when they could
// not be read or written.
std::optional<QList<EfiledPayee>> CollectEfiledPayees(PayerId companyId, const QString &formCode);

// A line of a list and the key it stands for.
struct PayerLine {
  QString text;  // the payer's name (apostrophes restored)
  PayerId companyId = 0;
};
struct RecipientLine {
  QString text;  // the recipient's list line
  ReturnKey key;
};
// The payers with finished returns of the form that are not void (W-2:
// counted on the W-3), by name: "name name2".
QList<PayerLine> FormPayers(const QString &formCode);
// EfileLog payers of the form, tax year 2014, first filings, filed or not.
QList<PayerLine> LogPayers(const QString &formCode, bool filed);
// The payer's returns of the form that are not void, e-filed or not, in the
// sort chosen ("TIN", "First Name", "Last Name", "Company Name"). Those not
// e-filed are the ones ready for the e-file: an IRS form's finished
// returns that are not corrected.
QList<RecipientLine> Recipients(PayerId companyId, const QString &formCode, bool efiled, const QString &sort);

}  // namespace efileservice

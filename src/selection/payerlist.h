#pragma once
// The payer list of the selection window and the payer checks it makes.
// An entry reads: location code, three blanks, name, one blank, second name
// line, and the CompanyID pushed far to the right by blanks, so that the
// last nine characters, trimmed, are the key.
#include <QString>
#include <QVector>
#include <optional>

#include "data/keys.h"

namespace payerlist {

struct Entry {
  QString text;
  PayerId companyId = 0;
};

QString EntryText(const QString &officeCode, const QString &name, const QString &name2, PayerId companyId);
// Every payer, ordered by name, then second name line; nullopt when the
// payers could not be read.
std::optional<QVector<Entry>> Entries();
// The key at the end of a list text: its last nine characters, trimmed, as
// a CompanyID (0 to 32767); nullopt when they are no such number.
std::optional<PayerId> KeyOf(const QString &text);
// Whether the payer has an EIN (COMPANY.Comp_ID not empty); false also when
// the payer is not there or the look-up failed.
bool HasFederalId(PayerId companyId);
// Whether at least one payer exists; nullopt when the payers could not be read.
std::optional<bool> AnyPayer();
// Removes from last year's recipient pool every TIN that is a payee's TIN
// of any payer ("Delete Recipient Dupes"); false when it failed (logged).
bool DeleteRecipientDupes();

}  // namespace payerlist

#pragma once
// Checks made before a payee is added or saved, and the TIN look-up that
// fills a new payee from known data. A check whose query fails says so; it
// never reads as "no duplicate" or "new payee".
#include <QString>
#include <optional>

#include "data/keys.h"
#include "payees/payeerecord.h"

namespace payees {

inline const QString kMsgDuplicatePayee =
    QStringLiteral("The TIN and the Name are currently in use.  Please try another.");

// Another payee of the same payer with the same TIN and the same first name,
// middle initial, last name and second name line (letter case ignored).
// excludeSelf leaves rec.PersID out (saving a stored payee).
result::Check CountSamePayee(const PayeeRecord &rec, bool excludeSelf);

// Whether the payer already has a payee with this TIN; without a payer, any
// payer counts. nullopt when the query failed.
std::optional<bool> CountPayeeBySSN(std::optional<PayerId> companyId, const QString &tin);
// How many other payees of the payer than `persId` carry the TIN (any
// name); nothing when it could not be read.
std::optional<int> OtherPayeesWithTin(PayerId companyId, const QString &tin, int persId);

enum class TinSource { Unknown, Payee, Pool };
struct TinLookup {
  result::Status status = result::Status::Ok;  // Ok or Failed
  TinSource source = TinSource::Unknown;
  // Names and address of the first payee (of any payer) or pool recipient
  // with the TIN; the TIN, phone and account number are not part of it.
  PayeeRecord fill;
};
TinLookup LookupTin(const QString &tin);

}  // namespace payees

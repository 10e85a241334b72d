#pragma once
// What the selection window asks of the payee module around its Save command
// and for the W-3c screen: whether a typed TIN is already a payee, and the
// W-2c candidate lists.
#include <QString>
#include <QVector>
#include <optional>

#include "payees/recipientlists.h"

namespace payees {

// Whether the TIN typed on the entry screen of formCode is already a payee:
// of the payer in the screen's payer box for a return type, of any payer
// for another code (the transmittals). nullopt when that cannot be told:
// the query failed, or a return type's payer box holds no payer number.
std::optional<bool> CountPayeeBySSN(const QString &formCode, const QString &payerBox, const QString &tin);

// The W-3c screen's two lists: the payer's SSN-form payees without a W-2c
// (in W-2 account-number order, then TIN) and the payees with one.
struct W2CCandidateLists {
  result::Status status = result::Status::Ok;  // Ok or Failed
  QVector<RecipientItem> pool, finished;
};
// nullopt for an empty payer box: the window keeps what its lists hold.
std::optional<W2CCandidateLists> FillW2CCandidateList(const QString &payerBox);

}  // namespace payees

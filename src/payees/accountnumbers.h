#pragma once
// A payee's account numbers per return type and return (table ControlID).
// Saving a number replaces the row of that payer, payee, type and return,
// and writes the number into the return it belongs to.
#include <QString>
#include <QStringList>
#include <QVector>

#include "data/keys.h"
#include "data/result.h"
#include "payees/textlengths.h"

namespace payees {

// The payee screen's return-type list: a blank entry, then the 24 types as
// the list shows them ("1099SA" and "5498SA" for the 1099-SA and 5498-SA).
const QStringList &TaxFormList();
// The code a listed type is stored under: "1099SA" -> "1099MSA", "5498SA" ->
// "5498MSA", any other as listed. Empty for a text that is not in the list.
QString StoredTaxForm(const QString &listed);

// The fewest characters of an account number the forms of the listed type
// carry, and that form's name ("W-2"); with the blank type, those of every
// type the payee's own number is carried onto. Width 0 for a text that is
// not in the list.
struct AccountRoom {
  int width = 0;
  QString form;
};
AccountRoom AccountRoomOf(const QString &listed);

struct AccountNumber {
  QString number;    // as stored
  QString clientId;  // the return it belongs to; empty for the general number
};
struct AccountNumberList {
  result::Status status = result::Status::Ok;  // Ok or Failed
  QVector<AccountNumber> entries;
};
// The payee's numbers for the listed type, by return number (as text). With
// the blank type: the payee's general account number from PERSON.
AccountNumberList ListAccountNumbers(PayerId companyId, int persId, const QString &taxForm);

struct ClientIdLookup {
  result::Status status = result::Status::Ok;  // Ok, NotFound or Failed
  QString clientId;
};
// The return number under which the payee's account number is stored.
ClientIdLookup ClientIdOf(PayerId companyId, int persId, const QString &taxForm, const QString &accountNumber);

// Replaces the number of the payee's return clientId (empty: return "1") of
// the listed type and writes it into that return; an empty number removes
// the row and empties the return's account column. Nothing for the blank
// type. Joins the caller's transaction.
result::Result SaveAccountNumber(PayerId companyId, int persId, const QString &taxForm, const QString &clientId,
                                 const QString &accountNumber);

}  // namespace payees

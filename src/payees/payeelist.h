#pragma once
// A payer's payees as the payers window and the report criteria list them.
// Reads only; names with their apostrophes restored.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/keys.h"
#include "payees/textlengths.h"

namespace payees {

struct ListedPayee {
  int persId = 0;
  QString ssn, first, last, name2;
  QString nameList;  // the line the lists show (PERSON.NameList, else composed from the names)
};
enum class PayeeOrder {
  Stored,       // as the table holds them
  Tin,          // then the payee's number
  LastName,     // then the first name
  FirstName,    // then the last name
  CompanyName,  // the second name line
};
// Nothing when they cannot be read.
std::optional<QVector<ListedPayee>> PayeesOf(PayerId companyId, PayeeOrder order);

// The payer's payees' numbers (PersID) in the same order, for a list that
// reads its entries only as they are shown; nothing when they cannot be read.
std::optional<QVector<int>> PayeeKeysOf(PayerId companyId, PayeeOrder order);
// The payer's payees of those numbers, in the numbers' order; a number
// that names none of his payees (any more) is left out. Nothing when they
// cannot be read.
std::optional<QVector<ListedPayee>> PayeesByKey(PayerId companyId, const QVector<int> &persIds);

// The codes of the return types the payee holds (his PERSON switch of the
// type set), of those the form table gives a switch; nothing when they
// cannot be read.
std::optional<QStringList> HeldTypes(PayerId companyId, int persId);

}  // namespace payees

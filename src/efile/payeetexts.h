#pragma once
// A recipient's own texts judged by the records of one e-file that carry
// them, as its build judges them: a text the record requires that is empty
// or malformed, and a text longer than its field, refuse the build. What
// judges a recipient before his texts reach a return (the roll-over's
// replacement by last year's) asks here, so it refuses what the build
// would.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "efile/recordlayout.h"

namespace efile {

struct PayeeTextFault {
  QString field;       // the record field ("Employee_LName"), or what the list names it by
  QString what;        // "The last name"
  QString fault;       // "is 23 characters long, longer than the 20 characters the W-2 e-file record holds"
  QStringList columns; // the PERSON columns it is made of
};

// Every fault of the recipient's texts in the payee records of `agency`'s
// file (the W-2's wage record, the IRS payee record). `text(column)` is his
// text of a PERSON column ("LNAME", "ADDRESS1", "COUNTRYCODE") as his
// return carries it; an address with a country code is one abroad.
std::vector<PayeeTextFault> PayeeTextFaults(Agency agency, const std::function<QString(const QString &)> &text);

}  // namespace efile

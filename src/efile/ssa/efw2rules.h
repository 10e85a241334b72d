#pragma once
// The field rules of the SSA wage file, each a small function of text.
#include <QString>
#include <functional>

#include "efile/cents.h"

namespace efw2 {

// Amounts in whole cents, as every e-file record takes them.
using efile::AmountToCents;
using efile::Cents;

// The SSN of the RW and RS records: nine digits without dashes; "APPLIED
// FOR" is nine blanks; the placeholders 123456789, 111111111, 333333333
// and any number beginning 000 are written as nine zeros.
QString RecordSsn(const QString &stored);

struct Zip {
  QString zip;  // five characters
  QString ext;  // four characters
};
// An employee's ZIP: five blanks when shorter than 5; the extension is the
// last four of a 10-character "99999-9999", else blanks.
Zip EmployeeZip(const QString &stored);
// An employer's ZIP: its first five; the extension as above, "0000" blank.
Zip EmployerZip(const QString &stored);

// A name as the record takes it: the user's apostrophe back, the characters
// a name cannot hold removed, trimmed; first and last names also lose their
// commas.
QString CleanName(const QString &stored, bool dropCommas);

// The W-3 kind of employer and employment code, from its boxes ("X" is
// checked, case sensitive; the last checked box in the W-3's order wins).
QString EmployerKind(const std::function<QString(const QString &)> &box);
QString EmploymentCode(const std::function<QString(const QString &)> &box);
// Whether a kind-of-payer box of the W-3 is checked (EmploymentCode falls
// back to a regular 941 payer where none is).
bool KindOfPayerMarked(const std::function<QString(const QString &)> &box);

// A state record's weeks worked: two digits, or two blanks for none.
QString WeeksWorked(const QString &stored);

}  // namespace efw2

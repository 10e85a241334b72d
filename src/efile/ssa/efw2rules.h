#pragma once
// The field rules of the SSA wage file, each a small function of text.
#include <QString>
#include <functional>

namespace efw2 {

// An amount as the W-2 stores it ("1234.5", "1,234.56", "") in whole cents,
// zeros on the left up to the field's width ("" reads as 0).
struct Cents {
  enum Issue { None, Negative, NotNumber, TooWide };
  QString digits;
  Issue issue = None;
};
Cents AmountToCents(const QString &stored, int width);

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

// A state record's weeks worked: two digits, or two blanks for none.
QString WeeksWorked(const QString &stored);

}  // namespace efw2

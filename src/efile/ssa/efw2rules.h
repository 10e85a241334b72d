#pragma once
// The field rules of the SSA wage file, each a small function of text.
#include <QString>
#include <functional>
#include <vector>

#include "efile/cents.h"

namespace efw2 {

// Amounts in whole cents, as every e-file record takes them.
using efile::AmountToCents;
using efile::Cents;

// The SSN of the RW and RS records: nine digits without dashes; "APPLIED
// FOR" is nine blanks; the placeholders 123456789, 111111111, 333333333
// and any number beginning 000 are written as nine zeros.
QString RecordSsn(const QString &stored);

// Whether a text is nine ASCII digits, as every TIN field of the wage file
// takes one.
bool NineDigits(const QString &text);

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

// What each kind-of-payer and kind-of-employer mark of the W-3 fills in
// the employer record (RE), in the order of its boxes: the field
// ("Employment_Code", "Employer_Kind", "Third_Party_Indicator") and the code
// a marked box writes there. Third-party sick pay is a kind of payer that
// fills the indicator, not the employment code. The check of a payer's kind
// and the record's fields read this one table.
struct KindField {
  QString column;  // the W-3's column
  QString field;
  QString code;      // empty for the indicator, which a mark sets to 1
  bool payerKind;    // a mark of box b, the kinds of payer
};
const std::vector<KindField> &KindFields();

// The W-3 kind of employer and employment code, from its boxes ("X" is
// checked, case sensitive; the last checked box in the W-3's order wins).
// With none of the employment kinds marked the code is a regular 941
// payer's (R), as the layout files a payer of third-party sick pay alone.
QString EmployerKind(const std::function<QString(const QString &)> &box);
QString EmploymentCode(const std::function<QString(const QString &)> &box);
// The third-party sick pay indicator: 1 where its mark is checked, else 0.
QString ThirdPartyIndicator(const std::function<QString(const QString &)> &box);
// Whether any kind of payer of box b is checked, third-party sick pay
// among them: a payer with none is not filed.
bool KindOfPayerMarked(const std::function<QString(const QString &)> &box);

// A state record's weeks worked: two digits, or two blanks for none.
QString WeeksWorked(const QString &stored);

}  // namespace efw2

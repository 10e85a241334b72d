/*
 * Derives the spellings a hyphenated TIN may be stored under, and builds the SQL condition that
 * matches a row against them.
 */
#include "payees/tinforms.h"

#include <QString>

namespace payees {

namespace {

bool Digits(QByteArrayView t, qsizetype from, qsizetype to) {
  for (qsizetype i = from; i < to; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

TinForms FormsOfTin(QByteArrayView tin) {
  TinForms f;
  f.written = tin.toByteArray();
  // The size is tested first, so the indexed positions exist.
  const bool ssn = tin.size() == 11 && tin[3] == '-' && tin[6] == '-' && Digits(tin, 0, 3) && Digits(tin, 4, 6) &&
                   Digits(tin, 7, 11);
  const bool ein = tin.size() == 10 && tin[2] == '-' && Digits(tin, 0, 2) && Digits(tin, 3, 10);
  if (!ssn && !ein) return f;
  f.blanks = f.written;
  f.blanks.replace('-', ' ');
  f.digits = f.written;
  f.digits.replace("-", "");
  // 123-45-6789 and 12-3456789 both shrink to nine digits; only this flag tells them apart.
  f.kindFlag = ssn ? -1 : 0;
  return f;
}

// The alias is written into the SQL text at all four %1 places, while the values stay
// placeholders.
QString TinInAnyForm(const QString &person) {
  return QStringLiteral("(%1.SSN = ? OR %1.SSN = ? OR (%1.SSN = ? AND %1.CHKSSN = ?))").arg(person);
}

}  // namespace payees

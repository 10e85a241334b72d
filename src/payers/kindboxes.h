#pragma once
// The W-3 and W-3c boxes that mark the kind of payer (by COMPANY.Type) and
// the kind of employer (by COMPANY.Kind): the transmittal's box rows that
// stand for a type or a kind, each under its own table's column.
#include <vector>

#include "forms/table/table.h"
#include "platform/sqldatabase.h"

namespace payers {

// The transmittal's ("W3" or "W3C") kind-of-payer marks, third-party sick
// pay among them, in the order of its boxes.
inline std::vector<const formtable::Box *> TypeMarks(const QString &code) {
  std::vector<const formtable::Box *> out;
  for (const formtable::Box &b : formtable::Find(code)->boxes)
    if (!b.payerType.isEmpty()) out.push_back(&b);
  return out;
}

// The transmittal's kind-of-employer marks, in the order of its boxes.
inline std::vector<const formtable::Box *> KindMarks(const QString &code) {
  std::vector<const formtable::Box *> out;
  for (const formtable::Box &b : formtable::Find(code)->boxes)
    if (!b.employerKind.isEmpty()) out.push_back(&b);
  return out;
}

// Third-party sick pay: a kind-of-payer mark that is no employment of the
// SSA's (the W-3 keeps it beside a kind of payer).
inline bool IsSickPay(const formtable::Box &b) { return !b.payerType.isEmpty() && b.efw2Code.isEmpty(); }

// The transmittal's third-party sick pay mark.
inline const formtable::Box &SickPayMark(const QString &code) {
  for (const formtable::Box *b : TypeMarks(code))
    if (IsSickPay(*b)) return *b;
  qFatal("%s has no third-party sick pay mark", qPrintable(code));
}

// Whether a payer's stored Type (for a kind-of-payer mark) or Kind (for a
// kind-of-employer mark) names the mark. A payer's record may hold the name
// in other letters or with blanks around it (carried from an earlier file,
// an export file or another tool), or a numbered kind by its number alone
// ("941", "944 Annual"): every road that marks a W-3 or W-3c from the
// record reads it by this one rule, so the payer's screens, papers and wage
// file agree on his kind.
inline bool Names(const formtable::Box &b, const QString &stored) {
  const QString &name = b.payerType.isEmpty() ? b.employerKind : b.payerType;
  const QString value = stored.trimmed();
  if (name.isEmpty() || value.isEmpty()) return false;
  if (!b.payerType.isEmpty() && name.at(0).isDigit()) return value.left(3) == name.left(3);
  return value.compare(name, Qt::CaseInsensitive) == 0;
}

// The same rule as statement text over `column` (the payer's Type or Kind),
// its value bound in `params`.
inline QString SqlNames(const formtable::Box &b, const QString &column, sql::Params &params) {
  const QString &name = b.payerType.isEmpty() ? b.employerKind : b.payerType;
  const QString value = QStringLiteral("TRIM(%1, ' ' || char(9, 10, 13))").arg(column);
  if (!b.payerType.isEmpty() && !name.isEmpty() && name.at(0).isDigit()) {
    params << name.left(3);
    return QStringLiteral("substr(%1, 1, 3) = ?").arg(value);
  }
  params << name;
  return QStringLiteral("%1 = ? COLLATE NOCASE").arg(value);
}

}  // namespace payers

#pragma once
// The W-3 and W-3c boxes that mark the kind of payer (by COMPANY.Type) and
// the kind of employer (by COMPANY.Kind): the transmittal's box rows that
// stand for a type or a kind, each under its own table's column.
#include <vector>

#include "forms/table/table.h"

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

}  // namespace payers

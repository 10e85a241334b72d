#pragma once
// Which returns a transmittal counts, and under which filing method: the
// one rule every view, save, print and e-file build of the W-3, W-3c and
// 1096 reads. A return is e-filed only where its EFILE is 'Y'; any other
// value ('N', and the '' or '0' an earlier version left) is not e-filed:
// it counts on the paper row and goes into the next e-file.
#include <QString>

#include "work/factguard.h"

namespace counted {

// The scope a statement that reads the rule is prepared in: the e-file mark
// is read inside it alone (work::Scope::CountingRule), whatever a statement
// elsewhere spells, as the engine names every column a statement reads.
class Reading {
 public:
  Reading() : scope_(work::Scope::CountingRule) {}

 private:
  work::FactWriter scope_;
};

enum class Method { Paper, Efile, All };

// Whether the return `row` (a table or alias) is e-filed, as statement text.
QString SqlEfiled(const QString &row);
// Whether it is not e-filed.
QString SqlNotEfiled(const QString &row);
// The return `row` is of the method, as statement text ("1" for All).
QString SqlOfMethod(const QString &row, Method m);
// The return `row` is of the method of the stored transmittal row
// `transmittal` (its FILING: 'E' e-filed, any other not).
QString SqlOfRowMethod(const QString &row, const QString &transmittal);
// A W-2 (or W-2c) the W-3 (W-3c) counts: completed (YEAR 'X') and not void.
QString SqlCountedW2(const QString &row);
// A return a 1096 counts: finished and not void.
QString SqlCounted1096(const QString &row);

}  // namespace counted

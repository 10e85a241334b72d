#pragma once
// Every print table has the column ROW_KIND, which tells the rows of the
// chosen returns from the closing rows of a payer. The closing rows carry
// the marker values the report files and the sort orders expect ("ZZZ"
// names, "QZR" TINs, return numbers "98" and "99"), but a return is never
// told from a closing row by those values: a real return may hold them.
#include <QString>

namespace formdata {

inline const QString kRowKind = QStringLiteral("ROW_KIND");
inline const QString kReturnRow = QStringLiteral("");       // a chosen return
inline const QString kVoidRow = QStringLiteral("VOID");     // a void filler
inline const QString kBlankRow = QStringLiteral("BLANK");   // a blank filler (print on the second form)
inline const QString kTotalsRow = QStringLiteral("TOTALS"); // the payer's totals

}  // namespace formdata

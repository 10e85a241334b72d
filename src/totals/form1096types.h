#pragma once
// The return types that have a Form 1096: for each, the return table its
// totals come from and the columns summed into box 4 (federal income tax
// withheld) and box 5 (total amount reported). The code names the type
// everywhere: its column in [1096] and Temp1096, its PERSON switch column,
// the selection window's type label.
#include <QString>
#include <QStringList>
#include <vector>

namespace MOD1096 {

struct Type1096 {
  QString code;        // "1099MISC"
  QString form;        // "1099-MISC"
  int box6 = 0;        // the number Form 1096 prints beside the type's box
  QString table;       // the return table, named like the code
  QStringList fedTax;  // box 4: columns summed; empty: 0
  QStringList total;   // box 5: columns summed; empty: 0
  bool ssnOnly = false;  // payee lists hold individuals (TIN of the SSN form) only
};

// The 24 types, in the order of the 1096 screen's boxes.
const std::vector<Type1096> &Types();
// The type of a code, or nullptr.
const Type1096 *FindType(const QString &code);
// Every type column of [1096] and Temp1096, in table order (the 24 types
// and [1099H], which no build marks).
const QStringList &TypeColumns();
// Every column of [1096] and Temp1096: the payer key, the 1096's boxes, the
// type columns and the filing method.
const QStringList &Columns1096();

}  // namespace MOD1096

#pragma once
// The return and transmittal tables that hold a payer's data, as the form
// table lists them. Every table listed here carries the payer key in
// COMPFEDID; the returns also carry the payee key in PERSID. Statement text
// names tables and columns only from this list and the form table.
#include <QString>
#include <QStringList>
#include <vector>

namespace returntables {

enum class Kind {
  Return,       // one row per return of a payee
  Legacy,       // [1099H]: a return table that no screen offers; rows are only deleted
  Transmittal,  // W3, W3C, [1096]: rows of the payer only
};

struct Table {
  QString code;  // the table's name and the form code: "W2", "1099MSA", "1096"
  Kind kind;
};

// Every table, in the order of the form table (the order a payer's rows are
// deleted).
const std::vector<Table> &All();
// The 26 return types that have an entry screen (no [1099H], no transmittals).
const QStringList &ReturnCodes();
bool IsReturnCode(const QString &code);
// The table name quoted for statement text.
QString Quoted(const QString &code);

}  // namespace returntables

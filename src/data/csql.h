#pragma once
// One piece of a parsed binding template: the SQL text that stands before a
// "<<FIELD>>" token and what the token names.
#include <QString>

class CSQL {
 public:
  QString SQL() const { return sql_; }
  QString SeqNum() const { return seqNum_; }
  // A value is written right after the piece's text.
  bool Insert() const { return insert_; }
  void SetInsert(bool b) { insert_ = b; }
  bool Grid() const { return grid_; }
  void SetGrid(bool b) { grid_ = b; }
  // The token's field name; empty for a tail piece without a token.
  QString FName() const { return fName_; }
  // Grid name of a qualified token ("GRID.FIELD"); empty otherwise.
  QString GridName() const { return gridName_; }

  void AddData(const QString &sql, bool insert, const QString &gridName, const QString &fName, const QString &seqNum);

 private:
  QString sql_;
  QString seqNum_;
  bool insert_ = false;
  bool grid_ = false;
  QString fName_;
  QString gridName_;
};

namespace SqlHelp {
// What is wrong with a field name found between "<<" and ">>" of a
// template, as the binding classes report it; empty when it is well formed.
// checkWhere: the template kind must not hold " WHERE " in a name.
QString NameFault(const QString &name, bool checkWhere);
// A "grid.field" name split at its first dot; no dot: no grid.
struct QualifiedName {
  QString grid;
  QString field;
  bool qualified = false;
};
QualifiedName SplitQualified(const QString &name);
}  // namespace SqlHelp

#pragma once
// A payee's returns of a type as the entry screens list and count them:
// the form selector's entries and the count beside it. Reads only.
#include <QString>
#include <QVector>
#include <optional>

#include "data/keys.h"
#include "forms/table/entry.h"

namespace formdata {

// Which of the payer's returns of the type are the payee's.
struct PayeeReturnsAsked {
  PayerId payer = 0;
  qint64 persId = 0;
  // With a TIN column, only the returns that hold this TIN there.
  QString tinColumn, tin;
  QString condition;  // a further condition the type sets on its list, or empty
  bool byNumber = false;  // ordered by the return's number read as a number
  // The words said after the number of a return that meets noteCondition.
  QString noteCondition, note;
};

// A listed return: its number and the words said after it.
struct ListedReturn {
  QString idClient;
  QString note;
};
// Empty also when they cannot be read.
QVector<ListedReturn> PayeeReturns(const formtable::Entry &form, const PayeeReturnsAsked &asked);
// All the payee's returns (of the TIN, where a column is named), whatever
// the list's further condition; 0 also when they cannot be counted.
qint64 CountPayeeReturns(const formtable::Entry &form, const PayeeReturnsAsked &asked);

}  // namespace formdata

#pragma once
// Next keys and counters: the highest stored value plus one. The lookups
// only read; the caller writes the value.
//
// A lookup whose statement fails tells the user and hands out no number
// (an empty optional): the caller stops what it was doing without a further
// message. Only a table with no matching row gives the starting value.
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace richconst {

// One step of a counter character: digits, lower-case and upper-case
// letters each run through their own cycle; carry is set when the step
// wrapped. Any other character gives an empty text and no carry.
QString IncrementAlphaChar(QChar c, bool &carry);
// Adds one to a counter held as text, keeping its width ("0009" -> "0010",
// "zz" -> "1aa", "" -> "1").
QString IncrementAlphaNum(const QString &counter);

// The next ID_CLIENT of a payee (PERSID) of a payer (COMPFEDID) for a form
// whose returns are numbered per payee: "1" when the payee has no numbered
// return of it yet. numberedForms are those forms' codes, as the form table
// gives them (formtable::NumberedForms()); a form not among them is refused.
std::optional<QString> NextClientID(const QString &formCode, const QString &persId, const QString &companyId,
                                   const QStringList &numberedForms);

// The next payer number: "1" when no table holds one. returnTables are the
// tables that hold returns, as the form table names them
// (formtable::ReturnTables()).
std::optional<QString> NextCompanyID(const QStringList &returnTables);

// The statement that reads the highest payer number any table of the open
// file holds (COMPANY's own, and every number a recipient, a return, a
// transmittal or a payer's other rows refer to), and the one that reads the
// highest payee number of one payer (its one parameter, ?1) any table holds.
// A number a row still refers to is never handed out again, though the row
// it once named is gone (deleted beside the program, lost to damage).
QString HighestPayerNumberSql(const QStringList &returnTables);
QString HighestPayeeNumberSql(const QStringList &returnTables);

}  // namespace richconst

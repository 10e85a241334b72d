#pragma once
// The staged payees of a roll-over numbered, appended to this year's
// payees and followed by their account numbers, each in one pass over the
// rows in staged order: a row is read, its values handed to one prepared
// insert as the engine holds them (same type, same bytes), and nothing is
// staged again in between.
#include <QString>
#include <QStringList>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/keys.h"

namespace rollover {

// The new payer and payee numbers of each staged payee, in staged order,
// and of each pair of last year's payer and payee numbers those of its
// first staged payee (the account numbers follow that payee).
struct PayeeNumbers {
  struct Numbered {
    qint64 row = 0;  // the staged row
    PayerId payer = 0;
    qint64 payee = 0;
  };
  std::vector<Numbered> rows;
  // Index into rows by the old pair: whole numbers (nearly every file) apart
  // from any other values, keyed by their type and bytes.
  struct PairHash {
    size_t operator()(const std::pair<qint64, qint64> &p) const {
      return std::hash<qint64>()(p.first) * 1000003u ^ std::hash<qint64>()(p.second);
    }
  };
  std::unordered_map<std::pair<qint64, qint64>, size_t, PairHash> firstOfNumberPair;
  std::unordered_map<std::string, size_t> firstOfOtherPair;
};

// Numbers the staged payees of `staged` (Row, CompNum, OldPersID) within
// their new payer, which `payers` (Comp_Num, CompanyID) gives for last
// year's payer number (its first row of that number): 1, 2, 3 ... in
// staged order, or on from this year's highest payee number of the payer
// when `countOnFromThisYear`. A payee whose payer is not there is left out.
PayeeNumbers NumberStagedPayees(const QString &step, const QString &staged, const QString &payers,
                                bool countOnFromThisYear);

// Appends to ControlID each account number of last year's return tables
// (W2013<form>, in the order of the forms, each in its rows' order) that is
// not empty and whose payer and payee numbers are those of a staged payee,
// under that payee's new numbers.
void AppendAccountNumbers(const QString &step, const PayeeNumbers &numbers, const QStringList &forms);

// Appends the staged payees to PERSON under their new numbers. `stagedRows`
// is a query of the staged texts in staged order (Row, then the columns of
// kStagedPayeeColumns, as the checks read them); a person (an SSN with a
// first and a last name) whose second name line is a suffix has it as the
// suffix instead, and a payee without a list line gets the one the payee
// screen composes. Returns the payees appended.
int AppendPayees(const QString &step, const QString &stagedRows, const PayeeNumbers &numbers);

}  // namespace rollover

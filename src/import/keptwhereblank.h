#pragma once

#include <QString>
#include <QStringList>
#include <span>

#include "payees/payeerecord.h"

namespace imports {

// A held recipient's fact that a row leaving its cell blank does not
// empty: a blank cell is no change, on every road that writes a held
// recipient from a book's row.
struct KeptWhereBlank {
  const char *column;                       // its PERSON column
  QString payees::PayeeRecord::*member;      // its member of his record
  const char *what;                          // its words in the listing
};
std::span<const KeptWhereBlank> FactsKeptWhereBlank();
// What of the fact a held recipient holds to keep: his street lines as
// every road places them, so that a street standing alone on his second
// line is his street, which a row giving a street replaces, and never a
// second line a blank cell leaves him (it would print his street twice).
QString HeldToKeep(const KeptWhereBlank &fact, const payees::PayeeRecord &held);
// The same over the columns of his record in the table of `alias`.
QString HeldToKeepIn(const KeptWhereBlank &fact, const QString &alias);

// What the listing says of a held recipient who kept `facts` (their
// words, in the order of FactsKeptWhereBlank).
QString KeptWhereBlankNote(const QStringList &facts);

// The parts of a held recipient's address that a row giving them in other
// capitals alone leaves as he spells them (letter case aside in every
// alphabet, as NAMEFOLD compares): such a row changes nothing of them, on
// every road that writes a held recipient from a book's row. His names
// follow the names' own rule.
std::span<const KeptWhereBlank> FactsKeptInOtherCapitals();
// The row's record given his spelling of each of them it holds in other
// capitals alone.
void KeepOwnSpelling(payees::PayeeRecord &row, const payees::PayeeRecord &held);

}  // namespace imports

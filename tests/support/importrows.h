#pragma once
// Import rows of any type written as a user's sheet would hold them, read
// from the type's import module: who the row is for, what its screen asks
// besides an amount, the marks, and an amount that counts.
#include <QString>
#include <QStringList>
#include <vector>

#include "import/importmodule.h"

// What a type's screen asks of a return that is not void beyond its
// recipient and an amount, set in the row's empty cells: the 1099-A's
// property and fair market value, the 1099-LTC's insured, the 1099-R's
// boxes 1, 2a (unless 2b marks it not determined) and 7, the stock-option
// forms' dates, prices and shares. A row that has them passes the type's
// own save rules.
void ScreenAsks(const imports::ModuleDef &m, QStringList &row);

// The return columns the sheet fills that keep a mark, found from the box
// kinds (not from the list the import's checks work from).
std::vector<const imports::ReturnColumn *> SheetMarks(const imports::ModuleDef &m);

// The sheet's cell of a staged column (nullptr: the sheet has none).
QString *CellOf(const imports::ModuleDef &m, QStringList &row, const QString &column);

// A row every check passes, for Ann Doe of Austin under `tin`, with `mark`
// in each of the sheet's mark columns (of the marks that exclude each other
// only the first), what its screen asks, and 7 in the type's last amount
// box that makes a return complete.
QStringList RowWithMarks(const imports::ModuleDef &m, const QString &tin, const QString &mark);

// Every column of the rows a statement selects, by name, one line a row.
QStringList StoredRows(const QString &select);

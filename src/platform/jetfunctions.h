#pragma once
// Functions of the old engine's SQL that the program's statements use,
// registered on each connection: Val, IIf and Nz; and ValSum, the sums of
// Val in one step.
#include <QString>

struct sqlite3;

namespace sql {

void registerJetFunctions(sqlite3 *db);

// The old engine's numeric reading of a text: blanks, tabs and line feeds
// are ignored; reading stops at the first character that cannot continue a
// number (so "1,234" is 1 and "$5" is 0); "&H" and "&O" prefixes are read
// as hexadecimal and octal.
double jetVal(const QString &text);

// The aggregate ValSum(x1, ..., xn) is COALESCE(SUM(Val(x1)), 0) + ... +
// COALESCE(SUM(Val(xn)), 0) in one step a row, and the same double: each
// argument's values are added as SUM adds them, in the rows' order from a
// sum of 0, and those sums left to right. NULL where no value of any
// argument was other than NULL (for one argument: SUM(Val(x))). A total
// summed so skips a scalar call and an aggregate step for every value.

}  // namespace sql

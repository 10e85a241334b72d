#pragma once
// Functions of the old engine's SQL that the program's statements use,
// registered on each connection: Val, IIf and Nz.
#include <QString>

struct sqlite3;

namespace sql {

void registerJetFunctions(sqlite3 *db);

// The old engine's numeric reading of a text: blanks, tabs and line feeds
// are ignored; reading stops at the first character that cannot continue a
// number (so "1,234" is 1 and "$5" is 0); "&H" and "&O" prefixes are read
// as hexadecimal and octal.
double jetVal(const QString &text);

}  // namespace sql

#pragma once
// The collation NAMEFOLD, registered on each connection: two texts compare
// as their characters composed (NFC) and folded by Unicode's case folding,
// the blanks at their ends (a no-break space among them) dropped, so "ZOË"
// and "Zoë" are equal where "ZOE" and "Zoë" are not, as richconst::NameKey
// finds two names one in code. Texts of ASCII alone compare as NOCASE
// compares them once trimmed, byte by byte; its order is a total order, so
// rows sorted by it put the texts it holds equal side by side.
#include <QString>

struct sqlite3;

namespace sql {

inline constexpr const char *kNameFold = "NAMEFOLD";

void registerNameFold(sqlite3 *db);

// The text NAMEFOLD compares in place of a text.
QString NameFolded(QStringView text);

}  // namespace sql

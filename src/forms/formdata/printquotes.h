#pragma once
// RestoreQuotes<F> and EscapeQuotes<F>: stored text holds a double quote
// where the user typed an apostrophe. For printing, the name and address
// columns of the print copy (the member's print table, after it has been
// filled) are turned back into apostrophes; EscapeQuotes turns the copy back
// into the stored form. The stored returns are never rewritten, so a print
// run that stops half-way changes nothing stored.
#include "forms/table/table.h"

namespace formdata {

// Both walk the member's columns that its print table has, over every row
// of it; a null becomes the empty text. True when the statement ran (also
// with no rows); false when the print table is missing or the statement
// failed (logged).
[[nodiscard]] bool RestoreQuotes(const formtable::Entry &form);
[[nodiscard]] bool EscapeQuotes(const formtable::Entry &form);

}  // namespace formdata

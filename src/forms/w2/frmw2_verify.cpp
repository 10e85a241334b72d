// The W-2 screen's checks before a save: the W-2's (w2checks.h) on the
// return document, shown with the W-2's title, the box at fault focused;
// its own save rules are its type's (rules.cpp).

#include "forms/w2/frmw2.h"
#include "forms/w2/w2checks.h"

// The boxes that make a W-2 count on the W-3 are the ones that let it be saved.

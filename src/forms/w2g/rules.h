#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include "forms/formdata/documentcheck.h"

namespace rulesw2g {

// The date won: a year after the tax year, or more than a hundred years
// before it, is refused; a text that is no date too once there are
// winnings (or a point was pasted into it). Told as its box is left and
// applied again at Save.
formdata::Refused DateRefused(const formdata::CheckedDocument &d);

}  // namespace rulesw2g

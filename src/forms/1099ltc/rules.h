#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include "forms/formdata/documentcheck.h"

namespace rules1099ltc {

// The date certified: a date of the last hundred years, refused as its box
// is left and again at Save (a text that is no date is left to the save's
// own check of the date).
formdata::Refused DateRefused(const formdata::CheckedDocument &d);

}  // namespace rules1099ltc

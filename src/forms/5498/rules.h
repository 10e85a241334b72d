#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules5498 {

// The rules of boxes 13b, 14b and 15b, told as each is left and applied
// again at Save and at import: box 13b the year of a postponed
// contribution, four digits, not after the tax year; box 14b the code QR
// or DD; box 15b code H alone, any other one or two codes taken.
formdata::Refused YearRefused(const QString &text);
formdata::Refused Code14bRefused(const QString &text);
formdata::Refused Code15bRefused(const QString &text);

}  // namespace rules5498

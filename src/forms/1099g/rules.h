#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1099g {

inline const QString kYearBox = QStringLiteral("txtBox2");

// Box 3's year within the last hundred years, refused as the box is left
// and again at Save; checked once the payer's and the recipient's numbers
// are shown.
formdata::Refused YearRefused(const formdata::CheckedDocument &d);

}  // namespace rules1099g

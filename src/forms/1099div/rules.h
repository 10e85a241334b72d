#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1099div {

inline const QString kOrdinary = QStringLiteral("txtDividends");
inline const QString kQualifiedMessage = QStringLiteral("Enter an amount in box 1a; Total Ordinary Dividends.\r\n"
                                                 "When entering an amount in box 1b, box 1a cannot be zero.");

// Qualified dividends (box 1b) are part of the ordinary dividends of box 1a.
bool QualifiedWithoutOrdinary(const formdata::CheckedDocument &d);

}  // namespace rules1099div

#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

namespace rules1099a {

inline const QString kAmountMessage = QStringLiteral("Please enter an amount in Box 2 and/or 4.");

}  // namespace rules1099a

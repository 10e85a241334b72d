#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1099cap {

inline const QString kAmount = QStringLiteral("Please enter an amount in Box 2.");

}  // namespace rules1099cap

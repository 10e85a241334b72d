#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1099c {

inline const QString kDateMessage = QStringLiteral("Please enter a valid date in Box 1.");
inline const QString kBox3Message = QStringLiteral("Amount in Box 3 should be less than Box 2.");

}  // namespace rules1099c

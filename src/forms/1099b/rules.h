#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1099b {

inline const QString kAmountMessage = QStringLiteral("Please enter at least one amount.");
inline const QString kUnknownStateMessage = QStringLiteral("Please enter a proper state.");
inline const QString kBox11Message = QStringLiteral("Box 11 must equal the total of boxes 8, 9 and 10.");

// Boxes 8, 9 and 10 add up to box 11 (to the cent); true when none holds text.
bool ContractsAddUp(const formdata::CheckedDocument &d);

}  // namespace rules1099b

#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"
#include "forms/formdata/returnsave.h"

namespace rules1099r {

inline const QString kYearMessage = QStringLiteral("Please enter a correct year.");
inline const QString kTwoA = QStringLiteral("- You did not enter a Taxable Amount box 2a.");
inline const QString kTwoB = QStringLiteral("  Please check the Taxable amount not determined box 2b.");
inline const QString kSeven = QStringLiteral("- Distribution code box 7 is required.");

// Boxes 1, 2a and 7 or the CORRECTED mark make a return that holds data,
// unless it is void.
bool HoldsData(const formtable::Entry &form, const formdata::ReturnValues &v);
// The same of a document.
bool DocumentHoldsData(const formdata::CheckedDocument &d);

// Box 9a: a percentage as typed (a fraction kept), at most 100 while the
// return has a gross or taxable amount (a share of the total distribution
// cannot exceed it); a lone point is no percentage. Refused as the box is
// left, at Save and at import.
formdata::Refused PercentRefused(const formdata::CheckedDocument &d);

// Box 11 holds no year of four digits up to the tax year (an empty box
// passes).
bool YearRefused(const QString &year);

}  // namespace rules1099r

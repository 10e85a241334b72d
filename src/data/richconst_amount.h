#pragma once
// Amounts as the entry screens read them: text with or without thousands
// separators.
#include <QString>

namespace richconst {

// The number at the start of the text once its commas are removed (a sign
// and one point allowed); 0 when the text does not start with one.
double LeadingAmount(const QString &text);

}  // namespace richconst

#pragma once
// What the e-file layouts require of a payer's and a recipient's own data
// beyond its width: a name, a street, a city, and for an address in the
// states a state's code and a ZIP code of five or nine digits. Each rule
// answers what is wrong, as a problem's sentence goes on after its box
// ("is empty, and the e-file record requires it"), or nothing when the value
// holds. Both builds note these as problems of the run.
#include <QString>

namespace efile {

// How a problem names a recipient who has no name.
inline const QString kNoName = QStringLiteral("(no name)");

// A text the record requires (trimmed): empty is a fault.
QString MissingFault(const QString &text);
// A US address's state: the code of a state, territory or military post.
QString StateFault(const QString &state);
// A US address's ZIP code as stored: five digits, or nine with or without
// their dash.
QString ZipFault(const QString &zip);

}  // namespace efile

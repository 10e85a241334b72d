#pragma once
// What the screen and the tests share with the type's own save rule.
#include <QString>

namespace rules1099xs {

inline const QString kDescription = QStringLiteral("txtXsDesc");
inline const QString kDescriptionMessage = QStringLiteral("Please enter an amount in Box 2 for its description.");

}  // namespace rules1099xs

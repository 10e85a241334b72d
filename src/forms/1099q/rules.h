#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1099q {

inline const QString kFmv = QStringLiteral("txtFMV");
inline const QString kFmvMessage = QStringLiteral("Please enter an amount in Fair Market Value Amount.");

}  // namespace rules1099q

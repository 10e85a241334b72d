#pragma once
// What the screen shares with its own save rules (rules.cpp).
#include <QString>

#include "forms/formdata/documentcheck.h"

namespace rules1098t {

inline const QString kCheckSsn = QStringLiteral("Please check student's SSN.");

}  // namespace rules1098t

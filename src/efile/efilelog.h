#pragma once
// The start-up fill of the e-file log: an empty EfileLog gets one row per
// payer and e-filed return type, from the W-3 and 1096 rows.
#include <QStringList>

namespace efile {

// The return types that can be e-filed, by form code, W-2 first.
const QStringList &EfiledFormCodes();
// "SSA" for "W2", "IRS" for the others.
QString AgencyOf(const QString &formCode);

// Fills an empty log; a log that holds rows is left as it is, its filed
// marks included. A payer with two transmittal rows of one type (paper and
// e-file) still gets one row. One transaction: a failure is logged and
// nothing is kept. False when it failed.
bool RefreshEfileLog();

}  // namespace efile

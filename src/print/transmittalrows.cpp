/*
 * Formats amounts and builds SQL pieces for the transmittal builders.
 */
#include "print/transmittalrows.h"

namespace print {

QString PrintAmount(double value) { return QString::number(value, 'f', 2); }

QString SqlValue(const QString &column) { return QStringLiteral("COALESCE(Val(%1), 0)").arg(column); }

// Splits by position alone, so the brackets must be stored: "5551234567" would give "551" and
// "51234567".
QString PhoneSplit(const QString &phone, const QString &area, const QString &number) {
  return QStringLiteral("%2 = substr(%1, 2, 3), %3 = substr(%1, -8)").arg(phone, area, number);
}

}  // namespace print

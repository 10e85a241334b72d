#pragma once
// What the transmittals' print builders share: amounts written for the
// report files and the phone and fax split.
#include <QString>

namespace print {

// An amount as the transmittals print it: two decimals, no separators.
QString PrintAmount(double value);
// The number an amount text stands for in a sum: Val, with 0 for a null.
QString SqlValue(const QString &column);
// The SET parts that split a phone column into its area code (characters
// 2 to 4 of "(555) 123-4567") and number (the last 8 characters).
QString PhoneSplit(const QString &phone, const QString &area, const QString &number);

}  // namespace print

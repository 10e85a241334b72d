#pragma once
// How a column value becomes the text of a bound control.
#include <QString>
#include <QVariant>

namespace binding {

// Type codes of bound fields.
enum TypeCode : int { Text = 2, Number = 4, Date = 5, YesNo = 6, Amount = 7, AmountOrZero = 8 };

// The text a column value shows in a bound control, by the column's
// declared type (empty: an expression, whose value decides): yes/no as
// "True"/"False", currency as "$1,234.50", dates as mm/dd/yyyy.
QString ColumnText(const QVariant &value, const QString &declared);

}  // namespace binding

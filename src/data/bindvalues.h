#pragma once
// How a bound control's or grid cell's text becomes a value of a statement.
// Each field gives two forms of one value: the SQL literal text the
// program's callers read (GetDataSql) and the same value as a bound
// parameter, which is what reaches the database.
#include <QDate>
#include <QString>
#include <QVariant>

namespace binding {

// Type codes of bound fields.
enum TypeCode : int { Text = 2, Number = 4, Date = 5, YesNo = 6, Amount = 7, AmountOrZero = 8 };

struct Value {
  QString sql;   // the literal: 'O''Brien', 12, #01/15/2014#, NULL
  QVariant bound;
};

// Digits with an optional sign and decimal point.
bool IsNumberText(const QString &text);
// A date as the date reader reads it (dates::Read); invalid when the text is none.
QDate ParseDate(const QString &text);
// "########0.00"; a text that is no number comes back unchanged.
QString FormatAmount(const QString &text);
// The literal of a text between apostrophes, each apostrophe doubled.
QString Quoted(const QString &text);

// The value of a text by type code, after any display rule has been applied.
// validated: a text that is no valid literal of its type counts as empty
// (text typed into boxes).
Value ForType(const QString &raw, int typeCode, bool validated);

// The text a column value shows in a bound control, by the column's
// declared type (empty: an expression, whose value decides): yes/no as
// "True"/"False", currency as "$1,234.50", dates as mm/dd/yyyy.
QString ColumnText(const QVariant &value, const QString &declared);

}  // namespace binding

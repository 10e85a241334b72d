#pragma once
// A date box of a return (the W-2G's date won, the 1099-A's date of
// acquisition): typed as digits that take their slashes as they come
// (12/25/2014), checked when it is left against the tax year.
#include <QDate>

#include "forms/entryscreen/amountbox.h"
#include "forms/formdata/documentcheck.h"

namespace entryscreen {

constexpr int kTaxYear = 2014;

// The box takes digits and slashes only and re-forms its text as typed or
// pasted.
void MakeDateBox(TextBox *box);
// A date as typed so far laid out mm/dd/yyyy: a slash typed after a single
// digit of the month or the day ends it (9/5/14 gives 09/05/14), two digits
// take their slash themselves, the year keeps at most four digits; a whole
// date is written as the date reader reads it.
QString LayDate(const QString &text);
// The date a box holds, as the date reader reads it (12/25/2014, 12/25/14,
// ...); invalid when it holds none.
QDate DateOf(const QString &text);

// What a box's text is as a date (a text that is no date is left as typed).
using DateLeft = formdata::DateJudged;
using formdata::JudgeDate;
// On leaving: a date is rewritten as mm/dd/yyyy (a two-digit year gains its
// century), and what it is told (JudgeDate).
DateLeft LeaveDate(QLineEdit *box, int lastYear = kTaxYear);

}  // namespace entryscreen

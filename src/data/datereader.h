#pragma once
// The one reading of a text into a date, shared by the date boxes of the
// returns, the imports and the e-file records. Each of them keeps its own
// rule of which years it takes and its own message; only the reading is
// here.
#include <QDate>
#include <QString>

namespace dates {

// The date a text spells, the month before the day, or an invalid date
// when it spells none. Blanks around the text are ignored. The spellings:
//   01/15/2014  1/15/2014  1-15-2014   month, day, year
//   2014-01-15                         year, month, day
//   15-Jan-2014                        day, month name, year
//   Jan 15, 2014  January 15, 2014     month name, day, year
// A year has four digits or two; two digits are a year of this century
// (1/15/15 is January 15, 2015). A month name is written in full or in its
// first three letters, in any case. A day its month does not have
// (02/30/2014) makes no date.
QDate Read(const QString &text);

// The years a date on a return of 2014 may have, as every date box takes
// them: the hundred years up to the tax year.
constexpr int kFirstYear = 1914;
constexpr int kLastYear = 2014;

}  // namespace dates

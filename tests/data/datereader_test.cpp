// The one reading of a text into a date, month before day, as a table of
// spellings.
#include <gtest/gtest.h>

#include "data/datereader.h"

namespace {

TEST(DateReader, ReadsEachSpellingMonthFirstAndTwoDigitYearsAsThisCentury) {
  const struct {
    const char *text, *date;  // "" for no date
  } cases[] = {
      {"01/15/2014", "2014-01-15"},
      {" 1/5/2014 ", "2014-01-05"},
      {"1-15-2014", "2014-01-15"},
      {"1/15/15", "2015-01-15"},     // 20yy, not 19yy
      {"12/31/99", "2099-12-31"},
      {"2/29/00", "2000-02-29"},     // the leap day of 2000, which 1900 lacks
      {"2014-01-15", "2014-01-15"},
      {"2014-1-5", "2014-01-05"},
      {"15-Jan-14", "2014-01-15"},
      {"15-JAN-2014", "2014-01-15"},
      {"5-september-14", "2014-09-05"},
      {"Jan 15, 2014", "2014-01-15"},
      {"January 15, 2014", "2014-01-15"},
      {"02/30/2014", ""},            // a day February lacks
      {"2/29/15", ""},
      {"13/45/2014", ""},
      {"15/01/2014", ""},            // day first is not read
      {"1/15-2014", ""},             // two separators
      {"1.15.2014", ""},
      {"1/15/201", ""},
      {"1/15", ""},
      {"xx2015", ""},
      {"2015", ""},
      {"15-Jun-", ""},
      {"15-Jux-14", ""},
      {"0/15/2014", ""},
      {"", ""},
  };
  for (const auto &c : cases) {
    const QDate d = dates::Read(QString::fromLatin1(c.text));
    EXPECT_EQ(d.isValid() ? d.toString(Qt::ISODate) : QString(), QString::fromLatin1(c.date)) << c.text;
  }
}

}  // namespace

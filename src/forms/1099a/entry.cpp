#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-A, Acquisition or Abandonment of Secured Property.
Entry F1099A() {
  Entry f = PrReturn("1099A", "1099-A", "1099A form for the same borrower?", EFile::None, "99A", "Print99A",
                     "BALANCE MARKET");
  f.displayDate = true;
  f.restoreColumns << Split("DESC1 DESC2 DESC3");
  f.escapeColumns = f.restoreColumns;
  return f;
}

}  // namespace formtable::entries

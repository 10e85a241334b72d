#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098-E, Student Loan Interest Statement.
Entry F1098E() {
  Entry f = PrReturn("1098E", "1098-E", "1098E form for the same borrower?", EFile::None, "98E", "Print98E",
                     "INTEREST");
  NoSecondName(f);
  return f;
}

}  // namespace formtable::entries

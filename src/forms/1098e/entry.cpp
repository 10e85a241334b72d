#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098-E, Student Loan Interest Statement.
Entry F1098E() {
  Entry f = PrReturn("1098E", "1098-E", "1098E form for the same borrower?", EFile::None, "98E", "Print98E",
                     "INTEREST");
  f.shape.payeeName2 = false;
  f.person = StandardPerson(false);
  f.listLine = ListLine::Fixed;
  Remove(f.create, L("R_Name2"));
  return f;
}

}  // namespace formtable::entries

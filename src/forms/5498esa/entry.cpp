#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-ESA, Coverdell ESA Contribution Information: one return per beneficiary.
Entry F5498ESA() {
  Entry f = PrReturn("5498ESA", "5498-ESA", "", EFile::None, "54ESA", "Print5498ESA", "ESA_CONTRI ROLLOVER");
  f.printedReset = PrintedReset::AllOfPayee;
  f.switchResetOnDelete = true;
  f.shape.payeeName2 = false;
  f.person = StandardPerson(false);
  f.listLine = ListLine::Fixed;
  Remove(f.create, L("R_Name2"));
  Remove(f.create, L("ID_CLIENT"));
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information:
// one return per participant.
Entry F5498MSA() {
  Entry f = PrReturn("5498MSA", "5498-SA", "", EFile::None, "54MSA", "Print5498MSA",
                     "MSA_CONTRI TOTAL_2000 TOTAL_2001 ROLLOVER MARKET");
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

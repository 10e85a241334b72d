#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information:
// one return per participant.
Entry F5498MSA() {
  Entry f = PrReturn("5498MSA", "5498-SA", "", EFile::None, "54MSA", "Print5498MSA",
                     "MSA_CONTRI TOTAL_2000 TOTAL_2001 ROLLOVER MARKET");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.switchResetOnDelete = true;
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-ESA, Coverdell ESA Contribution Information: one return per beneficiary.
Entry F5498ESA() {
  Entry f = PrReturn("5498ESA", "5498-ESA", "", EFile::None, "54ESA", "Print5498ESA", "ESA_CONTRI ROLLOVER");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.switchResetOnDelete = true;
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-SA, Distributions From an HSA, Archer MSA, or Medicare Advantage MSA.
Entry F1099MSA() {
  Entry f = PrReturn("1099MSA", "1099-SA", "1099MSA form for the same recipient?", EFile::None, "99MSA",
                     "Print99MSA", "DISTRIBUTION EXCESS_EARN FMV");
  f.shape.payerName2 = false;
  Reshape(f, f.shape);
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-PATR, Taxable Distributions Received From Cooperatives.
Entry F1099PATR() {
  return PrReturn("1099PATR", "1099-PATR", "1099PATR form for the same recipient?", EFile::None, "99PATR",
                  "Print99PATR",
                  "DIVIDENDS DISTRIBUTIONS ALLOC FEDTAX REDEMPTION BLANKBOX INVESTMENT WORKCRED AMTADJUST BLANKLINE");
}

}  // namespace formtable::entries

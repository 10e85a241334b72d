#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-C, Cancellation of Debt: the creditor (C_) and the debtor (D_).
Entry F1099C() {
  Entry f = PrReturn("1099C", "1099-C", "1099C form for the same debtor?", EFile::IRS, "99C", "Print99C",
                     "DEBTAMT INTEREST FAIRMARKET");
  f.displayDate = true;
  Reshape(f, PrefixShape("C_", "D_"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  return f;
}

}  // namespace formtable::entries

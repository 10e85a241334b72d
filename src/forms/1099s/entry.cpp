#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-S, Proceeds From Real Estate Transactions.
Entry F1099S() {
  Entry f = PrReturn("1099S", "1099-S", "1099S form for the same recipient?", EFile::IRS, "99S", "Print99S",
                     "GROSS_PROC REAL_TAX");
  f.displayDate = f.clearTax = true;
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.restoreColumns << Split("TXT_NOTE1 TXT_NOTE2 TXT_NOTE3 TXT_NOTE4");
  f.escapeColumns = f.restoreColumns;
  f.propagation.w2Street = true;
  return f;
}

}  // namespace formtable::entries

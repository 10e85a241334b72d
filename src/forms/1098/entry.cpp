#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098, Mortgage Interest Statement.
Entry F1098() {
  Entry f = PrReturn("1098", "1098", "1098 form for the same payer?", EFile::IRS, "98", "Print98",
                     "INTEREST POINTPAID OVERPAID");
  MoveBefore(f.create, L("R_Name2"), L("R_FNAME"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  return f;
}

}  // namespace formtable::entries

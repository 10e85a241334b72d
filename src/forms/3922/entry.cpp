#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3922, Transfer of Stock Acquired Through an Employee Stock Purchase Plan Under Section 423(c): employees; the street is R_ADDR1; each
// keeps the other table of the pair (3921) in step.
Entry F3922() {
  Entry f = PrReturn("3922", "3922", "3922 form for the same employee?", EFile::None, "22",
                     "Print3922", "BOX6");
  f.displayDate = f.clearTax = true;
  f.shape.streets = {L("R_ADDR1")};
  Reshape(f, f.shape);
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.escapeColumns = f.restoreColumns;
  f.totals.label = kEmployees;
  f.totals.tinColumn = L("R_SSN");
  f.totals.amounts[0].format = AmountFormat::ZeroOnly;
  f.totals.closing.clear();
  f.propagation.w2Street = true;
  f.propagation.pairOnly = true;
  f.propagation.pairTable = L("3921");
  return f;
}

}  // namespace formtable::entries

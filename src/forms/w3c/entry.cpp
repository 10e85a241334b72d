#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-3c, Transmittal of Corrected Wage and Tax Statements.
Entry W3C() {
  Entry f = Transmittal("W3C", "W-3C", true);
  f.shape.payer = L("E_");
  f.shape.phone = false;
  f.payerColumns = {L("E_FEDIDNO"), L("Phone"), L("CONTACT"), L("EMAIL"), {}, {}};
  return f;
}

}  // namespace formtable::entries

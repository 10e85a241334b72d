#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-3, Transmittal of Wage and Tax Statements.
Entry W3() {
  Entry f = Transmittal("W3", "W-3", true);
  f.shape.payer = L("E_");
  f.shape.phone = false;
  f.payerColumns = {L("E_FEDID"), L("Phone"), L("CONTACT_NAME"), L("EMAIL"), {}, {}};
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1096, Annual Summary and Transmittal of U.S. Information Returns.
Entry F1096() {
  Entry f = Transmittal("1096", "1096", false);
  f.summarisedOn1096 = true;
  f.linkOnUnload = false;
  f.shape.payer = L("P_");  // and P_PHONE
  f.payerColumns = {L("FEDERALID"), {}, L("P_Contact"), L("P_EMAIL"), L("P_SSN"), L("P_FAX")};
  return f;
}

}  // namespace formtable::entries

// The import row of the 1099-R: what its import does its own way. Its
// sheet columns come from the form's box rows, whose return columns keep
// an older numbering than the boxes' titles.
#include "import/retirementmodule.h"

#include "import/modulemakers.h"

namespace imports::retirement {

ModuleDef F1099R() {
  using namespace make;
  ModuleDef m = Start("1099R");
  NameAware(m);
  m.ssnForm = SsnForm::OnAllSsn;
  // Box 2b: a taxable amount not determined excludes a total
  // distribution; "not determined" wins.
  m.exclusivePairs = {{L("BOX2B_NOT_DETERMINED"), L("BOX2B_TOTAL_DISTRIBUTION")}};
  // The hidden blank column every return of the form keeps.
  m.fixed.push_back({L("BLANK1"), L("' '")});
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  // The payer's state numbers are kept as typed, trimmed.
  Take(m, ReturnColumn::Take::Trim, {"TXTSTATELN_1", "TXTSTATELN_2"});
  m.efileAgency = L("IRS");
  return m;
}

}  // namespace imports::retirement

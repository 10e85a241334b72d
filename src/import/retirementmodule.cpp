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
  // Box 2b's two marks may both apply (a total distribution whose taxable
  // amount is not determined): each is kept as read.
  // The hidden blank column every return of the form keeps.
  m.fixed.push_back({L("BLANK1"), L("' '")});
  // A recipient's first return entered by hand, still numbered '0', is
  // numbered with the returns added and loses its void, corrected and year
  // marks.
  m.renumberedClears = {L("VOID"), L("CORRECTED"), L("YEAR")};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  // The payer's state numbers are kept as typed, trimmed.
  Take(m, ReturnColumn::Take::Trim, {"TXTSTATELN_1", "TXTSTATELN_2"});
  return m;
}

}  // namespace imports::retirement

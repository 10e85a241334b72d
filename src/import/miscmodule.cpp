// The import row of the 1099-MISC: its columns come from the form's box
// rows; it holds only what its import does its own way.
#include "import/miscmodule.h"

#include "import/modulemakers.h"

namespace imports::misc {

using namespace make;

// Recipients are told apart by name. Street lines and the EIN form's CHKSSN
// reach only payees whose 1099-MISC switch is off; the city line takes all
// three forms (domestic, foreign with and without a province). The payer's
// e-file log row is written anew.
ModuleDef Module() {
  ModuleDef m = Start("1099MISC");
  NameAware(m);
  m.switchedOffOnly = true;
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  // The payer's state numbers are kept as typed, trimmed, though the screen
  // types them in capitals.
  Take(m, ReturnColumn::Take::Trim, {"P_STATEID1", "P_STATEID2"});
  return m;
}

}  // namespace imports::misc

// The import row of the 5498: a participant is a TIN with its names, the
// returns numbered by participant. Box 12a, the RMD date, is a date box's
// column, judged by the save's judgement and kept as its box keeps it; its
// columns come from the form's box rows.
#include "import/iramodule.h"

#include "import/modulemakers.h"

namespace imports::ira {

namespace {

using namespace make;

ModuleDef F5498() {
  ModuleDef m = Start("5498");
  NameAware(m);
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

}  // namespace

std::vector<ModuleDef> Modules() { return {F5498()}; }

}  // namespace imports::ira

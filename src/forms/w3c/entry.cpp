#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-3c, Transmittal of Corrected Wage and Tax Statements.
Entry W3C() {
  Entry f = Transmittal("W3C", "W-3C", true);
  return f;
}

}  // namespace formtable::entries

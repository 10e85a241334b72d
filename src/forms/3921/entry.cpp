#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3921, Exercise of an Incentive Stock Option Under Section 422(b).
Entry F3921() {
  Entry f = StockTransfer("3921", "BOX5", "3922");
  f.restoreColumns << Split("BOX6_1 BOX6_2 BOX6_3 BOX6_4");
  f.escapeColumns = f.restoreColumns;
  return f;
}

}  // namespace formtable::entries

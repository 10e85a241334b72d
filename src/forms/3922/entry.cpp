#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3922, Transfer of Stock Acquired Through an Employee Stock Purchase
// Plan Under Section 423(c).
Entry F3922() { return StockTransfer("3922", "BOX6", "3921"); }

}  // namespace formtable::entries

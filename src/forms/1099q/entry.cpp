#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-Q, Payments From Qualified Education Programs: one return per recipient.
Entry F1099Q() {
  Entry f = PrReturn("1099Q", "1099-Q", "", EFile::None, "99Q", "Print99Q", "DISTRIBUTION EARNINGS BASIS FMV");
  OneReturnPerRecipient(f);
  return f;
}

}  // namespace formtable::entries

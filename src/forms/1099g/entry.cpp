#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-G, Certain Government Payments: one return per recipient.
Entry F1099G() {
  Entry f = PrReturn("1099G", "1099-G", "", EFile::None, "99G", "Print99G",
                     "UNEMPLOY LOCALTAX FEDTAX ATAA GRANTS AGRICULTURE MARKETGAIN STATE_TAX STATETAX2");
  f.shape.payerName2 = false;
  Reshape(f, f.shape);
  f.listLine = ListLine::Fixed;
  OneReturnPerRecipient(f);
  return f;
}

}  // namespace formtable::entries

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098-T, Tuition Statement: one return per student.
Entry F1098T() {
  Entry f = PrReturn("1098T", "1098-T", "", EFile::IRS, "98T", "Print98T", "TUITION RELATEDPAY BOX3 Grants BOX5 BOX7");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.restoreColumns << L("ServiceProvider");
  f.escapeColumns = f.restoreColumns;
  return f;
}

}  // namespace formtable::entries

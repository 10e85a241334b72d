#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-CAP, Changes in Corporate Control and Capital Structure.
Entry F1099CAP() {
  Entry f = PrReturn("1099CAP", "1099-CAP", "1099CAP form for the same shareholder?", EFile::None, "99CAP",
                     "Print99CAP", "BOX2 BOX3");
  f.displayDate = true;
  f.shape.payeeName2 = false;
  f.person = StandardPerson(false);
  f.listLine = ListLine::GapOnly;
  MoveBefore(f.create, L("R_Suffix"), L("R_MNAME"));
  Find(f.create, L("R_Name2"))->source = Source::Empty;
  f.restoreColumns.removeAll(L("R_NAME2"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  f.totals.amounts[1].format = AmountFormat::NoDecimals;  // BOX3
  return f;
}

}  // namespace formtable::entries

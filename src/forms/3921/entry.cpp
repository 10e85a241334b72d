#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3921, Exercise of an Incentive Stock Option Under Section 422(b): employees; the street is R_ADDR1; each
// keeps the other table of the pair (3922) in step.
Entry F3921() {
  Entry f = PrReturn("3921", "3921", "3921 form for the same employee?", EFile::None, "21",
                     "Print3921", "BOX5");
  f.displayDate = f.clearTax = true;
  f.shape.streets = {L("R_ADDR1")};
  Reshape(f, f.shape);
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.restoreColumns << Split("BOX6_1 BOX6_2 BOX6_3 BOX6_4");
  f.escapeColumns = f.restoreColumns;
  f.totals.label = kEmployees;
  f.totals.tinColumn = L("R_SSN");
  f.totals.amounts[0].format = AmountFormat::ZeroOnly;
  f.totals.closing.clear();
  f.propagation.w2Street = true;
  f.propagation.pairOnly = true;
  f.propagation.pairTable = L("3922");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::StockOption;
  f.menuItem = L("mnu3921");
  f.menuTip.lead = L("Use Form 3921, Exercise of an Incentive Stock Option under Section 422(b),");
  f.menuTip.body = L("for every corporation which in any calendar year transfers to any person a share of stock "
                     "pursuant to that person's exercise of an incentive stock option described in section 422(b).");
  f.instructionsOption = L("opt3921");
  f.instructionsFile = L("i3921 and 3922.pdf");
  f.box1096 = 25;
  f.individuals1096 = true;
  f.inPayeeFile = false;
  return f;
}

}  // namespace formtable::entries

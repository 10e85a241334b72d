#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098-E, Student Loan Interest Statement.
Entry F1098E() {
  Entry f = PrReturn("1098E", "1098-E", "1098E form for the same borrower?", EFile::None, "98E", "Print98E",
                     "INTEREST");
  NoSecondName(f);
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1098;
  f.menuItem = L("mnu1098E");
  f.menuTip.lead = L("Use Form 1098-E, Student Loan Interest Statement,");
  f.menuTip.body = L("if you receive student loan interest of $600 or more from an individual during the year in "
                     "the course of your trade or business.");
  f.instructionsOption = L("opt1098ET");
  f.instructionsFile = L("i1098e and 1098t.pdf");
  f.box1096 = 84;
  f.individuals1096 = true;
  return f;
}

}  // namespace formtable::entries

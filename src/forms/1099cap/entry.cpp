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
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099CAP");
  f.menuTip.lead = L("Use Form 1099-CAP, Changes in Corporate Control and Capital Structure,");
  f.menuTip.body = L("for shareholders of a corporation if control of the corporation was acquired or it underwent "
                     "a substantial change in capital structure. Form 1099-CAP is furnished to shareholders who "
                     "receive cash, stock, or other property from an acquisition of control or a substantial change "
                     "in capital structure.");
  f.instructionsOption = L("opt1099CAP");
  f.instructionsFile = L("i1099cap.pdf");
  f.box1096 = 73;
  f.individuals1096 = true;
  return f;
}

}  // namespace formtable::entries

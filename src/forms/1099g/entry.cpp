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
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099G");
  f.menuTip.lead = L("Use Form 1099-G, Certain Government Payments,");
  f.menuTip.body = L("if, as a unit of a federal, state, or local government, you made payments of unemployment "
                     "compensation; state or local income tax refunds, credits, or offsets; reemployment trade "
                     "adjustment assistance (RTAA)payments; taxable grants; or agricultural payments. You must also "
                     "file this form if you received payments on a Commodity Credit Corporation (CCC) loan. The "
                     "officer or employee of the government unit having control of the payments, received or made, "
                     "(or the designated officer or employee) must file Form 1099-G.");
  f.instructionsOption = L("opt1099G");
  f.instructionsFile = L("i1099g.pdf");
  f.box1096 = 86;
  return f;
}

}  // namespace formtable::entries

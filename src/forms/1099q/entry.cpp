#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-Q, Payments From Qualified Education Programs: one return per recipient.
Entry F1099Q() {
  Entry f = PrReturn("1099Q", "1099-Q", "", EFile::None, "99Q", "Print99Q", "DISTRIBUTION EARNINGS BASIS FMV");
  OneReturnPerRecipient(f);
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099Q");
  f.menuTip.lead = L("Use Form 1099-Q, Payments From Qualified Education Programs (Under Sections 529 and 530),");
  f.menuTip.body = L("if you (a) are an officer or an employee, or the designee of an officer or employee, having "
                     "control of a program established by a state or eligible educational institution; and (b) made "
                     "a distribution from a qualified tuition program (QTP). A trustee of a Coverdell education "
                     "savings account (ESA) must file Form 1099-Q to report distributions made from Coverdell ESAs.");
  f.instructionsOption = L("opt1099Q");
  f.instructionsFile = L("i1099q.pdf");
  f.box1096 = 31;
  return f;
}

}  // namespace formtable::entries

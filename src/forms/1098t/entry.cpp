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
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1098;
  f.menuItem = L("mnu1098T");
  f.menuTip.lead = L("Use Form 1098-T, Tuition Statement, if you are");
  f.menuTip.body = L("an eligible educational institution. You must file for each student you enroll and for whom a "
                     "reportable transaction is made. Also, if you are an insurer,file Form 1098-T for each "
                     "individual to whom you made reimbursements or refunds of qualified tuition and related "
                     "expenses.");
  f.instructionsOption = L("opt1098ET");
  f.instructionsFile = L("i1098e and 1098t.pdf");
  f.box1096 = 83;
  f.individuals1096 = true;
  return f;
}

}  // namespace formtable::entries

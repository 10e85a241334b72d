#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-2c, Corrected Wage and Tax Statement: its returns are found by
// PERSID; its data module is its own.
Entry W2C() {
  Entry f = Return("W2C", "W-2C", "W-2C form for the same employee?", EFile::None, "2C");
  f.shape = EmployeeShape();
  f.shape.streets = {L("EE_ADDR1"), L("EE_ADDR2")};
  f.payerColumns.tin = L("E_FEDIDNO");
  f.tinColumn.clear();
  f.employeesNoun = f.needsEin = f.finishedByYear = true;
  f.summarisedOn1096 = false;
  f.linkOnDeactivate = false;
  f.clearOnPayerChoice = f.byPersId = f.clearEmpWithoutPayee = f.cancelClearsAll = true;
  f.printedReset = PrintedReset::None;
  f.tabs = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Employee;
  f.menuItem = L("mnuW2C");
  f.menuTip.body = L("This is a corrected Form W-2, Wage and Tax Statement, (or Form W-2AS, W-2CM, W-2GU, W-2VI or "
                     "W-2c) for the tax year shown in box c.");
  f.tipSaysEfiled = true;
  f.toolButton = {L("cmdW2C"), L("W2C"), L("W2C Tax Form"), false};
  f.instructionsOption = L("optW2CW3C");
  f.instructionsFile = L("iw2-w3-w2c-w3c.pdf");
  f.screenOwnHeight = true;
  f.inPayeeFile = false;
  return f;
}

}  // namespace formtable::entries

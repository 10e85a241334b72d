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
  return f;
}

}  // namespace formtable::entries

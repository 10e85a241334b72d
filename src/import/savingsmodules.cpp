// The import rows of the 5498-SA and 5498-ESA: each holds only what its
// import does its own way; its columns come from the form's box rows.
#include "import/savingsmodules.h"

#include "import/modulemakers.h"

namespace imports::savings {

namespace {

using namespace make;

// What both forms share: a participant or beneficiary is an SSN of the
// payer (only a slash is read as a dash, and the notes name the SSN); a
// TIN on two rows is listed and neither row posted; and, since a recipient
// has one return of the form, adding rows for a TIN that has one already
// lists them as duplicates.
void SavingsAccount(ModuleDef &m) {
  TinOnly(m);
  m.tinForm = TinForm::SsnAsTyped;
  m.separators = L("/");
  m.tinRuleNoun = L("SSN");
  m.duplicateTin = DuplicateTin::ListAndRemove;
  m.sameTinOtherName = SameTinOtherName::None;
  m.oneReturnPerRecipient = true;
  StandardRecipient(m, false, true, 2);
  OwnColumns(m);
}

// Stored under the code 5498MSA; the import screen lists it, and its
// error rows name it, as "5498SA". The staging table keeps two further
// lines a delimited text may fill; the description lines of a new return
// start empty.
ModuleDef F5498SA() {
  ModuleDef m = Start("5498MSA");
  m.stagingOnly = {{L("ADDITIONAL_INFO1"), 50}, {L("ADDITIONAL_INFO2"), 50}};
  m.fixed.push_back({L("DESC1"), L("''")});
  m.fixed.push_back({L("DESC2"), L("''")});
  SavingsAccount(m);
  return m;
}

ModuleDef F5498ESA() {
  ModuleDef m = Start("5498ESA");
  SavingsAccount(m);
  return m;
}

}  // namespace

std::vector<ModuleDef> Modules() { return {F5498SA(), F5498ESA()}; }

}  // namespace imports::savings

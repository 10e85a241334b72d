// The import rows of the 1098 and 1099 family: each holds only what its
// import does its own way. Its columns come from the form's box rows.
#include "import/familymodules.h"

#include "data/keys.h"
#include "import/importsql.h"
#include "import/modulemakers.h"

namespace imports::family {

namespace {

using namespace make;

ModuleDef F1098() {
  ModuleDef m = Start("1098");
  NameAware(m);
  m.ssnForm = SsnForm::OnAllSsn;
  m.upper = {L("FIRSTNAME"), L("LASTNAME"), L("ADDR_LN1"), L("CITY"), L("STATE")};
  // Box 5's second line has no sheet column.
  m.stagingOnly = {{L("BOX5_2"), 30}};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  return m;
}

ModuleDef F1098E() {
  ModuleDef m = Start("1098E");
  TinOnly(m);
  m.tinForm = TinForm::SsnOrEin;
  m.ssnForm = SsnForm::Always;
  m.sameTinOtherName = SameTinOtherName::ListAndKeep;
  StandardRecipient(m, false, false, 1);
  OwnColumns(m);
  return m;
}

ModuleDef F1098T() {
  ModuleDef m = Start("1098T");
  TinOnly(m);
  m.tinForm = TinForm::SsnOnly;
  m.ssnForm = SsnForm::Always;
  m.einFormByOwnRules = true;
  m.duplicateTin = DuplicateTin::ListAndRemove;
  // The service provider's entry has no sheet column.
  m.stagingOnly = {{L("ServiceProvider"), 10}};
  StandardRecipient(m, false, true, 3);
  OwnColumns(m);
  return m;
}

ModuleDef F1099A() {
  ModuleDef m = Start("1099A");
  NameAware(m);
  DatesByRow(m, {{L("BOX1"), true, false}});
  // Box 5's "No" has no sheet column.
  m.stagingOnly = {{L("BOX5_NO"), 1}};
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

// The three lines a Form 8949 code prints on the return.
bool Form8949Lines(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  const QString label = QStringLiteral("Update FORM8949 fields in 1099B table");
  const QString table = Quoted(m.code);
  for (const char *c : {"FORM8949_1", "FORM8949_2", "FORM8949_3"})
    batch.Run(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 IS NULL AND COMPFEDID = ?").arg(table, L(c)), label,
              {companyId});
  const struct {
    const char *code, *line1, *line2, *line3;
  } lines[] = {
      {"A", "Short-term transactions", "reported on Form(s) 1099-B", "showing basis was reported to the IRS"},
      {"B", "Short-term transactions reported", "on Form(s) 1099-B showing", "basis was NOT reported to the IRS"},
      {"D", "Long-term transaction for", "which the cost or other basis is", "being reported to the IRS"},
      {"E", "Long-term transaction for", "which the cost or other basis is", "NOT being reported to the IRS"},
  };
  for (const auto &l : lines)
    batch.Run(QStringLiteral("UPDATE %1 SET FORM8949_1 = ?, FORM8949_2 = ?, FORM8949_3 = ? WHERE COMPFEDID = ? AND "
                             "FORM8949_0 = ?")
                  .arg(table),
              label, {L(l.line1), L(l.line2), L(l.line3), companyId, L(l.code)});
  return !batch.Failed();
}

ModuleDef F1099B() {
  ModuleDef m = Start("1099B");
  NameAware(m);
  // A given date must be one of 2014 or earlier; an empty one may stand.
  DatesByRow(m, {{L("BOX1C"), false, true}, {L("BOX1B"), false, true}});
  m.exclusivePairs = {{L("BOX2_1"), L("BOX2_2")}, {L("BOX6_1"), L("BOX6_2")}};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  m.afterPost = Form8949Lines;
  return m;
}

ModuleDef F1099C() {
  ModuleDef m = Start("1099C");
  NameAware(m);
  m.ssnForm = SsnForm::OnAllSsn;
  DatesByRow(m, {{L("BOX1"), true, false}});
  // Box 5's "No" has no sheet column.
  m.stagingOnly = {{L("NOCHK"), 1}};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  return m;
}

ModuleDef F1099CAP() {
  ModuleDef m = Start("1099CAP");
  TinOnly(m);
  m.tinForm = TinForm::SsnOrEin;
  m.duplicateTin = DuplicateTin::ListAndKeep;
  m.sameTinOtherName = SameTinOtherName::ListAndKeep;
  m.dates = {{L("BOX1"), true, false}};
  m.dateReach = DateReach::AllOfTin;
  // The sheet has no column for box 6's mark: the return's stays empty.
  m.stagingOnly = {{L("CHKBOX"), 1}};
  m.fixed.push_back({L("CHKLOSS"), L("''")});
  StandardRecipient(m, false, true, 3);
  OwnColumns(m);
  return m;
}

// The stock-option forms: a recipient's rows stand together (duplicates
// and name conflicts, second name lines among them, are listed, not removed; a bad grant date removes
// every row of its TIN); "0" is a price like any other.
void StockOption(ModuleDef &m) {
  TinOnly(m);
  m.tinForm = TinForm::SsnOrEin;
  m.ssnForm = SsnForm::OnAllSsn;
  m.duplicateTin = DuplicateTin::ListAndKeep;
  m.sameTinOtherName = SameTinOtherName::ListAndKeep;
  m.secondNameConflict = true;
  m.dates = {{L("BOX1"), true, false}};
  m.dateReach = DateReach::AllOfTin;
}

ModuleDef F3921() {
  ModuleDef m = Start("3921");
  StockOption(m);
  StandardRecipient(m, true, false, 1);
  OwnColumns(m);
  return m;
}

ModuleDef F3922() {
  ModuleDef m = Start("3922");
  StockOption(m);
  StandardRecipient(m, true, false, 1);
  OwnColumns(m);
  return m;
}

ModuleDef F1099DIV() {
  ModuleDef m = Start("1099DIV");
  NameAware(m);
  // Its returns have no year mark.
  std::erase_if(m.fixed, [](const auto &f) { return f.first == QLatin1String("YEAR"); });
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  return m;
}

ModuleDef F1099G() {
  ModuleDef m = Start("1099G");
  NameAware(m);
  m.yearColumn = L("BOX3");
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

ModuleDef F1099INT() {
  ModuleDef m = Start("1099INT");
  NameAware(m);
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  // Only the first state number and the CUSIP are stored in capitals (their
  // boxes' way; the amounts it also capitalises are numbers by then). The
  // state codes, the second state number, the country and the routing
  // number are kept as typed, trimmed, though the screen types some in
  // capitals.
  Take(m, ReturnColumn::Take::Trim, {"P_RTN", "POSSESSION", "STATE", "STATE2", "STATEID2"});
  return m;
}

// The insured's SSN of a 1099-LTC row: given, and of eleven characters.
QString InsuredSsnFault(const QString &ssn) {
  if (ssn.trimmed().isEmpty()) return L("No SSN in INSURED_NUM");
  return ssn.size() == 11 ? QString() : L("Wrong SSN in INSURED_NUM");
}

ModuleDef F1099LTC() {
  ModuleDef m = Start("1099LTC");
  NameAware(m);
  DatesByRow(m, {{L("DATE_CERTIFIED"), true, false}});
  // Per diem wins in box 3, chronically ill in box 5.
  m.exclusivePairs = {{L("BOX3_PERDIEM"), L("BOX3_REIMBURS")}, {L("BOX5_CHRONICALLY"), L("BOX5_TERMINALLY")}};
  m.afterClean = RowCheck{L("INSURED_NUM"), InsuredSsnFault};
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

}  // namespace

std::vector<ModuleDef> Modules() {
  return {F1098(),    F1098E(),  F1098T(), F1099A(),   F1099B(),   F1099C(), F1099CAP(),
          F1099DIV(), F1099G(),  F1099INT(), F1099LTC(), F3921(),  F3922()};
}

}  // namespace imports::family

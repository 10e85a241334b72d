// The import rows of the 1098 and 1099 family: each holds only what its
// import does its own way. Its columns come from the form's box rows; a
// form whose box rows are still to come states its columns here, marked
// as waiting, until its box rows take them over.
#include "import/familymodules.h"

#include "import/importsql.h"
#include "import/modulemakers.h"

namespace imports::family {

namespace {

using namespace make;
using K = formtable::Kind;

QString L(const char *s) { return QString::fromLatin1(s); }

// The rules of the name-aware imports (1098, 1099-A, -B, -C): a TIN that
// is no number is "APPLIED FOR"; slashes and dots become dashes; a
// recipient is a TIN with its names, its returns numbered by recipient.
void NameAware(ModuleDef &m) {
  m.appliedFor = true;
  m.separators = L("/.");
  m.tinForm = TinForm::SsnOrEin;
  m.duplicateTin = DuplicateTin::None;
  m.sameTinOtherName = SameTinOtherName::None;
  m.post = Post::NameAware;
  m.numberBy = NumberBy::PersId;
  m.chkSsn = ChkSsn::EinOrAppliedFor;
  m.listLine = formtable::ListLine::ByLengthWithName2;
}

// The rules of the TIN-only imports (1098-E, 1098-T, 1099-CAP): a
// recipient is a TIN of the payer, its returns numbered by TIN.
void TinOnly(ModuleDef &m) {
  m.post = Post::TinOnly;
  m.numberBy = NumberBy::Tin;
  m.chkSsn = ChkSsn::Ein;
}

// Dates of the 1099-A, -B and -C: a bad one takes its own row only, and a
// later year is a "Wrong Date".
void DatesByRow(ModuleDef &m, std::vector<DateColumn> dates) {
  m.dates = std::move(dates);
  m.dateReach = DateReach::Row;
  m.lateDate = L("Wrong Date");
}

ModuleDef Start(const char *code) {
  ModuleDef m;
  m.code = L(code);
  m.staging = L("y14") + m.code;
  FinishedUnmarked(m);
  return m;
}

ModuleDef F1098() {
  ModuleDef m = Start("1098");
  NameAware(m);
  m.ssnForm = SsnForm::OnAllSsn;
  m.upper = {L("FIRSTNAME"), L("LASTNAME"), L("ADDR_LN1"), L("CITY"), L("STATE")};
  // Box 5's second line has no sheet column.
  m.stagingOnly = {{L("BOX5_2"), 30}};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  m.efileAgency = L("IRS");
  return m;
}

// Waiting for 1098-E's box rows: box 1 and the mark of box 2.
ModuleDef F1098E() {
  ModuleDef m = Start("1098E");
  TinOnly(m);
  m.tinForm = TinForm::SsnOrEin;
  m.ssnForm = SsnForm::Always;
  m.sameTinOtherName = SameTinOtherName::ListAndKeep;
  StandardRecipient(m, false, false, 1);
  OwnColumns(m, {{"INTEREST", "BOX1", 15, 13, K::Amount}, {"FEE", "BOX2", 1, 14, K::Mark}});
  return m;
}

ModuleDef F1098T() {
  ModuleDef m = Start("1098T");
  TinOnly(m);
  m.tinForm = TinForm::SsnOnly;
  m.ssnForm = SsnForm::Always;
  m.duplicateTin = DuplicateTin::ListAndRemove;
  // The service provider's entry has no sheet column.
  m.stagingOnly = {{L("ServiceProvider"), 10}};
  StandardRecipient(m, false, true, 3);
  OwnColumns(m);
  m.efileAgency = L("IRS");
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
bool Form8949Lines(DBBatch &batch, const ModuleDef &m, int companyId) {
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

// Waiting for 1099-B's box rows.
ModuleDef F1099B() {
  ModuleDef m = Start("1099B");
  NameAware(m);
  // A given date must be one of 2014 or earlier; an empty one may stand.
  DatesByRow(m, {{L("BOX1C"), false, true}, {L("BOX1B"), false, true}});
  m.exclusivePairs = {{L("BOX2_1"), L("BOX2_2")}, {L("BOX6_1"), L("BOX6_2")}};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m, {{"TIN_2", "TIN_2", 1, 17, K::Mark},         {"CUSIP", "CUSIP", 15, 18, K::Text},
                 {"FORM8949_0", "FORM8949", 1, 19, K::Code}, {"PROPERTY_DISC", "BOX1A", 39, 20, K::Text},
                 {"BOX1B", "BOX1B", 10, 21, K::Date},        {"BOX1C", "BOX1C", 10, 22, K::Date},
                 {"BOX1D", "BOX1D", 15, 23, K::Amount},      {"BOX1E", "BOX1E", 15, 24, K::Amount},
                 {"BOX1F", "BOX1F", 1, 25, K::Code},         {"BOX1G", "BOX1G", 15, 26, K::Amount},
                 {"BOX2_1", "BOX2_1", 1, 27, K::Mark},       {"BOX2_2", "BOX2_2", 1, 28, K::Mark},
                 {"BOX3", "BOX3", 1, 29, K::Text},           {"BOX4", "BOX4", 15, 30, K::Amount},
                 {"BOX5", "BOX5", 1, 31, K::Mark},           {"BOX6_1", "BOX6_1", 1, 32, K::Mark},
                 {"BOX6_2", "BOX6_2", 1, 33, K::Mark},       {"BOX7", "BOX7", 1, 34, K::Mark},
                 {"BOX8", "BOX8", 15, 35, K::Amount},        {"BOX9", "BOX9", 15, 36, K::Amount},
                 {"BOX10", "BOX10", 15, 37, K::Amount},      {"BOX11", "BOX11", 15, 38, K::Amount},
                 {"BOX13", "BOX13", 15, 39, K::Amount},      {"BOX14_1", "BOX14_1", 2, 40, K::Code},
                 {"BOX15_1", "BOX15_1", 15, 41, K::Text},    {"BOX16_1", "BOX16_1", 15, 42, K::Amount},
                 {"BOX14_2", "BOX14_2", 2, 43, K::Code},     {"BOX15_2", "BOX15_2", 15, 44, K::Text},
                 {"BOX16_2", "BOX16_2", 15, 45, K::Amount}});
  m.afterPost = Form8949Lines;
  m.efileAgency = L("IRS");
  return m;
}

// Waiting for 1099-C's box rows.
ModuleDef F1099C() {
  ModuleDef m = Start("1099C");
  NameAware(m);
  DatesByRow(m, {{L("BOX1"), true, false}});
  // Box 5's "No" has no sheet column.
  m.stagingOnly = {{L("NOCHK"), 1}};
  StandardRecipient(m, true, true, 3);
  OwnColumns(m, {{"TXTDATE", "BOX1", 10, 17, K::Text},      {"DEBTAMT", "BOX2", 15, 18, K::Amount},
                 {"INTEREST", "BOX3", 15, 19, K::Amount},    {"DESC1", "BOX4_1", 39, 20, K::Text},
                 {"DESC2", "BOX4_2", 39, 21, K::Text},       {"YESCHK", "YESCHK", 1, 22, K::Mark},
                 {"BOX6", "BOX6", 1, 23, K::Text},           {"FAIRMARKET", "BOX7", 15, 24, K::Amount},
                 {"NOCHK", "NOCHK", 1, 25, K::Text}});
  m.efileAgency = L("IRS");
  return m;
}

// Waiting for 1099-CAP's box rows.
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
  OwnColumns(m, {{"BOX1", "BOX1", 10, 16, K::Text},   {"BOX2", "BOX2", 15, 17, K::Amount},
                 {"BOX3", "BOX3", 8, 18, K::Text},    {"BOX4", "BOX4", 10, 19, K::Text},
                 {"DESC1", "BOX5_1", 40, 20, K::Text}, {"DESC2", "BOX5_2", 40, 21, K::Text}});
  return m;
}

ModuleDef F1099DIV() {
  ModuleDef m = Start("1099DIV");
  NameAware(m);
  // Its returns have no year mark.
  std::erase_if(m.fixed, [](const auto &f) { return f.first == QLatin1String("YEAR"); });
  StandardRecipient(m, true, true, 3);
  OwnColumns(m);
  m.efileAgency = L("IRS");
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
  // Only the first state number is stored in capitals (its box's way; the
  // amounts it also capitalises are numbers by then). The state codes, the
  // second state number, the country, the CUSIP and the routing number are
  // kept as typed, trimmed, though the screen types some in capitals.
  Take(m, ReturnColumn::Take::Trim, {"P_RTN", "POSSESSION", "CUSIP", "STATE", "STATE2", "STATEID2"});
  m.efileAgency = L("IRS");
  return m;
}

// The insured's SSN of a 1099-LTC row: given, and of eleven characters.
QString InsuredSsnFault(const QString &ssn) {
  if (ssn.trimmed().isEmpty()) return L("No SSN");
  return ssn.size() == 11 ? QString() : L("Wrong SSN");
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

std::vector<ModuleDef> Modules() { return {F1098(), F1098E(), F1098T(), F1099A(), F1099B(), F1099C(), F1099CAP(), F1099DIV(), F1099G(), F1099INT(), F1099LTC()}; }

}  // namespace imports::family

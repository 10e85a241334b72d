// The import modules: each return type's differences from the common
// import (importmodule.h), one table per type.
#include <map>

#include "forms/table/table.h"
#include "forms/w2/w2checks.h"
#include "import/familymodules.h"
#include "import/incomemodules.h"
#include "import/iramodule.h"
#include "import/importmodule.h"
#include "import/miscmodule.h"
#include "import/modulemakers.h"
#include "import/retirementmodule.h"
#include "import/rowrules.h"
#include "import/savingsmodules.h"
#include "payees/textlengths.h"

namespace imports {

namespace {

using Take = ReturnColumn::Take;
using K = formtable::Kind;

QString L(const char *s) { return QString::fromLatin1(s); }

// The staged columns of the recipient, by meaning.
void Recipient(ModuleDef &m, const char *tin, const char *first, const char *middle, const char *last,
               const char *suffix, const char *street1, const char *street2) {
  m.tin = L(tin);
  m.first = L(first);
  m.middle = L(middle);
  m.last = L(last);
  m.suffix = suffix ? L(suffix) : QString();
  m.street1 = L(street1);
  m.street2 = L(street2);
  m.city = L("CITY");
  m.state = L("STATE");
  m.zip = L("ZIP");
}

// The columns that are the import's own, not a box's: a staging column
// and its width at its place in the import's row. A recipient's text is
// as wide as the recipient screen takes it (payees/textlengths.h).
struct OwnColumn {
  const char *name;
  int width;
  int place;
};

// The staging columns, in the order of their places, and the return
// columns the form's box rows name for the import, plus the import's own
// columns. Every column is read from the next sheet column but those the
// workbook does not carry.
void FromBoxes(ModuleDef &m, std::initializer_list<OwnColumn> own, const QStringList &notOnSheet) {
  const formtable::Entry *form = formtable::Find(m.code);
  std::map<int, StageColumn> byPlace;
  for (const OwnColumn &c : own) byPlace[c.place] = {L(c.name), c.width, 0};
  if (form)
    for (const formtable::Box &b : form->boxes) {
      if (b.importTitle.isEmpty()) continue;
      byPlace[b.importPlace] = {b.importTitle, b.importWidth, 0};
      m.returns.push_back({b.column, b.importTitle});
    }
  int sheet = 0;
  for (auto &[place, c] : byPlace) {
    if (!notOnSheet.contains(c.name)) c.sheet = ++sheet;
    m.columns.push_back(c);
  }
  m.sheetColumns = sheet;
}

ModuleDef W2() {
  ModuleDef m;
  m.code = L("W2");
  m.staging = L("y14W2");
  m.stagingFromColumns = true;
  // The sheet gives the employee's city line in three columns; the
  // workbook does not carry box 9.
  FromBoxes(m, {{"CITY", payees::kCityKeptLength, 8}, {"STATE", payees::kStateLength, 9}, {"ZIP", payees::kZipLength, 10}},
            {L("BOX9")});
  using S = formtable::Source;
  const formtable::Entry *form = formtable::DataEntry(m.code);
  const auto staged = [&](S source) {
    for (const formtable::Box &b : form->boxes)
      if (b.source == source) return b.importTitle;
    return QString();
  };
  m.tin = staged(S::SSN);
  m.first = staged(S::FName);
  m.middle = staged(S::MI);
  m.last = staged(S::LName);
  m.suffix = staged(S::Suffix);
  m.street1 = staged(S::Address);
  m.street2 = staged(S::Address2Line);
  m.city = L("CITY");
  m.state = L("STATE");
  m.zip = L("ZIP");
  m.tinForm = TinForm::Ssn;
  m.einFormByOwnRules = true;
  m.noun = L("SSN");
  m.needsNameOrAddress = true;
  m.amountByData = true;
  // The save's rules of the social security and Medicare boxes, in the
  // screen's words.
  m.amountsCheck = AmountsCheck{{L("BOX3"), L("BOX4"), L("BOX5"), L("BOX6"), L("BOX7")}, [](const std::vector<double> &b) {
    const formdata::Refused refused = w2checks::SocialSecurity(b[0], b[1], b[2], b[3], b[4]);
    return refused ? ScreenNote(refused->text()) : QString();
  }};
  m.amountLimit = richconst::AmountLimit::W2;
  m.person = {{L("FNAME"), m.first}, {L("MNAME"), m.middle}, {L("LNAME"), m.last}, {L("SUFFIX"), m.suffix},
              {L("SSN"), m.tin},     {L("CITY"), m.city},     {L("STATE"), m.state}, {L("ZIP"), m.zip}};
  m.returns.push_back({L("EMP_CITY"),
                       L("CASE WHEN TRIM(CITY) <> '' AND TRIM(STATE) <> '' THEN TRIM(TRIM(CITY) || ', ' || "
                         "UPPER(STATE) || ' ' || ZIP) ELSE '' END"),
                       Take::Expr});
  m.fixed = {{L("YEAR"), L("'X'")}, {L("VOID"), L("''")}, {L("BEN_BX1"), L("''")}, {L("EE_FNAM"), L("''")}};
  m.account = staged(S::Acct);
  return m;
}

ModuleDef W2G() {
  ModuleDef m;
  m.code = L("W2G");
  m.staging = L("y14W2G");
  // The winner's street lines, city line and the payer's phone are read
  // apart; the workbook does not carry the suffix.
  FromBoxes(m,
            {{"ADDR_LN1", payees::kAddressLength, 5},
             {"ADDR_LN2", payees::kAddressLength, 6},
             {"CITY", payees::kCityKeptLength, 7},
             {"STATE", payees::kStateLength, 8},
             {"ZIP", payees::kZipLength, 9},
             {"PROVINCE", payees::kLocaleLength, 10},
             {"POSTALCODE", payees::kPostalCodeLength, 11},
             {"COUNTRYCODE", 2, 12},
             {"PHONE", 15, 13},
             {"SUFFIX", 0, 32}},
            {L("SUFFIX")});
  Recipient(m, "BOX9", "FIRSTNAME", "MIDNAME", "LASTNAME", nullptr, "ADDR_LN1", "ADDR_LN2");
  m.phone = L("PHONE");
  m.date = L("BOX2");
  m.tinForm = TinForm::SsnOrEin;
  m.noun = L("TIN");
  m.person = {{L("FNAME"), L("FIRSTNAME")},   {L("MNAME"), L("MIDNAME")},       {L("LNAME"), L("LASTNAME")},
              {L("SUFFIX"), L("SUFFIX")},     {L("SSN"), L("BOX9")},            {L("CITY"), L("CITY")},
              {L("STATE"), L("STATE")},       {L("ZIP"), L("ZIP")},             {L("PROVINCE"), L("PROVINCE")},
              {L("POSTALCODE"), L("POSTALCODE")}, {L("COUNTRYCODE"), L("COUNTRYCODE")}, {L("PHONE"), L("PHONE")}};
  // The state number and the locality are read as written, though the
  // screen types them in capitals.
  for (ReturnColumn &r : m.returns)
    if (r.column.compare(L("Box13b"), Qt::CaseInsensitive) == 0 || r.column.compare(L("Box18"), Qt::CaseInsensitive) == 0)
      r.take = Take::Trim;
  m.returns.push_back({L("EE_ADDR1"), L("TRIM(TRIM(ADDR_LN1) || ' ' || TRIM(ADDR_LN2))"), Take::Expr});
  // The winner's city line as every form's import composes it.
  m.cityLineForms = 2;
  m.returns.push_back({L("EE_CSZ"), CityLineSql(m, m.cityLineForms), Take::Expr});
  m.fixed = {{L("EE_SUFFIX"), L("''")}, {L("FINISHED"), L("-1")}, {L("VOID"), L("''")},
             {L("CORRECTED"), L("''")},  {L("YEAR"), L("''")}};
  return m;
}

ModuleDef W2C() {
  ModuleDef m;
  m.code = L("W2C");
  m.staging = L("y14W2C");
  // The sheet gives the employee's city line in three columns; box 9 and
  // the year corrected (the year the user gives) are not on the workbook.
  FromBoxes(m, {{"CITY", payees::kCityKeptLength, 9}, {"STATE", payees::kStateLength, 10}, {"ZIP", payees::kZipLength, 11}},
            {L("PRE_BOX9"), L("CORR_BOX9"), L("YEAR")});
  Recipient(m, "CORR_SSN", "FIRSTNAME", "MI", "LASTNAME", "SUFFIX", "ADDRESS1", "ADDRESS2");
  m.year = L("YEAR");
  m.tinForm = TinForm::SsnAsTyped;
  m.noun = L("SSN");
  m.amountLimit = richconst::AmountLimit::W2;
  m.stripNames = false;
  m.person = {{L("FNAME"), L("FIRSTNAME")}, {L("MNAME"), L("MI")},   {L("LNAME"), L("LASTNAME")},
              {L("SUFFIX"), L("SUFFIX")},   {L("SSN"), L("CORR_SSN")}, {L("CITY"), L("CITY")},
              {L("STATE"), L("STATE")},     {L("ZIP"), L("ZIP")}};
  using S = formtable::Source;
  m.payerColumns = {{L("E_FEDIDNO"), S::FedID},  {L("E_NAME"), S::Payer},       {L("E_NAME2"), S::Payer2},
                    {L("E_ADDRLN1"), S::Address1}, {L("E_ADDRLN2"), S::Address2}, {L("E_CSZ"), S::E_CSZ}};
  m.returnTin = L("EE_SSN");
  m.returns.push_back({L("EE_CSZ"),
                       L("CASE WHEN TRIM(CITY) <> '' AND TRIM(STATE) <> '' THEN TRIM(TRIM(CITY) || ', ' || "
                         "UPPER(STATE) || ' ' || ZIP) ELSE '' END"),
                       Take::Expr});
  m.fixed = {{L("FORM_CORR"), L("''")}, {L("VOID"), L("''")}, {L("YEAR"), L("'X'")}};
  return m;
}

std::map<QString, ModuleDef> Build() {
  std::map<QString, ModuleDef> all;
  for (ModuleDef m : {W2(), W2G(), W2C()}) all.emplace(m.code, m);
  for (ModuleDef &m : family::Modules()) all.emplace(m.code, std::move(m));
  for (ModuleDef &m : income::Modules()) all.emplace(m.code, std::move(m));
  for (ModuleDef &m : savings::Modules()) all.emplace(m.code, std::move(m));
  all.emplace(QStringLiteral("1099R"), retirement::F1099R());
  for (ModuleDef &m : ira::Modules()) all.emplace(m.code, std::move(m));
  for (ModuleDef m : {misc::Module()}) all.emplace(m.code, std::move(m));
  // A return type with no module of its own above is imported as most
  // 1099s are: by name and number, its recipient's usual columns, then its
  // box rows' own.
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || e.tableOnly || e.boxes.empty() || all.count(e.code)) continue;
    const QByteArray code = e.code.toLatin1();
    ModuleDef m = make::Start(code.constData());
    make::NameAware(m);
    make::StandardRecipient(m, true, true, 2);
    make::OwnColumns(m);
    all.emplace(m.code, std::move(m));
  }
  return all;
}

}  // namespace

const ModuleDef *FindModule(const QString &code) {
  static const std::map<QString, ModuleDef> modules = Build();
  auto it = modules.find(code);
  return it == modules.end() ? nullptr : &it->second;
}

}  // namespace imports

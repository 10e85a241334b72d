// The import modules: each return type's differences from the common
// import (importmodule.h), one table per type.
#include <map>

#include "forms/table/table.h"
#include "import/importmodule.h"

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
// and its width at its place in the import's row.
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
  const formtable::Entry *form = formtable::DataEntry(m.code);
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
  FromBoxes(m, {{"CITY", 40, 8}, {"STATE", 2, 9}, {"ZIP", 10, 10}}, {L("BOX9")});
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
  m.noun = L("SSN");
  m.amountLimit = richconst::AmountLimit::W2;
  m.person = {{L("FNAME"), m.first}, {L("MNAME"), m.middle}, {L("LNAME"), m.last}, {L("SUFFIX"), m.suffix},
              {L("SSN"), m.tin},     {L("CITY"), m.city},     {L("STATE"), m.state}, {L("ZIP"), m.zip}};
  m.returns.push_back({L("EMP_CITY"),
                       L("CASE WHEN TRIM(CITY) <> '' AND TRIM(STATE) <> '' THEN TRIM(TRIM(CITY) || ', ' || "
                         "UPPER(STATE) || ' ' || ZIP) ELSE '' END"),
                       Take::Expr});
  m.fixed = {{L("YEAR"), L("'X'")}, {L("VOID"), L("''")}, {L("BEN_BX1"), L("''")}, {L("EE_FNAM"), L("''")}};
  m.account = staged(S::Acct);
  m.efileAgency = L("SSA");
  return m;
}

// Staging columns in the table's order, each read from the next sheet
// column unless its width is 0.
void Columns(ModuleDef &m, std::initializer_list<std::pair<const char *, int>> cols) {
  int sheet = 0;
  for (const auto &[name, width] : cols) m.columns.push_back({L(name), width, width > 0 ? ++sheet : 0});
  m.sheetColumns = sheet;
}

ModuleDef W2G() {
  ModuleDef m;
  m.code = L("W2G");
  m.staging = L("y14W2G");
  // The winner's street lines, city line and the payer's phone are read
  // apart; the workbook does not carry the suffix.
  FromBoxes(m,
            {{"ADDR_LN1", 40, 5},
             {"ADDR_LN2", 40, 6},
             {"CITY", 40, 7},
             {"STATE", 2, 8},
             {"ZIP", 10, 9},
             {"PROVINCE", 23, 10},
             {"POSTALCODE", 10, 11},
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
  m.returns.push_back(
      {L("EE_CSZ"),
       L("TRIM(CASE WHEN TRIM(CITY) <> '' AND TRIM(STATE) <> '' THEN TRIM(CITY) || ', ' || UPPER(STATE) || ' ' "
         "|| ZIP WHEN PROVINCE <> '' AND POSTALCODE <> '' THEN TRIM(CITY) || ', ' || PROVINCE || ', ' || "
         "POSTALCODE || ' ' || COALESCE((SELECT c.CountryName FROM SSA_Country c WHERE c.CountryCode = "
         "y14W2G.COUNTRYCODE AND y14W2G.COUNTRYCODE <> ''), '') ELSE '' END)"),
       Take::Expr});
  m.fixed = {{L("EE_SUFFIX"), L("''")}, {L("FINISHED"), L("-1")}, {L("VOID"), L("''")},
             {L("CORRECTED"), L("''")},  {L("YEAR"), L("''")}};
  return m;
}

ModuleDef W2C() {
  ModuleDef m;
  m.code = L("W2C");
  m.staging = L("y14W2C");
  // Stated here until the W-2c has its box rows.
  Columns(m, {{"CORR_SSN", 20},     {"CORR_NAME", 1},     {"FIRSTNAME", 50},    {"MI", 1},
              {"LASTNAME", 50},     {"SUFFIX", 3},        {"ADDRESS1", 40},     {"ADDRESS2", 40},
              {"CITY", 40},         {"STATE", 2},         {"ZIP", 10},          {"INCORR_SSN", 20},
              {"INCORR_NAME", 50},  {"PRE_BOX1", 15},     {"CORR_BOX1", 15},    {"PRE_BOX2", 15},
              {"CORR_BOX2", 15},    {"PRE_BOX3", 15},     {"CORR_BOX3", 15},    {"PRE_BOX4", 15},
              {"CORR_BOX4", 15},    {"PRE_BOX5", 15},     {"CORR_BOX5", 15},    {"PRE_BOX6", 15},
              {"CORR_BOX6", 15},    {"PRE_BOX7", 15},     {"CORR_BOX7", 15},    {"PRE_BOX8", 15},
              {"CORR_BOX8", 15},    {"PRE_BOX9", 0},      {"CORR_BOX9", 0},     {"PRE_BOX10", 15},
              {"CORR_BOX10", 15},   {"PRE_BOX11", 15},    {"CORR_BOX11", 15},   {"PRE_CODE12A", 2},
              {"PRE_AMT12A", 15},   {"CORR_CODE12A", 2},  {"CORR_AMT12A", 15},  {"PRE_CODE12B", 2},
              {"PRE_AMT12B", 15},   {"CORR_CODE12B", 2},  {"CORR_AMT12B", 15},  {"PRE_CODE12C", 2},
              {"PRE_AMT12C", 15},   {"CORR_CODE12C", 2},  {"CORR_AMT12C", 15},  {"PRE_CODE12D", 2},
              {"PRE_AMT12D", 15},   {"CORR_CODE12D", 2},  {"CORR_AMT12D", 15},  {"PRE_STAT_EMP", 1},
              {"PRE_RET_PLAN", 1},  {"PRE_SICKPAY", 1},   {"CORR_STAT_EMP", 1}, {"CORR_RET_PLAN", 1},
              {"CORR_SICKPAY", 1},  {"PRE_BOX14_1", 20},  {"PRE_BOX14_2", 20},  {"PRE_BOX14_3", 20},
              {"CORR_BOX14_1", 20}, {"CORR_BOX14_2", 20}, {"CORR_BOX14_3", 20}, {"PRE_STATE1", 2},
              {"PRE_ST_ID1", 20},   {"PRE_ST_WAGE1", 15}, {"PRE_ST_TAX1", 15},  {"CORR_STATE1", 2},
              {"CORR_ST_ID1", 20},  {"CORR_ST_WAGE1", 15}, {"CORR_ST_TAX1", 15}, {"PRE_STATE2", 2},
              {"PRE_ST_ID2", 20},   {"PRE_ST_WAGE2", 15}, {"PRE_ST_TAX2", 15},  {"CORR_STATE2", 2},
              {"CORR_ST_ID2", 20},  {"CORR_ST_WAGE2", 15}, {"CORR_ST_TAX2", 15}, {"PRE_LC_WAGE1", 15},
              {"PRE_LC_TAX1", 15},  {"PRE_LC_NAME1", 20}, {"CORR_LC_WAGE1", 15}, {"CORR_LC_TAX1", 15},
              {"CORR_LC_NAME1", 20}, {"PRE_LC_WAGE2", 15}, {"PRE_LC_TAX2", 15}, {"PRE_LC_NAME2", 20},
              {"CORR_LC_WAGE2", 15}, {"CORR_LC_TAX2", 15}, {"CORR_LC_NAME2", 20}, {"YEAR", 0}});
  Recipient(m, "CORR_SSN", "FIRSTNAME", "MI", "LASTNAME", "SUFFIX", "ADDRESS1", "ADDRESS2");
  m.year = L("YEAR");
  m.tinForm = TinForm::SsnAsTyped;
  m.noun = L("SSN");
  m.amountLimit = richconst::AmountLimit::W2;
  m.blankZeroAmounts = false;
  m.stripNames = false;
  m.person = {{L("FNAME"), L("FIRSTNAME")}, {L("MNAME"), L("MI")},   {L("LNAME"), L("LASTNAME")},
              {L("SUFFIX"), L("SUFFIX")},   {L("SSN"), L("CORR_SSN")}, {L("CITY"), L("CITY")},
              {L("STATE"), L("STATE")},     {L("ZIP"), L("ZIP")}};
  using S = formtable::Source;
  m.payerColumns = {{L("E_FEDIDNO"), S::FedID},  {L("E_NAME"), S::Payer},       {L("E_NAME2"), S::Payer2},
                    {L("E_ADDRLN1"), S::Address1}, {L("E_ADDRLN2"), S::Address2}, {L("E_CSZ"), S::E_CSZ}};
  m.returnTin = L("EE_SSN");
  // Stated here until the W-2c has its box rows.
  m.returns = {{L("EE_SSN"), L("CORR_SSN"), Take::Trim},     {L("EE_FNAME"), L("FIRSTNAME"), Take::Trim},
               {L("EE_MNAME"), L("MI"), Take::Trim},         {L("EE_LNAME"), L("LASTNAME"), Take::Trim},
               {L("EE_SUFFIX"), L("SUFFIX"), Take::Trim},    {L("EE_ADDR1"), L("ADDRESS1"), Take::Trim},
               {L("EE_ADDR2"), L("ADDRESS2"), Take::Trim},   {L("INCOR_SSN"), L("INCORR_SSN"), Take::Trim},
               {L("INCOR_NAM"), L("INCORR_NAME"), Take::Trim}, {L("YR_CORR"), L("YEAR"), Take::Trim},
               {L("EE_CORR"), L("CORR_NAME"), Take::ByBox, K::Mark}};
  // Each box as previously reported and as corrected.
  const struct {
    const char *pre, *corr, *fromPre, *fromCorr;
    K kind;
  } pairs[] = {
      {"WAGES", "CORR_WAGE", "PRE_BOX1", "CORR_BOX1", K::Amount},
      {"FEDTX_WH", "CORR_TXWH", "PRE_BOX2", "CORR_BOX2", K::Amount},
      {"SS_WAGES", "CORR_SSWG", "PRE_BOX3", "CORR_BOX3", K::Amount},
      {"SSTX_WH", "CORR_SSTX", "PRE_BOX4", "CORR_BOX4", K::Amount},
      {"MED_WAGES", "CORR_MED", "PRE_BOX5", "CORR_BOX5", K::Amount},
      {"MEDTX_WH", "CORR_MTAX", "PRE_BOX6", "CORR_BOX6", K::Amount},
      {"SS_TIPS", "CORR_SSTP", "PRE_BOX7", "CORR_BOX7", K::Amount},
      {"ALLOC_TPS", "CORR_ALLO", "PRE_BOX8", "CORR_BOX8", K::Amount},
      {"ADV_PMT", "CORR_ADV", "PRE_BOX9", "CORR_BOX9", K::Amount},
      {"DEPENDENT", "CORR_DEPEND", "PRE_BOX10", "CORR_BOX10", K::Amount},
      {"NONQUALIFIED", "CORR_NON", "PRE_BOX11", "CORR_BOX11", K::Amount},
      {"STAT_EE", "CORR_STAT", "PRE_STAT_EMP", "CORR_STAT_EMP", K::Mark},
      {"RETIRE_PLAN", "CORR_RETIRE", "PRE_RET_PLAN", "CORR_RET_PLAN", K::Mark},
      {"THIRD_PARTY", "CORR_3RD_PARTY", "PRE_SICKPAY", "CORR_SICKPAY", K::Mark},
  };
  for (const auto &p : pairs) {
    m.returns.push_back({L(p.pre), L(p.fromPre), Take::ByBox, p.kind});
    m.returns.push_back({L(p.corr), L(p.fromCorr), Take::ByBox, p.kind});
  }
  for (const char *l : {"A", "B", "C", "D"}) {
    const QString x = L(l);
    m.returns.push_back({L("CODE12") + x, L("PRE_CODE12") + x, Take::Upper});
    m.returns.push_back({L("AMT12") + x, L("PRE_AMT12") + x, Take::ByBox, K::Amount});
    m.returns.push_back({L("CORR_CODE12") + x, L("CORR_CODE12") + x, Take::Upper});
    m.returns.push_back({L("CORR_AMT12") + x, L("CORR_AMT12") + x, Take::ByBox, K::Amount});
  }
  for (const char *n : {"1", "2", "3"}) {
    const QString x = L(n);
    m.returns.push_back({L("OTHER") + x, L("PRE_BOX14_") + x, Take::Upper});
    m.returns.push_back({L("CORR_OTHER") + x, L("CORR_BOX14_") + x, Take::Upper});
  }
  for (const char *n : {"1", "2"}) {
    const QString x = L(n);
    for (const char *side : {"", "CORR_"}) {
      const QString to = L(side), from = *side ? L("CORR_") : L("PRE_");
      m.returns.push_back({to + L("STATE") + x, from + L("STATE") + x, Take::Upper});
      m.returns.push_back({to + L("STATE_LN") + x, from + L("ST_ID") + x, Take::Upper});
      m.returns.push_back({to + L("STWG") + x, from + L("ST_WAGE") + x, Take::ByBox, K::Amount});
      m.returns.push_back({to + L("STTX") + x, from + L("ST_TAX") + x, Take::ByBox, K::Amount});
      m.returns.push_back({to + L("LCWG") + x, from + L("LC_WAGE") + x, Take::ByBox, K::Amount});
      m.returns.push_back({to + L("LCTX") + x, from + L("LC_TAX") + x, Take::ByBox, K::Amount});
      m.returns.push_back({to + L("LCNAME") + x, from + L("LC_NAME") + x, Take::Upper});
    }
  }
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
  return all;
}

}  // namespace

const ModuleDef *FindModule(const QString &code) {
  static const std::map<QString, ModuleDef> modules = Build();
  auto it = modules.find(code);
  return it == modules.end() ? nullptr : &it->second;
}

}  // namespace imports

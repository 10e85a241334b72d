// The import modules: each return type's differences from the common
// import (importmodule.h), one table per type.
#include <map>

#include "import/importmodule.h"

namespace imports {

namespace {

using Take = ReturnColumn::Take;
using K = formdata::Kind;

QString L(const char *s) { return QString::fromLatin1(s); }

ModuleDef W2() {
  ModuleDef m;
  m.code = L("W2");
  m.staging = L("y14W2");
  m.sheetColumns = 54;
  struct C {
    const char *name;
    int width;
  };
  // Sheet columns A to BB fill the staging columns in order, except box 9,
  // which the workbook does not carry.
  const C cols[] = {{"FIRSTNAME", 50},     {"MIDNAME", 1},       {"LASTNAME", 50},     {"SUFFIX", 3},
                    {"SSN", 20},           {"ADDR_LN1", 40},     {"ADDR_LN2", 40},     {"CITY", 40},
                    {"STATE", 2},          {"ZIP", 10},          {"CONTROL_NO", 20},   {"BOX1", 15},
                    {"BOX2", 15},          {"BOX3", 15},         {"BOX4", 15},         {"BOX5", 15},
                    {"BOX6", 15},          {"BOX7", 15},         {"BOX8", 15},         {"BOX9", 0},
                    {"BOX10", 15},         {"BOX11", 15},        {"BOX12A_CODE", 2},   {"BOX12A_YEAR", 2},
                    {"BOX12A_AMT", 15},    {"BOX12B_CODE", 2},   {"BOX12B_YEAR", 2},   {"BOX12B_AMT", 15},
                    {"BOX12C_CODE", 2},    {"BOX12C_YEAR", 2},   {"BOX12C_AMT", 15},   {"BOX12D_CODE", 2},
                    {"BOX12D_YEAR", 2},    {"BOX12D_AMT", 15},   {"STAT_EMPLOYEE", 1}, {"RETIRE_PLAN", 1},
                    {"SICKPAY", 1},        {"BOX14_1", 16},      {"BOX14_2", 16},      {"BOX14_3", 16},
                    {"BOX14_4", 16},       {"STATE_1", 2},       {"STATE_ID1", 20},    {"STATE_WAGE_1", 15},
                    {"STATE_TAX_1", 15},   {"LOCAL_WAGE_1", 15}, {"LOCAL_TAX_1", 15},  {"LOCAL_NAME1", 7},
                    {"STATE_2", 2},        {"STATE_ID2", 20},    {"STATE_WAGE_2", 15}, {"STATE_TAX_2", 15},
                    {"LOCAL_WAGE_2", 15},  {"LOCAL_TAX_2", 15},  {"LOCAL_NAME2", 7}};
  int sheet = 0;
  for (const C &c : cols) {
    const bool fromSheet = c.width > 0;
    m.columns.push_back({L(c.name), c.width, fromSheet ? ++sheet : 0});
  }
  m.tin = L("SSN");
  m.first = L("FIRSTNAME");
  m.middle = L("MIDNAME");
  m.last = L("LASTNAME");
  m.suffix = L("SUFFIX");
  m.street1 = L("ADDR_LN1");
  m.street2 = L("ADDR_LN2");
  m.city = L("CITY");
  m.state = L("STATE");
  m.zip = L("ZIP");
  m.tinForm = TinForm::Ssn;
  m.noun = L("SSN");
  m.person = {{L("FNAME"), L("FIRSTNAME")}, {L("MNAME"), L("MIDNAME")}, {L("LNAME"), L("LASTNAME")},
              {L("SUFFIX"), L("SUFFIX")},   {L("SSN"), L("SSN")},        {L("CITY"), L("CITY")},
              {L("STATE"), L("STATE")},     {L("ZIP"), L("ZIP")}};
  const std::pair<const char *, const char *> boxes[] = {
      {"EE_SSN", "SSN"},           {"CONTR_NO", "CONTROL_NO"},  {"EE_FNAME", "FIRSTNAME"},   {"EE_MNAME", "MIDNAME"},
      {"EE_LNAME", "LASTNAME"},    {"EE_SUFFIX", "SUFFIX"},     {"EE_ADDR1", "ADDR_LN1"},    {"EE_ADDR2", "ADDR_LN2"},
      {"WAGES", "BOX1"},           {"FEDTX_WH", "BOX2"},        {"SS_WAGES", "BOX3"},        {"SSTX_WH", "BOX4"},
      {"MED_WAGES", "BOX5"},       {"MEDTX_WH", "BOX6"},        {"SS_TIPS", "BOX7"},         {"ALLOC_TIPS", "BOX8"},
      {"ADV_EIC", "BOX9"},         {"DEP_BENF", "BOX10"},       {"NON_AMT", "BOX11"},        {"BX13_COD1", "BOX12A_CODE"},
      {"BX13_YR1", "BOX12A_YEAR"}, {"BX13_AMT1", "BOX12A_AMT"}, {"BX13_COD2", "BOX12B_CODE"}, {"BX13_YR2", "BOX12B_YEAR"},
      {"BOX13_LN2", "BOX12B_AMT"}, {"BX13_COD3", "BOX12C_CODE"}, {"BX13_YR3", "BOX12C_YEAR"}, {"BOX13_LN3", "BOX12C_AMT"},
      {"BX13_COD4", "BOX12D_CODE"}, {"BX13_YR4", "BOX12D_YEAR"}, {"BOX13_LN4", "BOX12D_AMT"}, {"STAT_EE", "STAT_EMPLOYEE"},
      {"RET_PLN", "RETIRE_PLAN"},  {"SICKPAY", "SICKPAY"},      {"OTH_LN1", "BOX14_1"},      {"OTH_LN2", "BOX14_2"},
      {"OTH_LN3", "BOX14_3"},      {"OTH_LN4", "BOX14_4"},      {"STATE_LN1", "STATE_1"},    {"E_ID_LN1", "STATE_ID1"},
      {"STATE_LN2", "STATE_2"},    {"E_ID_LN2", "STATE_ID2"},   {"STWGS_LN1", "STATE_WAGE_1"}, {"STWGS_LN2", "STATE_WAGE_2"},
      {"STTX_LN1", "STATE_TAX_1"}, {"STTX_LN2", "STATE_TAX_2"}, {"LOCWG_LN1", "LOCAL_WAGE_1"}, {"LOCWG_LN2", "LOCAL_WAGE_2"},
      {"LOCTX_LN1", "LOCAL_TAX_1"}, {"LOCTX_LN2", "LOCAL_TAX_2"}, {"LOC_LN1", "LOCAL_NAME1"}, {"LOC_LN2", "LOCAL_NAME2"},
  };
  for (const auto &[col, from] : boxes) m.returns.push_back({L(col), L(from)});
  m.returns.push_back({L("EMP_CITY"),
                       L("CASE WHEN TRIM(CITY) <> '' AND TRIM(STATE) <> '' THEN TRIM(TRIM(CITY) || ', ' || "
                         "UPPER(STATE) || ' ' || ZIP) ELSE '' END"),
                       Take::Expr});
  m.fixed = {{L("YEAR"), L("'X'")}, {L("VOID"), L("''")}, {L("BEN_BX1"), L("''")}, {L("EE_FNAM"), L("''")}};
  m.account = L("CONTROL_NO");
  m.efileAgency = L("SSA");
  return m;
}

std::map<QString, ModuleDef> Build() {
  std::map<QString, ModuleDef> all;
  for (ModuleDef m : {W2()}) all.emplace(m.code, m);
  return all;
}

}  // namespace

const ModuleDef *FindModule(const QString &code) {
  static const std::map<QString, ModuleDef> modules = Build();
  auto it = modules.find(code);
  return it == modules.end() ? nullptr : &it->second;
}

}  // namespace imports

// The W-2c import's staging table. The import screen drops it when it
// opens and has it made again, empty, when a return type is picked.
#include "data/dbobj.h"

using sql::ColumnType;

namespace {

struct Group {
  int width;
  const char *names;
};

// Text columns in creation order; every column but the last is text.
constexpr Group kY14W2CText[] = {
    {20, "CORR_SSN"}, {1, "CORR_NAME"}, {50, "FIRSTNAME"}, {1, "MI"}, {50, "LASTNAME"}, {10, "SUFFIX"},
    {40, "ADDRESS1 ADDRESS2 CITY"}, {2, "STATE"}, {10, "ZIP"}, {20, "INCORR_SSN"}, {50, "INCORR_NAME"},
    {15, "PRE_BOX1 CORR_BOX1 PRE_BOX2 CORR_BOX2 PRE_BOX3 CORR_BOX3 PRE_BOX4 CORR_BOX4 PRE_BOX5 CORR_BOX5 "
         "PRE_BOX6 CORR_BOX6 PRE_BOX7 CORR_BOX7 PRE_BOX8 CORR_BOX8 PRE_BOX9 CORR_BOX9 PRE_BOX10 CORR_BOX10 "
         "PRE_BOX11 CORR_BOX11"},
    {2, "PRE_CODE12A"}, {15, "PRE_AMT12A"}, {2, "CORR_CODE12A"}, {15, "CORR_AMT12A"},
    {2, "PRE_CODE12B"}, {15, "PRE_AMT12B"}, {2, "CORR_CODE12B"}, {15, "CORR_AMT12B"},
    {2, "PRE_CODE12C"}, {15, "PRE_AMT12C"}, {2, "CORR_CODE12C"}, {15, "CORR_AMT12C"},
    {2, "PRE_CODE12D"}, {15, "PRE_AMT12D"}, {2, "CORR_CODE12D"}, {15, "CORR_AMT12D"},
    {1, "PRE_STAT_EMP PRE_RET_PLAN PRE_SICKPAY CORR_STAT_EMP CORR_RET_PLAN CORR_SICKPAY"},
    {20, "PRE_BOX14_1 PRE_BOX14_2 PRE_BOX14_3 CORR_BOX14_1 CORR_BOX14_2 CORR_BOX14_3"},
    {2, "PRE_STATE1"}, {20, "PRE_ST_ID1"}, {15, "PRE_ST_WAGE1 PRE_ST_TAX1"},
    {2, "CORR_STATE1"}, {20, "CORR_ST_ID1"}, {15, "CORR_ST_WAGE1 CORR_ST_TAX1"},
    {2, "PRE_STATE2"}, {20, "PRE_ST_ID2"}, {15, "PRE_ST_WAGE2 PRE_ST_TAX2"},
    {2, "CORR_STATE2"}, {20, "CORR_ST_ID2"}, {15, "CORR_ST_WAGE2 CORR_ST_TAX2"},
    {15, "PRE_LC_WAGE1 PRE_LC_TAX1"}, {20, "PRE_LC_NAME1"}, {15, "CORR_LC_WAGE1 CORR_LC_TAX1"}, {20, "CORR_LC_NAME1"},
    {15, "PRE_LC_WAGE2 PRE_LC_TAX2"}, {20, "PRE_LC_NAME2"}, {15, "CORR_LC_WAGE2 CORR_LC_TAX2"}, {20, "CORR_LC_NAME2"},
    {4, "YEAR"},
};

}  // namespace

bool DBObj::CreateY14W2C() {
  try {
    sql::TableDef td{QStringLiteral("y14W2C"), {}, {}};
    for (const auto &g : kY14W2CText) {
      for (const auto &name : QString::fromLatin1(g.names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        td.columns << sql::ColumnDef{name, ColumnType::Text, g.width, QString(), false, true};
    }
    td.columns << sql::ColumnDef{QStringLiteral("COMPFEDID"), ColumnType::Long, 4, QString(), true, true};
    Connection().createTable(td);
    return true;
  } catch (...) {
    return false;
  }
}

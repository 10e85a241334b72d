// Table creators and the column builders they share. Creators do not trap:
// a failure (a table of that name exists, no database open) is thrown to
// the caller and leaves the database as it was.
#include "data/dbobj.h"

using sql::ColumnDef;
using sql::ColumnType;
using sql::TableDef;

namespace {

bool addColumn(TableDef &td, const QString &name, ColumnType type, int size, const QString &defaultValue,
               bool required, bool allowZeroLength) {
  td.columns << ColumnDef{name, type, size, defaultValue, required, allowZeroLength};
  return true;
}

}  // namespace

void DBObj::CreateTable(const TableDef &def) {
  if (!db_) throw sql::Error(91, QStringLiteral("Object variable or With block variable not set"));
  db_->createTable(def);
}

bool DBObj::AddTextFieldWithDefault(TableDef &td, const QString &name, int size, const QString &defaultValue,
                                    bool required, bool allowZeroLength) {
  return addColumn(td, name, ColumnType::Text, size, defaultValue, required, allowZeroLength);
}
bool DBObj::AddTextField(TableDef &td, const QString &name, int size, bool required, bool allowZeroLength) {
  return addColumn(td, name, ColumnType::Text, size, {}, required, allowZeroLength);
}
bool DBObj::AddText6Field(TableDef &td, const QString &name, bool required, bool allowZeroLength) {
  return addColumn(td, name, ColumnType::Text, 6, {}, required, allowZeroLength);
}
bool DBObj::AddBooleanField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::Boolean, 1, {}, required, true);
}
bool DBObj::AddIntegerField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::Integer, 2, {}, required, true);
}
bool DBObj::AddLongField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::Long, 4, {}, required, true);
}
bool DBObj::AddCurrencyField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::Currency, 8, {}, required, true);
}
bool DBObj::AddSingleField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::Single, 4, {}, required, true);
}
bool DBObj::AddDoubleField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::Double, 8, {}, required, true);
}
bool DBObj::AddDateField(TableDef &td, const QString &name, bool required) {
  return addColumn(td, name, ColumnType::DateTime, 8, {}, required, true);
}

namespace {

// A compact way to list many columns of one kind.
struct Cols {
  ColumnType type;
  int size;
  QStringList names;
};

}  // namespace

bool DBObj::CreateID() {
  TableDef td{QStringLiteral("ID"), {}, {}};
  AddTextField(td, QStringLiteral("ProgramName"), 50, true, false);
  AddSingleField(td, QStringLiteral("Version"), true);
  AddIntegerField(td, QStringLiteral("NumberStarts"), true);
  td.indexes << sql::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("ProgramName"), QStringLiteral("Version")}, true, true};
  CreateTable(td);
  return true;
}

bool DBObj::CreateEINList() {
  TableDef td{QStringLiteral("EIN_Validation"), {}, {}};
  AddTextFieldWithDefault(td, QStringLiteral("Location"), 50, QString(), false, true);
  AddTextFieldWithDefault(td, QStringLiteral("Prefixes"), 2, QString(), false, true);
  CreateTable(td);
  return true;
}

bool DBObj::CreateStateID() {
  TableDef td{QStringLiteral("StateID"), {}, {}};
  AddTextFieldWithDefault(td, QStringLiteral("Comp_ID"), 10, QString(), true, true);
  AddTextFieldWithDefault(td, QStringLiteral("CompName"), 50, QString(), true, true);
  AddTextFieldWithDefault(td, QStringLiteral("State"), 2, QString(), true, true);
  AddTextFieldWithDefault(td, QStringLiteral("StateID"), 20, QString(), false, true);
  CreateTable(td);
  return true;
}

bool DBObj::CreateNOXML() { return false; }

namespace {

void addAll(TableDef &td, const QList<Cols> &groups) {
  for (const auto &g : groups) {
    for (const auto &n : g.names) addColumn(td, n, g.type, g.size, {}, false, true);
  }
}

QStringList split(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

constexpr ColumnType T = ColumnType::Text;
constexpr ColumnType I = ColumnType::Integer;
constexpr ColumnType D = ColumnType::Double;

}  // namespace

bool DBObj::CreateTempW3() {
  TableDef td{QStringLiteral("TempW3"), {}, {}};
  addAll(td, {{I, 2, split("COMPFEDID")},
              {T, 11, split("CTRL_NO")},
              {T, 1, split("941-CHKBX MIL_CHKBX 943_CHKBX CT1_CHKBX 942_CHKBX MDGVT_CHKBX")},
              {I, 2, split("TOT_FORMS")},
              {T, 25, split("ESTAB_NUM")},
              {T, 11, split("E_FEDID")},
              {T, 50, split("E_NAME")},
              {T, 30, split("E_ADDRLN1 E_ADDRLN2 E_CSZ")},
              {T, 11, split("OTHER_EIN")},
              {D, 8, split("WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TPS ADV_EIC DEP_BENF NON_PLAN DEF_COMP")},
              {T, 2, split("STATE_1")},
              {T, 30, split("STATE_LN1")},
              {T, 2, split("STATE_2")},
              {T, 30, split("STATE_LN2")},
              {T, 40, split("CONTACT_NAME")},
              {T, 15, split("PHONE FAX")},
              {T, 30, split("EMAIL")},
              {T, 50, split("NAMELIST")},
              {T, 30, split("BOX13")},
              {D, 8, split("BOX15")}});
  CreateTable(td);
  return true;
}

bool DBObj::CreateTempW3C() {
  TableDef td{QStringLiteral("TempW3C"), {}, {}};
  addAll(td, {{I, 2, split("COMPFEDID FORMCOUNT")},
              {T, 5, split("YR_CORR FORM_NAME")},
              {T, 50, split("E_NAME E_ADDRLN1 E_ADDRLN2 E_CSZ")},
              {T, 11, split("EST_NUM E_FEDID")},
              {T, 2, split("STATE_1")},
              {T, 15, split("E_ID_1")},
              {T, 1, split("941_CHKBX 943_CHKBX CT1_CHKBX MLT_CHKBX HSHD_CHKBX MED_CHKBX 218_CHKBX")},
              {T, 15, split("E_SSA")},
              {T, 11, split("E_INCOR_EIN")},
              {T, 15, split("E_INCOR_EST E_INCOR_SSA")},
              {D, 8, split("WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TPS")},
              {T, 15, split("LBL_MISC_1 LBL_MISC_2 LBL_MISC_3")},
              {D, 8, split("MISC_1 MISC_2 MISC_3 STWGS_LN1 STTX_LN1 LOCWG_LN1 LOCTX_LN1")},
              {D, 8, split("CORR_WAGES CORR_TXWH CORR_SSWG CORR_SSTX CORR_MED CORR_MTAX CORR_SSTP CORR_ALLO "
                           "CORR_MSC1 CORR_MSC2 CORR_MSC3 CORR_STWG CORR_STTX CORR_LCWG CORR_LCTX")},
              {D, 8, split("CHNG_WAGES CHNG_FDTX CHNG_SSWG CHNG_SSTX CHNG_MED CHNG_MTAX CHNG_SSTP CHNG_ALLO "
                           "CHNG_MSC1 CHNG_MSC2 CHNG_MSC3 CHNG_STWG CHNG_STTX CHNG_LCWG CHNG_LCTX")},
              {T, 50, split("DESC1 DESC2")},
              {T, 1, split("ADJ_YES ADJ_NO")}});
  AddDateField(td, QStringLiteral("DATEFILED"), true);
  addAll(td, {{T, 50, split("CONTACT_NAME")}, {T, 15, split("PHONE FAX")}, {T, 30, split("EMAIL")}});
  CreateTable(td);
  return true;
}

bool DBObj::CreateTemp1096() {
  TableDef td{QStringLiteral("Temp1096"), {}, {}};
  addAll(td, {{I, 2, split("COMPFEDID")},
              {T, 11, split("FEDERALID")},
              {T, 50, split("P_NAME")},
              {T, 40, split("P_ADDRLN1 P_CSZ P_CONTACT")},
              {T, 15, split("P_PHONE")},
              {T, 11, split("P_SSN")},
              {I, 2, split("totCount")},
              {D, 8, split("FEDTAX TotalAmt")},
              {T, 1, split("CHKFINAL W2G 1098 1098E 1098T 1099A 1099B 1099C 1099DIV 1099G 1099INT 1099LTC "
                           "1099MISC 1099MSA 1099OID 1099PATR 1099R 1099S 5498 5498MSA")}});
  CreateTable(td);
  return true;
}

bool DBObj::CreatePrintW2() {
  TableDef td{QStringLiteral("PrintW2"), {}, {}};
  addAll(td, {{T, 11, split("FEDERALID")},
              {T, 50, split("E_NAME E_ADDRLN1 E_CSZ")},
              {T, 15, split("CONTR_NO")},
              {T, 70, split("EE_FULL")},
              {T, 50, split("EE_ADDR1 EMP_CITY")},
              {T, 11, split("EE_SSN")},
              {D, 8, split("WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TIPS ADV_EIC DEP_BENF NON_AMT BEN_BX1")},
              {T, 2, split("BX13_COD1")},
              {T, 20, split("BX13_AMT1")},
              {T, 2, split("BX13_COD2")},
              {T, 20, split("BOX13_LN2")},
              {T, 2, split("BX13_COD3")},
              {T, 20, split("BOX13_LN3 OTH_LN1 OTH_LN2 OTH_LN3")},
              {T, 1, split("STAT_EE DECEASED PEN_PLN LEG_REP DEF_COMP")},
              {T, 2, split("STATE_LN1")},
              {T, 30, split("E_ID_LN1")},
              {T, 2, split("STATE_LN2")},
              {T, 30, split("E_ID_LN2")},
              {D, 8, split("STWGS_LN1 STWGS_LN2 STTX_LN1 STTX_LN2")},
              {T, 15, split("LOC_LN1 LOC_LN2")},
              {D, 8, split("LOCWG_LN1 LOCWG_LN2 LOCTX_LN1 LOCTX_LN2")}});
  CreateTable(td);
  return true;
}

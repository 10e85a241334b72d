#include "data/worktables.h"

#include "data/dbobj.h"
#include "platform/sqldatabase.h"

namespace Globals {

namespace {

// The marks go through the one connection, keyed once at open.
void setAttributes(const QList<TableAttribute> &list) {
  sql::Database &c = db().Connection();
  for (const auto &t : list) c.setTableAttributes(QString::fromLatin1(t.table), t.attributes);
}

}  // namespace

const QList<TableAttribute> &WorkTables() {
  static const QList<TableAttribute> list = {
      {"ErrorCount", 2},    {"Paste Errors", 2},  {"TxtStateID", 2},     {"TxtPayer", 2},
      {"TxtPayee", 2},      {"TempW3C", 2},       {"TempW3", 0},         {"TempStateID", 2},
      {"TempPrintW3C", 2},  {"TempPrintW3", 0},   {"PrintW2G", 2},       {"PrintW2C", 2},
      {"PrintW2", 2},       {"Print99S", 2},      {"Print99R", 2},       {"Print99Q", 2},
      {"Print99PATR", 2},   {"Print99OID", 2},    {"Print99MSA", 2},     {"Print99MISC", 2},
      {"Print99LTC", 2},    {"Print99INT", 2},    {"Print99H", 2},       {"Print99G", 2},
      {"Print99DIV", 2},    {"Print99CAP", 2},    {"Print99C", 2},       {"Print99B", 2},
      {"Print99A", 2},      {"Print98T", 2},      {"Print98E", 2},       {"Print98", 2},
      {"Print5498MSA", 2},  {"Print5498ESA", 2},  {"Print5498", 2},      {"Print3921", 2},
      {"Print3922", 2},     {"TempPrint1096", 0}, {"Temp1096", 0},
      {"TempPayerType", 2}, {"TempPayerErr", 2},  {"TempPayer", 0},      {"TempPayeeErr", 0},
      {"TempPayee", 2},     {"PayerType", 2},     {"PayeeCntErr", 0},    {"OtherStateID", 2},
      {"OtherPayer", 2},    {"OtherPayee", 2},    {"ExportPayer", 2},    {"ExportPayee", 2},
      {"v2013Company", 2},  {"v2013Person", 2},   {"v2013ControlID", 2}, {"v2013StateID", 2},
      {"v2013FormAlign", 2}, {"v2013Recipient", 2}, {"PriorVersionLocation", 0}, {"RVX1098", 2},
      {"RVX1098T", 2},      {"RVX1099DIV", 2},    {"RVX1099INT", 2},     {"RVX1099MISC", 2},
      {"RVX1099RET", 2},    {"RVX1099S", 2},      {"RVXW2S", 2},         {"RVXrollover", 2},
  };
  return list;
}

const QList<TableAttribute> &FormTables() {
  static const QList<TableAttribute> list = {
      {"y141098", 0},     {"y141098E", 0},    {"y141098T", 0},    {"y141099A", 0},   {"y141099B", 0},
      {"y141099C", 0},    {"y141099CAP", 0},  {"y141099DIV", 0},  {"y141099G", 0},   {"y141099H", 0},
      {"y141099INT", 0},  {"y141099LTC", 0},  {"y141099MISC", 0}, {"y141099MSA", 0}, {"y141099OID", 0},
      {"y141099PATR", 0}, {"y141099Q", 0},    {"y141099R", 0},    {"y141099S", 0},   {"y143921", 0},
      {"y143922", 0},     {"y145498", 0},     {"y145498ESA", 0},  {"y145498MSA", 0}, {"y14W2", 0},
      {"y14W2C", 0},      {"y14W2G", 0},      {"LogFile", 0},
  };
  return list;
}

void HideWorkTables() { setAttributes(WorkTables()); }

void UnhideFormTables() { setAttributes(FormTables()); }

// The file in use must still answer: its schema page is read again.
void ProbeDatabase() { db().Connection().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); }

}  // namespace Globals

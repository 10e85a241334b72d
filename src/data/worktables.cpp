/*
 * Builds two ordered lists of table names with their attribute flags and writes them through the
 * open connection, one table at a time. WorkTables() and FormTables() only merge fixed names with
 * the caller's names and touch no database. HideWorkTables() and UnhideFormTables() hand those
 * lists to setAttributes(), which does the writing.
 */
#include "data/worktables.h"

#include "data/statements.h"
#include "platform/sqldatabase.h"

namespace Globals {

namespace {

// The marks go through the one connection, keyed once at open.
void setAttributes(const QList<TableAttribute> &list) {
  sql::Database &c = db().Connection();
  for (const auto &t : list) c.setTableAttributes(t.table, t.attributes);
}

// The names are read as Latin-1, so literals given here must stay within that character set.
QList<TableAttribute> Marked(std::initializer_list<const char *> tables, int attributes) {
  QList<TableAttribute> list;
  for (const char *t : tables) list.push_back({QString::fromLatin1(t), attributes});
  return list;
}

QList<TableAttribute> Marked(const QStringList &tables, int attributes) {
  QList<TableAttribute> list;
  for (const QString &t : tables) list.push_back({t, attributes});
  return list;
}

}  // namespace

// The flag is not 2 throughout: TempW3, TempPrintW3 and several others carry 0 and so stay
// ordinary tables. The types' names are spliced in at fixed places: with types.print holding only
// "A", {"A", 2} comes eleventh, right after the ten fixed entries.
QList<TableAttribute> WorkTables(const TypeTables &types) {
  QList<TableAttribute> list = {
      {QStringLiteral("ErrorCount"), 2},   {QStringLiteral("Paste Errors"), 2}, {QStringLiteral("TxtStateID"), 2},
      {QStringLiteral("TxtPayer"), 2},     {QStringLiteral("TxtPayee"), 2},     {QStringLiteral("TempW3C"), 2},
      {QStringLiteral("TempW3"), 0},       {QStringLiteral("TempStateID"), 2},  {QStringLiteral("TempPrintW3C"), 2},
      {QStringLiteral("TempPrintW3"), 0},
  };
  list += Marked(types.print, 2);
  list += QList<TableAttribute>{{QStringLiteral("TempPrint1096"), 0}, {QStringLiteral("Temp1096"), 0}};
  list += Marked({"TempPayerType", "TempPayerErr"}, 2);
  list += QList<TableAttribute>{{QStringLiteral("TempPayer"), 0}, {QStringLiteral("TempPayeeErr"), 0}};
  list += Marked({"TempPayee", "PayerType"}, 2);
  list += QList<TableAttribute>{{QStringLiteral("PayeeCntErr"), 0}};
  list += Marked({"OtherStateID", "OtherPayer", "OtherPayee", "ExportPayer", "ExportPayee", "v2013Company",
                  "v2013Person", "v2013ControlID", "v2013StateID", "v2013FormAlign", "v2013Recipient"},
                 2);
  list += QList<TableAttribute>{{QStringLiteral("PriorVersionLocation"), 0}};
  list += Marked(types.exported, 2);
  list += Marked({"RVXrollover"}, 2);
  return list;
}

QList<TableAttribute> FormTables(const TypeTables &types) {
  QList<TableAttribute> list = Marked(types.staging, 0);
  // LogFile comes last, so a staging table missing before it leaves LogFile's flag unset too.
  list.push_back({QStringLiteral("LogFile"), 0});
  return list;
}

void HideWorkTables(const TypeTables &types) { setAttributes(WorkTables(types)); }

void UnhideFormTables(const TypeTables &types) { setAttributes(FormTables(types)); }

// The file in use must still answer: its schema page is read again.
void ProbeDatabase() { db().Connection().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); }

}  // namespace Globals

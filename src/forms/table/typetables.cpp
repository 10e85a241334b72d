/*
 * Builds table names, type codes and SQL statements from the form entries; it runs none of the
 * statements and keeps no list between calls. Most lists walk Every(), so table-only types take
 * part and registration order holds, unless an entry states a place of its own.
 */
#include "forms/table/typetables.h"

#include <algorithm>

#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"

namespace formtable {

QString PrintTableOf(const Entry &type) {
  // Looks the type up again by its code, so a changed copy of an entry with a data module still
  // gets the table's own name. Table-only types are not found there and use the name in the entry
  // passed in.
  const Entry *data = DataEntry(type.code);
  if (data) return data->printTable;
  return type.printTable.isEmpty() ? QStringLiteral("Print") + type.code : type.printTable;
}

QStringList PrintTables() {
  QStringList t;
  for (const Entry &e : All())
    if (!e.transmittal) t << PrintTableOf(e);
  for (const Entry &e : Every())
    if (e.tableOnly && !e.printTable.isEmpty()) t << e.printTable;
  return t;
}

QStringList StagingTables() {
  QStringList t;
  for (const Entry &e : Every())
    if (!e.transmittal) t << QStringLiteral("y14") + e.code;
  return t;
}

QStringList ExportTables() {
  QStringList t;
  for (const Entry &e : Every())
    if (!e.exportFile.table.isEmpty()) t << e.exportFile.table;
  return t;
}

QStringList SwitchColumnsSql() {
  QStringList sql;
  // The column name comes already quoted, so the pattern puts no quotes round %1. The default
  // gives 0 to rows that do not state the switch.
  for (const Entry &e : Every())
    if (!e.transmittal)
      sql << QStringLiteral("ALTER TABLE \"PERSON\" ADD COLUMN %1 BOOLEAN NOT NULL DEFAULT 0").arg(e.switchColumn());
  return sql;
}

QStringList Box1096ColumnsSql() {
  QStringList sql;
  for (const Entry &e : Every())
    if (!e.transmittal && e.box1096 > 0)
      sql << QStringLiteral("ALTER TABLE \"1096\" ADD COLUMN %1 TEXT(1) COLLATE NOCASE DEFAULT ''").arg(e.switchColumn());
  return sql;
}

QStringList PayeeFileTypes() {
  QStringList codes;
  for (const Entry &e : Every())
    if (!e.transmittal && e.inPayeeFile && e.payeeFileAfter.isEmpty()) codes << e.code;
  // A type placed after another follows it; one placed after a type the
  // file does not list goes last.
  for (const Entry &e : Every()) {
    if (e.transmittal || !e.inPayeeFile || e.payeeFileAfter.isEmpty()) continue;
    // A type goes directly behind its anchor, so of two with the same anchor the later registered
    // stands nearer: A, B with C then D after A gives A, D, C, B. An anchor that is itself placed
    // has to be registered earlier to be found.
    const qsizetype after = codes.indexOf(e.payeeFileAfter, 0);
    codes.insert(after < 0 ? codes.size() : after + 1, e.code);
  }
  return codes;
}

QStringList PayeeFileColumnsSql() {
  QStringList out;
  for (const QString &code : PayeeFileTypes())
    out << QStringLiteral("ALTER TABLE \"ExportPayee\" ADD COLUMN %1 TEXT(5) COLLATE NOCASE").arg(sql::quoteIdentifier(code));
  return out;
}

QStringList EfileScreenTypes() {
  std::vector<const Entry *> listed;
  for (const Entry &e : Every())
    if (e.efileScreenPlace > 0) listed.push_back(&e);
  // Stable, so types with the same place keep the order of registration. A place of 0 leaves a
  // type off the screen.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Entry *a, const Entry *b) { return a->efileScreenPlace < b->efileScreenPlace; });
  QStringList codes;
  for (const Entry *e : listed) codes << e->code;
  return codes;
}

QStringList EfileDroppedTypes() {
  QStringList codes;
  for (const Entry &e : Every())
    if (e.efileDropsPayeeTables) codes << e.code;
  return codes;
}

}  // namespace formtable

#include "print/printquery.h"

#include "data/columnscache.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/stored.h"
#include "platform/sqltable.h"

namespace print {

bool PrepareTempPrint(const PrintForm &f) {
  DBBatch batch;
  QStringList texts;
  try {
    for (const sql::ColumnDef &c : dbcolumns::Of(f.printTable))
      if (c.type == sql::ColumnType::Text || c.type == sql::ColumnType::Memo) texts << c.name;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("SELECT * FROM ") + f.printTable, QStringLiteral("Delete Query"));
    batch.Fail();
    return batch.Commit();
  }
  if (!stored::QuotePass(f.printTable, texts, true, QStringLiteral("RestoreQuotes ") + f.printTable)) batch.Fail();
  const QString query = sql::quoteIdentifier(f.query());
  const QString create = QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %2 ORDER BY rowid")
                             .arg(query, sql::quoteIdentifier(f.printTable));
  // A saved query already made with this very text is kept: making it anew
  // changes the schema, which throws away every prepared statement, and a
  // run would do that for each of its jobs.
  bool current = false;
  if (!batch.Failed()) {
    try {
      current = db().Connection().scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND "
                                                        "name = ? COLLATE NOCASE"),
                                         {f.query()}) == QVariant(create);
    } catch (const sql::Error &) {
      current = false;  // made anew below
    }
  }
  if (!current) {
    batch.Run(QStringLiteral("DROP VIEW IF EXISTS ") + query, QStringLiteral("Delete Query"));
    batch.Run(create, QStringLiteral("Create Query"));
  }
  return batch.Commit();
}

QString SortOrder(const PrintForm &f, const QString &sortChoice) {
  QStringList columns;
  if (sortChoice == QLatin1String("First Name"))
    columns = {f.firstName, f.lastName, QStringLiteral("ID_CLIENT")};
  else if (sortChoice == QLatin1String("Last Name"))
    columns = {f.lastName, f.firstName, QStringLiteral("ID_CLIENT")};
  else if (sortChoice == QLatin1String("Company Name") && !f.name2.isEmpty())
    columns = {f.name2, QStringLiteral("ID_CLIENT")};
  else if (sortChoice == kSortTin)
    columns = {f.tinColumn, QStringLiteral("ID_CLIENT")};
  if (columns.isEmpty()) return {};
  QStringList parts;
  for (const QString &c : columns)
    parts << sql::quoteIdentifier(f.printTable) + QLatin1Char('.') + sql::quoteIdentifier(c) +
                 QStringLiteral(" COLLATE NOCASE");
  return QStringLiteral("ORDER BY ") + parts.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

}  // namespace print

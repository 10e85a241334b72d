#include "print/printquery.h"

#include "data/columnscache.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/formdata/printrows.h"
#include "platform/sqltable.h"

namespace print {

bool PrepareTempPrint(const PrintForm &f, qint64 afterRowid) {
  DBBatch batch;
  QStringList texts, selected;
  // A void filler's row keeps the values the sort orders and the totals'
  // closing steps look for ("QZR", "ZZZ"); on paper its form shows the
  // void mark alone.
  static const QStringList kept = {QStringLiteral("VOID"), formdata::kRowKind, QStringLiteral("COMPFEDID"),
                                   QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT")};
  try {
    for (const sql::ColumnDef &c : dbcolumns::Of(f.printTable)) {
      if (c.type == sql::ColumnType::Text || c.type == sql::ColumnType::Memo) texts << c.name;
      const QString column = sql::quoteIdentifier(c.name);
      selected << (kept.contains(c.name, Qt::CaseInsensitive)
                       ? column
                       : QStringLiteral("CASE WHEN %1 = '%2' THEN NULL ELSE %3 END AS %3")
                             .arg(sql::quoteIdentifier(formdata::kRowKind), formdata::kVoidRow, column));
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("SELECT * FROM ") + f.printTable, QStringLiteral("Delete Query"));
    batch.Fail();
    return batch.Commit();
  }
  if (!stored::QuotePass(f.printTable, texts, true, QStringLiteral("RestoreQuotes ") + f.printTable, afterRowid))
    batch.Fail();
  const QString query = sql::quoteIdentifier(f.query());
  // Of the connection's temporary schema: the file holds no view of the
  // program's.
  const QString view = QStringLiteral("VIEW %1 AS SELECT %2 FROM main.%3 ORDER BY rowid")
                           .arg(query, selected.join(QStringLiteral(", ")), sql::quoteIdentifier(f.printTable));
  const QString create = QStringLiteral("CREATE TEMP ") + view;
  // A saved query already made with this very text is kept: making it anew
  // changes the schema, which throws away every prepared statement, and a
  // run would do that for each of its jobs.
  bool current = false;
  if (!batch.Failed()) {
    try {
      current = db().Connection().scalar(QStringLiteral("SELECT sql FROM sqlite_temp_master WHERE type = 'view' AND "
                                                        "name = ? COLLATE NOCASE"),
                                         {f.query()}) == QVariant(QStringLiteral("CREATE ") + view);
    } catch (const sql::Error &) {
      current = false;  // made anew below
    }
  }
  if (!current) {
    batch.Run(QStringLiteral("DROP VIEW IF EXISTS temp.") + query, QStringLiteral("Delete Query"));
    batch.Run(create, QStringLiteral("Create Query"));
  }
  return batch.Commit();
}

}  // namespace print

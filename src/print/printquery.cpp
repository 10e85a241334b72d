#include "print/printquery.h"

#include "data/columnscache.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/formdata/printrows.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqltable.h"

namespace print {

namespace {

// The saved query of the type over its print table of those columns, read
// from `from`, as the file's list of objects keeps it: a void filler's row
// keeps the values the sort orders and the totals' closing steps look for
// ("QZR", "ZZZ"); on paper its form shows the void mark alone.
QString QueryText(const PrintForm &f, const QStringList &columns, const QString &from) {
  static const QStringList kept = {QStringLiteral("VOID"), formdata::kRowKind, QStringLiteral("COMPFEDID"),
                                   QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT")};
  QStringList selected;
  for (const QString &name : columns) {
    const QString column = sql::quoteIdentifier(name);
    selected << (kept.contains(name, Qt::CaseInsensitive)
                     ? column
                     : QStringLiteral("CASE WHEN %1 = '%2' THEN NULL ELSE %3 END AS %3")
                           .arg(sql::quoteIdentifier(formdata::kRowKind), formdata::kVoidRow, column));
  }
  return QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3 ORDER BY rowid")
      .arg(sql::quoteIdentifier(f.query()), selected.join(QStringLiteral(", ")), from);
}

}  // namespace

bool PrepareTempPrint(const PrintForm &f, qint64 afterRowid) {
  DBBatch batch;
  QStringList texts, columns;
  try {
    for (const sql::ColumnDef &c : dbcolumns::Of(f.printTable)) {
      if (c.type == sql::ColumnType::Text || c.type == sql::ColumnType::Memo) texts << c.name;
      columns << c.name;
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
  const QString view = QueryText(f, columns, QStringLiteral("main.") + sql::quoteIdentifier(f.printTable));
  const QString create = QString(view).replace(0, 6, QStringLiteral("CREATE TEMP"));
  // A saved query already made with this very text is kept: making it anew
  // changes the schema, which throws away every prepared statement, and a
  // run would do that for each of its jobs.
  bool current = false;
  if (!batch.Failed()) {
    try {
      current = db().Connection().scalar(QStringLiteral("SELECT sql FROM sqlite_temp_master WHERE type = 'view' AND "
                                                        "name = ? COLLATE NOCASE"),
                                         {f.query()}) == QVariant(view);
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

QList<sql::SchemaObject> EarlierQueries(sql::Database &d, const QString &database) {
  QList<sql::SchemaObject> out;
  for (const PrintForm &f : PrintForms()) {
    QStringList columns;
    try {
      for (auto c = d.forwardQuery(QStringLiteral("PRAGMA %1.table_info(%2)")
                                       .arg(sql::quoteIdentifier(database), sql::quoteIdentifier(f.printTable)));
           !c->eof(); c->moveNext())
        columns << c->text(QStringLiteral("name"));
    } catch (const sql::Error &) {
      continue;  // a file without the table holds no query over it
    }
    if (columns.isEmpty()) continue;
    const QString table = sql::quoteIdentifier(f.printTable);
    const QString view = QStringLiteral("view");
    // As the runs made it in the file, over the table of the file it lay
    // in; and, before a void filler printed its mark alone, every column
    // as it stood.
    out << sql::SchemaObject{view, f.query(), f.printTable, QueryText(f, columns, table)}
        << sql::SchemaObject{view, f.query(), f.printTable,
                             QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %2 ORDER BY rowid")
                                 .arg(sql::quoteIdentifier(f.query()), table)};
  }
  return out;
}

}  // namespace print

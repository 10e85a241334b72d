// The copy step and the helpers every step shares.
#include <QStringList>
#include <algorithm>

#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/stagedcolumns.h"
#include "platform/sqlerrors.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"

namespace imports {

bool Read(DBBatch &batch, Recordset &rows, const QString &sql, const sql::Params &params) {
  if (batch.Failed()) return false;
  if (db().OpenSnap(rows, sql, params)) return true;
  batch.Fail();
  return false;
}

bool Step(DBBatch &batch, std::unique_ptr<sql::ForwardCursor> &rows, const QString &sql, const sql::Params &params) {
  if (batch.Failed()) return false;
  if (db().OpenForward(rows, sql, params)) return true;
  batch.Fail();
  return false;
}

std::optional<qint64> Number(DBBatch &batch, const QString &sql, const sql::Params &params) {
  Recordset r;
  if (!Read(batch, r, sql, params)) return std::nullopt;
  const qint64 n = r->eof() ? 0 : r->value(0).toLongLong();
  db().CloseSnap(r);
  return n;
}

QString Quoted(const QString &name) { return !name.isEmpty() && name[0].isDigit() ? u'[' + name + u']' : name; }

namespace {

sql::TableDef StagingTable(const ModuleDef &m) {
  sql::TableDef td{m.staging, {}, {}};
  for (const StageColumn &c : m.columns)
    td.columns << sql::ColumnDef{c.name, sql::ColumnType::Text, c.width, {}, false, true};
  td.columns << sql::ColumnDef{QStringLiteral("COMPFEDID"), sql::ColumnType::Long, 4, {}, false, true};
  return td;
}

}  // namespace

QStringList StagingTableSql(const ModuleDef &m) {
  return {sql::createTableSql(StagingTable(m)),
          QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
              .arg(sql::quoteIdentifier(m.staging + QStringLiteral("_Payee")), sql::quoteIdentifier(m.staging),
                   sql::quoteIdentifier(m.tin))};
}

QStringList GeneratedStagingTablesSql() {
  QStringList out;
  for (const ImportType &t : ImportTypes())
    if (const ModuleDef *m = t.module(); m && m->stagingFromColumns) out << StagingTableSql(*m);
  return out;
}

bool KeepStagingTable(DBBatch &batch, const ModuleDef &m) {
  if (!m.stagingFromColumns || batch.Failed()) return !batch.Failed();
  QList<sql::ColumnDef> have;
  try {
    if (sql::Database *d = db().GetDBHandle()) have = d->columns(m.staging);
  } catch (const sql::Error &) {
    have.clear();  // no such table
  }
  const QList<sql::ColumnDef> want = StagingTable(m).columns;
  const auto same = [](const sql::ColumnDef &a, const sql::ColumnDef &b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.type == b.type && a.size == b.size;
  };
  if (std::equal(have.begin(), have.end(), want.begin(), want.end(), same)) return true;
  const QString label = QStringLiteral("Make ") + m.staging;
  batch.Run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql::quoteIdentifier(m.staging)), label);
  for (const QString &statement : StagingTableSql(m)) batch.Run(statement, label);
  return !batch.Failed();
}

bool CopyToStaging(DBBatch &batch, const ModuleDef &m, PayerId companyId, const RowSource &rows, const QString &year,
                   const Progress &progress, StagedColumns *seen) {
  if (progress) progress(m.copyingText.isEmpty() ? QStringLiteral("Copying %1 tax...").arg(m.code) : m.copyingText);
  QStringList names, marks;
  for (const StageColumn &c : m.columns) {
    names << c.name;
    marks << QStringLiteral("?");
  }
  names << QStringLiteral("COMPFEDID");
  marks << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(m.staging, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  // A value is staged whole: the check lists one too long for its column
  // rather than keep part of it.
  const QString label = QStringLiteral("Copy ") + m.staging;
  // Every value goes in as the check's first pass would leave it (never
  // NULL, capitals where the module keeps them, "0" as no amount where it
  // says so), so that pass is not needed after this copy. Amounts go in
  // already in their stored form where the check would take
  // them as they are ("0" as no amount where the module says so), so the
  // check rewrites no row for them; an amount it refuses stays as typed for
  // the check to list.
  const QStringList amountColumns = m.AmountColumns(), signedAmounts = m.SignedAmountColumns();
  std::vector<int> amountOf;  // per staged column: 0 none, 1 amount, 2 signed amount
  std::vector<bool> upperOf;  // per staged column: kept in capitals (ASCII letters, as the engine's UPPER)
  for (const StageColumn &c : m.columns) {
    amountOf.push_back(!amountColumns.contains(c.name) ? 0 : signedAmounts.contains(c.name) ? 2 : 1);
    upperOf.push_back(m.upper.contains(c.name, Qt::CaseInsensitive));
  }
  if (batch.Failed()) return false;
  // One statement, prepared once, takes every row.
  std::unique_ptr<sql::Statement> insert;
  try {
    insert = std::make_unique<sql::Statement>(db().Connection(), sql);
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), sql, label);
    return false;
  }
  const int companyAt = int(m.columns.size());
  bool copied = true;
  // Binds one row's cells, each in the form it is staged in.
  const auto bindRow = [&](const QStringList &cells) {
    for (std::size_t i = 0; i < m.columns.size(); ++i) {
      const StageColumn &c = m.columns[i];
      QString v;
      if (c.sheet > 0) {
        const QString cell = cells.value(c.sheet - 1).trimmed();
        v = richconst::EscapeQuotes(cell);
      }
      if (!m.year.isEmpty() && c.name == m.year) v = year;
      if (amountOf[i] != 0 && !v.isEmpty()) {
        if (m.blankZeroAmounts && v == QLatin1String("0"))
          v.clear();
        else if (QString stored; richconst::AmountFault(v, m.amountLimit, c.name, amountOf[i] == 2, &stored).isEmpty())
          v = stored;
      }
      const auto lower = [](QChar ch) { return ch >= u'a' && ch <= u'z'; };
      if (upperOf[i] && std::any_of(v.cbegin(), v.cend(), lower))
        for (QChar &ch : v)
          if (lower(ch)) ch = QChar(ch.unicode() - 32);
      if (seen) seen->See(i, v);
      insert->bind(int(i), v);
    }
  };
  const bool read = rows([&](const QStringList &cells) {
    if (!copied) return;
    try {
      bindRow(cells);
      insert->bind(companyAt, qint64(companyId));
      insert->run();
      if (seen) seen->SeeRow(db().GetDBHandle()->lastInsertRowId());
    } catch (const sql::Error &e) {
      batch.Fail(e.number(), sql, label);
      copied = false;
    }
  });
  return copied && read;
}

}  // namespace imports

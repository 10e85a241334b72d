// The copy step and the helpers every step shares.
#include <QStringList>
#include <algorithm>

#include "data/dbobj.h"
#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst.h"
#include "import/cleanrules.h"
#include "import/importmodule.h"
#include "import/heldimport.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/rowrules.h"
#include "import/stagedcolumns.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfile.h"
#include "platform/sqlstatement.h"
#include "platform/sqltable.h"

namespace imports {

bool Read(DBBatch &batch, Recordset &rows, sql::Hold why, const QString &sql, const sql::Params &params) {
  if (batch.Failed()) return false;
  if (db().OpenSnap(rows, why, sql, params)) return true;
  batch.Fail();
  return false;
}

bool Step(DBBatch &batch, std::unique_ptr<sql::ForwardCursor> &rows, const QString &sql, const sql::Params &params) {
  if (batch.Failed()) return false;
  if (db().OpenForward(rows, sql, params)) return true;
  batch.Fail();
  return false;
}

bool Each(DBBatch &batch, const QString &sql, const sql::Params &params,
          const std::function<void(const sql::ForwardCursor &)> &each) {
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!Step(batch, rows, sql, params)) return false;
  try {
    for (; !rows->eof() && !batch.Failed(); rows->moveNext()) each(*rows);
  } catch (const sql::Error &) {
    batch.Fail();
  }
  return !batch.Failed();
}

std::optional<qint64> Number(DBBatch &batch, const QString &sql, const sql::Params &params) {
  Recordset r;
  if (!Read(batch, r, sql::Hold::FirstRow, sql, params)) return std::nullopt;
  const qint64 n = r->eof() ? 0 : r->value(0).toLongLong();
  db().CloseSnap(r);
  return n;
}

bool UpdateBySlices(DBBatch &batch, const QString &table, const QString &update, const QString &label,
                    const sql::Params &params) {
  // A few thousand rows a statement: the list stays small, and the
  // statements few.
  constexpr qint64 kSlice = 8192;
  const auto first = Number(batch, QStringLiteral("SELECT MIN(rowid) FROM %1").arg(table));
  const auto last = Number(batch, QStringLiteral("SELECT MAX(rowid) FROM %1").arg(table));
  if (!first || !last) return false;
  for (qint64 from = *first; from <= *last && !batch.Failed(); from += kSlice) {
    sql::Params p = params;
    p << from << from + kSlice - 1;
    batch.Run(update, label, p);
  }
  return !batch.Failed();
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
  if (batch.Failed()) return false;
  // The table is kept, emptied, only where the file holds it and its
  // index in the program's very definitions and nothing beside them (no
  // constraint, index, trigger or view of the file's own, which would see
  // every row staged); otherwise whatever holds its names goes first and
  // it is made again.
  QList<sql::SchemaObject> definitions;
  if (m.stagingFromColumns) {
    const QStringList made = StagingTableSql(m);
    definitions = {{QStringLiteral("table"), m.staging, m.staging, made.at(0)},
                   {QStringLiteral("index"), m.staging + QStringLiteral("_Payee"), m.staging, made.at(1)}};
  } else {
    definitions = DBObj::ProgramDefinitionsOf(m.staging);
  }
  if (definitions.isEmpty()) return true;  // made with the file, and held by the open check
  try {
    sql::makeFresh(db().Connection(), definitions);
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), QStringLiteral("CREATE TABLE ") + m.staging, QStringLiteral("Make ") + m.staging);
  }
  return !batch.Failed();
}

namespace {

// How a sheet row's cells become the values staged: trimmed and whole (the
// check refuses a value too long for its column rather than keep part of
// it), apostrophes as double quotes, the year corrected where the module
// takes one. Every value is as the check's first pass would leave it
// (never NULL, and the rules of that pass applied), so that pass is not
// needed after the copy. Amounts are in their stored form where the check
// would take them as they are, so the check rewrites no row for them; an
// amount it refuses stays as typed for the check to list.
class RowForm {
 public:
  RowForm(const ModuleDef &m, const QString &year) : m_(m), year_(year), rules_(CleanRulesOf(m, false)) {
    const QStringList amountColumns = m.AmountColumns(), signedAmounts = m.SignedAmountColumns();
    for (std::size_t i = 0; i < m.columns.size(); ++i) {
      const StageColumn &c = m.columns[i];
      if (amountColumns.contains(c.name)) amounts_.emplace_back(i, signedAmounts.contains(c.name));
      if (!m.year.isEmpty() && c.name == m.year)
        yearAt_.push_back(i);  // takes the year corrected, whatever the sheet holds
      else
        cells_.emplace_back(i, c.sheet > 0 ? c.sheet - 1 : -1);
    }
  }
  // `out` keeps its values from the row before: each is given again here.
  void Form(const QStringList &cells, std::vector<QString> &out) const {
    if (out.size() != m_.columns.size()) out.assign(m_.columns.size(), QString());
    // Most cells of a sheet are empty, and stay so.
    for (const auto &[i, at] : cells_) {
      QString &v = out[i];
      if (at < 0 || at >= cells.size() || cells.at(at).isEmpty()) {
        if (!v.isNull()) v = QString();
        continue;
      }
      const QString &cell = cells.at(at);
      // A cell without blanks at its ends and without an apostrophe, as
      // most are, is its own trimmed and escaped text.
      if (cell.front().isSpace() || cell.back().isSpace() ||
          std::find(cell.cbegin(), cell.cend(), QLatin1Char('\'')) != cell.cend())
        v = richconst::EscapeQuotes(cell.trimmed());
      else
        v = cell;
    }
    for (const std::size_t i : yearAt_) out[i] = year_;
    rules_.Clean(out, CleanPass::Copy);
    for (const auto &[i, minus] : amounts_)
      if (QString &v = out[i]; !v.isEmpty())
        if (QString stored; richconst::AmountFault(v, m_.amountLimit, m_.columns[i].name, minus, &stored).isEmpty())
          v = std::move(stored);
  }

 private:
  const ModuleDef &m_;
  const QString &year_;
  const CleanRules rules_;
  std::vector<std::pair<std::size_t, bool>> amounts_;     // the amount columns' places, and whether each takes a minus
  std::vector<std::pair<std::size_t, qsizetype>> cells_;  // per staged column but the year's: its place, its cell's (-1 none)
  std::vector<std::size_t> yearAt_;                       // the staged columns that take the year corrected
};

QString CopyingText(const ModuleDef &m) {
  return m.copyingText.isEmpty() ? QStringLiteral("Copying %1 tax...").arg(m.code) : m.copyingText;
}

// The insert of a staged row: its rowid first where it is given its place,
// the staged columns, then the payer key.
QString CopyInsert(const ModuleDef &m, bool atRowid) {
  QStringList names, marks;
  if (atRowid) {
    names << QStringLiteral("rowid");
    marks << QStringLiteral("?");
  }
  for (const StageColumn &c : m.columns) {
    names << c.name;
    marks << QStringLiteral("?");
  }
  names << QStringLiteral("COMPFEDID");
  marks << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(m.staging, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// The one insert of the copy, prepared once for every row: the staged
// columns, then the payer key.
std::unique_ptr<sql::Statement> PrepareCopy(DBBatch &batch, const ModuleDef &m, QString &sql, QString &label) {
  sql = CopyInsert(m, false);
  label = QStringLiteral("Copy ") + m.staging;
  if (batch.Failed()) return nullptr;
  try {
    return std::make_unique<sql::Statement>(db().Connection(), sql);
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), sql, label);
    return nullptr;
  }
}

}  // namespace

QString RefusedCellsNote(const ModuleDef &m, const QList<sheet::RefusedCell> &refused, std::vector<QString> &values) {
  QStringList notes;
  for (const sheet::RefusedCell &cell : refused) {
    bool named = false;
    for (std::size_t i = 0; i < m.columns.size() && i < values.size(); ++i) {
      const StageColumn &c = m.columns[i];
      if (c.sheet != cell.col + 1 || c.name == m.year) continue;
      if (cell.Unknown()) values[i].clear();
      notes << cell.Words(c.name);
      named = true;
    }
    // A line refused by its count of fields, past the template's columns.
    if (!named && !cell.Unknown()) notes << cell.Words();
  }
  return notes.join(kFaultSeparator);
}

namespace {

// What refuses a row with refused cells: the note naming them, whether
// an amount's cell is among them, and their columns. The row's values lose
// those cells'.
StagedColumns::RefusedCells RefusalOf(const ModuleDef &m, const QList<sheet::RefusedCell> &refused,
                                      std::vector<QString> &values) {
  if (refused.isEmpty()) return {};
  const QStringList amounts = m.AmountColumns();
  bool amount = false;
  QStringList columns;
  for (const sheet::RefusedCell &cell : refused)
    for (const StageColumn &c : m.columns)
      if (c.sheet == cell.col + 1 && cell.Unknown()) {
        amount = amount || amounts.contains(c.name);
        columns << c.name;
      }
  return {RefusedCellsNote(m, refused, values), amount, columns};
}

}  // namespace

bool CopyToStaging(DBBatch &batch, const ModuleDef &m, PayerId companyId, const RowSource &rows, const QString &year,
                   const Progress &progress, StagedColumns *seen) {
  if (progress) progress(CopyingText(m));
  QString sql, label;
  const std::unique_ptr<sql::Statement> insert = PrepareCopy(batch, m, sql, label);
  if (!insert) return false;
  const RowForm form(m, year);
  const int companyAt = int(m.columns.size());
  bool copied = true;
  std::vector<QString> values;
  const bool read = rows(RowTake([&](const QStringList &cells, const QList<sheet::RefusedCell> &refused) {
    if (!copied) return;
    try {
      form.Form(cells, values);
      const StagedColumns::RefusedCells refusal = RefusalOf(m, refused, values);
      // The note of a refused cell is kept by `seen`: without it the row
      // could not be refused, and the copy fails rather than stage it.
      if (!refusal.note.isEmpty() && !seen) {
        batch.Fail();
        copied = false;
        return;
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (seen) seen->See(i, values[i]);
        insert->bind(int(i), values[i]);
      }
      insert->bind(companyAt, qint64(companyId));
      insert->run();
      if (seen) {
        const qint64 rowid = db().GetDBHandle()->lastInsertRowId();
        seen->SeeRow(rowid);
        if (!refusal.note.isEmpty()) seen->SeeRefusedCells(rowid, refusal);
      }
    } catch (const sql::Error &e) {
      batch.Fail(e.number(), sql, label);
      copied = false;
    }
  }));
  return copied && read;
}

bool HoldRows(const ModuleDef &m, PayerId companyId, const RowSource &rows, const QString &year,
              const Progress &progress, RowJudge &judge, HeldImport &held, const StageRow &stage) {
  if (progress) progress(CopyingText(m));
  const RowForm form(m, year);
  const QByteArray company = QByteArray::number(companyId);
  std::vector<QString> values;
  const std::vector<QString> none(m.columns.size());
  bool staged = true;
  const bool read = rows(RowTake([&](const QStringList &cells, const QList<sheet::RefusedCell> &refused) {
    if (!staged) return;
    form.Form(cells, values);
    const qsizetype place = held.rows.size();
    const StagedColumns::RefusedCells refusal = RefusalOf(m, refused, values);
    for (std::size_t i = 0; i < values.size(); ++i) held.seen.See(i, values[i]);
    held.seen.SeeRow(place + 1);
    // A row with refused cells is refused by the staged checks, with its
    // other faults.
    bool changed = false;
    const RowJudge::Verdict verdict =
        refusal.note.isEmpty() ? judge.Judge(values, changed, &held.seen, place) : RowJudge::Verdict::Staged;
    if (!refusal.note.isEmpty()) {
      held.seen.SeeRefusedCells(place + 1, refusal);
      judge.Stage(values);
    }
    if (verdict == RowJudge::Verdict::Staged && stage) {
      held.rows.append(none, company);
      held.failing.push_back(place);
      staged = stage(place, cells, values);
      return;
    }
    held.rows.append(values, company);
    if (verdict != RowJudge::Verdict::Passes) return;
    held.passing.push_back(place);
    if (judge.Unfinished()) held.unfinished.push_back(place + 1);
    if (changed) held.changed.push_back(place);
  }));
  return read && staged;
}

StageAt::StageAt(DBBatch &batch, const ModuleDef &m, PayerId companyId)
    : batch_(batch), m_(m), companyId_(companyId) {
  sql_ = CopyInsert(m, true);
  label_ = QStringLiteral("Copy ") + m.staging;
  if (batch.Failed()) return;
  try {
    insert_ = std::make_unique<sql::Statement>(db().Connection(), sql_);
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), sql_, label_);
  }
}

bool StageAt::Row(qsizetype place, const std::vector<QString> &values) {
  if (!insert_ || batch_.Failed()) return false;
  try {
    insert_->bind(0, qint64(place) + 1);
    // The values stay bound from row to row: an empty one (most cells of a
    // row are) is bound again only where the row before held another.
    emptyBound_.resize(values.size(), false);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const bool empty = values[i].isEmpty();
      if (empty && emptyBound_[i]) continue;
      insert_->bind(int(i) + 1, values[i]);
      emptyBound_[i] = empty;
    }
    insert_->bind(int(values.size()) + 1, companyId_);
    insert_->runRebinding();
  } catch (const sql::Error &e) {
    emptyBound_.clear();
    batch_.Fail(e.number(), sql_, label_);
    return false;
  }
  return true;
}

bool StageAt::Held(const HeldImport &held, const sql::HeldPlaces &places) {
  if (!insert_ || batch_.Failed()) return false;
  // Each run below clears what it bound.
  emptyBound_.clear();
  std::vector<QByteArrayView> values;
  try {
    for (const qsizetype p : places) {
      held.rows.row(p, values);
      insert_->bind(0, qint64(p) + 1);
      for (std::size_t i = 0; i + 1 < values.size(); ++i)
        insert_->bindUtf8(int(i) + 1, values[i].isEmpty() ? "" : values[i].data(), int(values[i].size()));
      insert_->bind(held.company + 1, companyId_);
      insert_->run();
    }
  } catch (const sql::Error &e) {
    batch_.Fail(e.number(), sql_, label_);
    return false;
  }
  return !held.rows.failed() && !batch_.Failed();
}

bool StageHeld(DBBatch &batch, const ModuleDef &m, const HeldImport &held) {
  QString sql, label;
  const std::unique_ptr<sql::Statement> insert = PrepareCopy(batch, m, sql, label);
  if (!insert) return false;
  std::vector<QByteArrayView> values;
  try {
    for (qsizetype p = 0; p < held.rows.size(); ++p) {
      held.rows.row(p, values);
      for (std::size_t i = 0; i + 1 < values.size(); ++i)
        insert->bindUtf8(int(i), values[i].isEmpty() ? "" : values[i].data(), int(values[i].size()));
      insert->bind(held.company, values.back().toLongLong());
      insert->run();
      // The judge's rowids are the places: the staging table was emptied.
      if (db().GetDBHandle()->lastInsertRowId() != p + 1) {
        batch.Fail();
        return false;
      }
    }
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), sql, label);
    return false;
  }
  return !batch.Failed();
}

void CleanHeld(const RowJudge &judge, HeldImport &held) {
  std::vector<QByteArrayView> values;
  std::vector<QString> texts;
  for (const qsizetype p : held.changed) {
    held.rows.row(p, values);
    texts.assign(values.size() - 1, QString());
    for (std::size_t i = 0; i + 1 < values.size(); ++i) texts[i] = QString::fromUtf8(values[i]);
    const QByteArray company = values.back().toByteArray();
    judge.Clean(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) held.seen.SeeCleaned(i, texts[i]);
    held.rows.replace(p, texts, company);
  }
}

}  // namespace imports

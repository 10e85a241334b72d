/*
 * Reads, saves and deletes a payer's W-3c totals for a corrected year, and gives the screen its
 * year list and state figures. Reads go through one helper that tells a failed read from an empty
 * result. A year is shown from its stored row, or else built into a work table, so showing it
 * writes no W3C row; the save creates a missing row. Save and delete each gather their statements
 * in one unit and commit at the end, so a failed step keeps nothing. The box lists come from the
 * form table, so screen and save follow the same definition.
 */
#include "totals/modw3c.h"

#include "data/statements.h"
#include "data/richconst.h"
#include "data/stored.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "data/dbbatch.h"
#include "payers/payerpropagation.h"
#include "people/payersave.h"
#include "totals/amounts.h"
#include "totals/payerfirst.h"
#include "totals/typedkeep.h"
#include "totals/w3cbuild.h"
#include "totals/work.h"
#include "work/records.h"

namespace modW3C {

namespace {

using stored::Esc;
using totals::Work;

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// Describes to the shared state-line code which W-2c rows to read and which columns to sum. The
// three params must stay in the order of the question marks in rows. The two amount lists run in
// parallel: an entry of amounts2 is the second-line column of the entry at the same place in
// amounts1.
totals::StateLines W2CLines(const Returns &r) {
  totals::StateLines l;
  l.table = QStringLiteral("W2C");
  l.rows = QStringLiteral("COMPFEDID = ? AND E_FEDIDNO = ? AND YR_CORR = ?");
  l.params = {r.companyId, r.ein, r.year};
  l.state1 = QStringLiteral("STATE1");
  l.state2 = QStringLiteral("STATE2");
  l.amounts1 = QStringList{"STWG1", "STTX1", "LCWG1", "LCTX1", "CORR_STWG1", "CORR_STTX1", "CORR_LCWG1", "CORR_LCTX1"};
  l.amounts2 = QStringList{"STWG2", "STTX2", "LCWG2", "LCTX2", "CORR_STWG2", "CORR_STTX2", "CORR_LCWG2", "CORR_LCTX2"};
  return l;
}

// One read: its rows as texts, nothing when it could not be read.
std::optional<QStringList> Texts(const QString &text, const sql::Params &params, const QString &from) {
  // Only the first column is read, and a null becomes an empty text. An empty list means no rows
  // matched; nothing means the read failed, even if some rows had already been fetched.
  QStringList out;
  try {
    auto c = db().GetDBHandle()->forwardQuery(text, params);
    for (; !c->eof(); c->moveNext()) out << c->value(0).toString();
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, from);
    return std::nullopt;
  }
  return out;
}

}  // namespace

// Built once, on first use, as pointers into the form table's own boxes, which must therefore
// outlive the list. Date boxes are left out, which is why SaveW3C adds DATEFILED by itself.
const std::vector<const formtable::Box *> &Columns() {
  static const std::vector<const formtable::Box *> columns = [] {
    std::vector<const formtable::Box *> out;
    for (const formtable::Box &b : formtable::Find(QStringLiteral("W3C"))->boxes)
      if (b.kind != formtable::Kind::Date) out.push_back(&b);
    return out;
  }();
  return columns;
}

// Each amount box of the W-3c's rows is followed by its corrected box.
const std::vector<AmountPair> &AmountPairs() {
  static const std::vector<AmountPair> pairs = [] {
    std::vector<AmountPair> out;
    const formtable::Box *reported = nullptr;
    for (const formtable::Box &b : formtable::Find(QStringLiteral("W3C"))->boxes) {
      // Pairing counts amount boxes only, so other kinds may stand between the two halves. Amounts
      // A, B, C, D give (A, B) and (C, D). One unpaired amount box added in the middle would shift
      // every pair after it, and an odd last one is dropped.
      if (b.kind != formtable::Kind::Amount) continue;
      if (!reported) {
        reported = &b;
        continue;
      }
      out.push_back({reported, &b});
      reported = nullptr;
    }
    return out;
  }();
  return pairs;
}

// A year of counted W-2cs whose W-3c the file lacks (a file of an earlier
// version) is listed too: it is shown built from them and made at Save.
std::optional<QStringList> YearListW3C(PayerId companyId) {
  // UNION drops duplicates: W3C rows for 2019 and 2020 with counted W-2cs for 2020 and 2021 give
  // 2019, 2020, 2021, and the empty entry is put in front afterwards.
  auto years = Texts(QStringLiteral("SELECT y FROM (SELECT COALESCE(YR_CORR, '') AS y FROM W3C WHERE COMPFEDID = ? "
                                    "UNION SELECT w.YR_CORR FROM W2C w WHERE w.COMPFEDID = ? AND "
                                    "COALESCE(w.YR_CORR, '') <> '' AND UPPER(COALESCE(w.YEAR, '')) = 'X' AND "
                                    "UPPER(COALESCE(w.VOID, '')) <> 'X') ORDER BY y"),
                     {companyId, companyId}, QStringLiteral("Year list W3C"));
  if (years) years->prepend(QString());
  return years;
}

// Nothing means the read failed; an empty text means there is no row or its date is null.
std::optional<QString> DateFiledW3C(PayerId companyId, const QString &year) {
  const auto dates = Texts(QStringLiteral("SELECT COALESCE(DATEFILED, '') FROM W3C WHERE COMPFEDID = ? AND "
                                          "YR_CORR = ? LIMIT 1"),
                           {companyId, year}, QStringLiteral("Display Date"));
  if (!dates) return std::nullopt;
  return dates->isEmpty() ? QString() : dates->front();
}

std::optional<Shown> ShowYearW3C(PayerId companyId, const QString &year) {
  const auto stored = Texts(QStringLiteral("SELECT 1 FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ? LIMIT 1"),
                            {companyId, year}, QStringLiteral("Check W3C"));
  if (!stored) return std::nullopt;
  if (!stored->isEmpty()) return Shown::Stored;
  DBBatch batch;
  totals::ShowW3C(batch, companyId, year);
  if (!batch.Commit()) return std::nullopt;
  return Shown::Built;
}

// The payer's result is reset to empty on the NoRow and Failed exits below, because his changes
// share this batch and are dropped with it; the caller must not act on them.
Saved SaveW3C(const W3CValues &v, payers::PayerSaved *payer) {
  if (v.companyId <= 0) return Saved::Failed;
  QStringList sets;
  sql::Params params;
  for (const formtable::Box *b : Columns()) {
    // The payer's copies are his save's.
    if (payers::CopiesPayer(QStringLiteral("W3C"), b->column)) continue;
    // A column missing from the map reads as an empty text and still enters the SET list, so the
    // caller has to supply each box not skipped above or its stored value is overwritten.
    const QString text = v.columns.value(b->column);
    sets << q(b->column) + QStringLiteral(" = ?");
    switch (b->kind) {
      case formtable::Kind::Number: params << qint64(richconst::LeadingAmount(text)); break;
      case formtable::Kind::Amount: params << Esc(richconst::RemoveCommas(text)); break;
      default: params << Esc(text); break;
    }
  }
  if (!v.dateFiled.isEmpty()) {
    sets << QStringLiteral("DATEFILED = ?");
    params << Esc(v.dateFiled);
  }
  // The key values go last, after the optional date, to match the WHERE placeholders that follow
  // the SET list.
  params << v.companyId << v.year;
  DBBatch batch;
  // The contact is the payer's, as every build of the row takes it: it goes
  // into his record and every copy of it, judged first.
  const QString form = QStringLiteral("The W-3c");
  if (const auto undone = totals::SavePayerFirst<Saved>(batch, v.companyId, v.contact, form, payer)) return *undone;
  const QString update = QStringLiteral("UPDATE W3C SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE COMPFEDID = ? AND YR_CORR = ?");
  // An update that finds no row has stored nothing: the row is built from
  // the year's W-2cs first, and without them nothing is kept.
  if (batch.Run(update, QStringLiteral("Update W3C"), params) && batch.RowsAffected() == 0 &&
      totals::BuildW3C(batch, v.companyId, v.year))
    batch.Run(update, QStringLiteral("Update W3C"), params);
  // This test has to come before the clean-up below, whose own statement would replace the
  // affected-row count. Marking the batch failed before the commit drops the payer's changes too.
  if (!batch.Failed() && batch.RowsAffected() == 0) {
    batch.Fail();
    batch.Commit();
    if (payer) *payer = {};
    return Saved::NoRow;
  }
  typedkeep::Remove(batch, typedkeep::Table::W3C, QStringLiteral("YR_CORR = ''"), {}, QStringLiteral("Clean up W3C"));
  if (!batch.Commit()) {
    if (payer) *payer = {};
    return Saved::Failed;
  }
  return Saved::Kept;
}

bool DeleteW3C(PayerId companyId, const QString &year, const QString &ein, qint64 formCount) {
  if (companyId <= 0) return false;
  Work work;
  work.Run(QStringLiteral("DELETE FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ? AND E_FEDIDNO = ?"),
           QStringLiteral("Delete Related W2C"), {companyId, year, ein});
  // The user deletes the year's W-3c: what it held typed goes with it.
  typedkeep::Discard(work, typedkeep::Table::W3C, companyId, year,
                     QStringLiteral("COMPFEDID = ? AND YR_CORR = ? AND E_FEDIDNO = ? AND FORMCOUNT = ?"),
                     {companyId, year, ein, formCount}, QStringLiteral("Delete Extra W3C"));
  // Runs after the W-2c delete, since NOT EXISTS looks at what is left. It is not limited to the
  // year: a payee with returns for 2019 and 2020 keeps the switch when 2020 is deleted.
  work.Run(QStringLiteral("UPDATE PERSON SET W2C = 0 WHERE CompanyID = ? AND W2C <> 0 AND NOT EXISTS (SELECT 1 FROM "
                          "W2C w WHERE w.COMPFEDID = PERSON.CompanyID AND w.PERSID = PERSON.PersID)"),
           QStringLiteral("ReSet W2C Switch"), {companyId});
  // The payer's W-2c returns of the year went, and the switches of the
  // payees left without one.
  work::records().returnsWritten(companyId, QStringLiteral("W2C"));
  return work.Commit();
}

// The choices and the figures below use the same W2CLines description, so both read the same
// returns.
std::optional<QStringList> StateListW3C(const Returns &r) { return totals::StateChoices(W2CLines(r)); }

std::optional<totals::StateFigures> StateInfoW3C(const Returns &r, const QString &state) {
  return totals::FiguresOf(W2CLines(r), state);
}

std::optional<QString> IncorrectStateIdW3C(const Returns &r, const QString &state) {
  for (const char *line : {"1", "2"}) {
    const auto ids = Texts(QStringLiteral("SELECT COALESCE(STATE_LN%1, '') FROM W2C WHERE STATE%1 = ? AND "
                                          "COMPFEDID = ? AND E_FEDIDNO = ? AND YR_CORR = ? LIMIT 1")
                               .arg(QLatin1String(line)),
                           {state, r.companyId, r.ein, r.year}, QStringLiteral("Incorrect State ID"));
    if (!ids) return std::nullopt;
    if (!ids->isEmpty() && !ids->front().isEmpty()) return ids->front();
  }
  return QString();
}

}  // namespace modW3C

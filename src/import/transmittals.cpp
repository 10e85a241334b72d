#include "import/transmittals.h"

#include <QMap>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/statements.h"
#include "data/richconst.h"
#include "import/importsql.h"
#include "platform/heldrows.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/typedkeep.h"

namespace imports {

bool ClearTransmittal(DBBatch &batch, const ImportType &type, PayerId companyId, const QStringList &years) {
  const QString label = QStringLiteral("Delete Payer's tax info");
  switch (type.transmittal) {
    case Transmittal::W3:
      // The rebuild after the post updates or deletes each method's row, so
      // that what the user typed on the W-3 stays.
      return true;
    case Transmittal::Form1096:
      // A type the 1096 prints no square for has no column there.
      if (!MOD1096::FindType(type.code)) return true;
      // The final-return mark the user gave the type waits for the row the
      // rebuild makes.
      return typedkeep::Remove(batch, typedkeep::Table::F1096, QStringLiteral("COMPFEDID = ? AND %1 = 'X'").arg(Quoted(type.code)),
                               {companyId}, label);
    case Transmittal::W3C:
      for (const QString &year : years)
        typedkeep::Remove(batch, typedkeep::Table::W3C, QStringLiteral("COMPFEDID = ? AND YR_CORR = ?"),
                          {companyId, T(year)}, QStringLiteral("Reset Tax Files"));
      return !batch.Failed();
    case Transmittal::None: return true;
  }
  return true;
}

namespace {

// A state line of the payer's staged rows: its state and number, and the
// number as the database orders it.
struct StateLine {
  QString state, id;
  QByteArray order;
};
using StateLines = std::vector<StateLine>[2];

void AddStateLine(std::vector<StateLine> &lines, const QString &state, const QString &id) {
  if (!state.isEmpty()) lines.push_back({state, id, id.toUtf8()});
}

// A staged text as UPPER(TRIM(x)) gives it: the spaces at either end gone
// and the ASCII letters in capitals (the engine's UPPER changes no other).
QString UpperTrimmed(std::string_view v) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  QByteArray b(v.data(), qsizetype(v.size()));
  for (char &c : b)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return QString::fromUtf8(b);
}

// The payer's rows held in memory are read where they lie, each distinct
// pair of a line once, as the statement below would list them (what
// follows depends only on which pairs there are). False where the rows
// are not held, for the statement to read them.
bool HeldStateLines(const ModuleDef &m, PayerId companyId, StateLines &lines) {
  const sql::HeldRowsTable::Served *held = sql::ServedRows(*db().GetDBHandle(), m.staging);
  if (!held || held->integerColumn < 0) return false;
  static const char *const kColumns[4] = {"STATE_1", "STATE_ID1", "STATE_2", "STATE_ID2"};
  int at[4];
  for (int k = 0; k < 4; ++k) {
    at[k] = -1;
    for (std::size_t i = 0; i < m.columns.size(); ++i)
      if (m.columns[i].name.compare(QLatin1String(kColumns[k]), Qt::CaseInsensitive) == 0) at[k] = int(i);
    if (at[k] < 0 || at[k] == held->integerColumn || at[k] >= held->rows->columns()) return false;
  }
  // The pairs are copied: a row's bytes may be gone once the next is read.
  std::set<std::pair<std::string, std::string>> seen[2];
  std::vector<QByteArrayView> values;
  const auto view = [&](int column) {
    const QByteArrayView v = values[std::size_t(column)];
    return std::string_view(v.data(), std::size_t(v.size()));
  };
  // Rows of one payer mostly repeat the pairs of the row before: those are
  // passed over without a search of the pairs seen.
  const QByteArray payer = QByteArray::number(companyId);
  std::pair<std::string, std::string> last[2];
  bool any = false;
  for (const qsizetype p : held->places) {
    held->rows->row(p, values);
    const QByteArrayView company = values[std::size_t(held->integerColumn)];
    if (company != payer && company.toLongLong() != companyId) continue;
    for (int k = 0; k < 2; ++k) {
      const std::string_view state = view(at[2 * k]), id = view(at[2 * k + 1]);
      if (any && state == last[k].first && id == last[k].second) continue;
      last[k] = {std::string(state), std::string(id)};
      seen[k].insert(last[k]);  // a pair held already: no node made
    }
    any = true;
  }
  for (int k = 0; k < 2; ++k)
    for (const auto &[state, id] : seen[k]) AddStateLine(lines[k], UpperTrimmed(state), UpperTrimmed(id));
  return true;
}

}  // namespace

bool RecordStateIDs(DBBatch &batch, const ModuleDef &m, const ImportPayer &payer) {
  // The payer's rows are read once, as their distinct pairs of state lines;
  // only those few are trimmed and put in capitals.
  StateLines lines;
  if (!HeldStateLines(m, payer.companyId, lines)) {
    if (!Each(batch,
              QStringLiteral("SELECT UPPER(TRIM(s1)), UPPER(TRIM(i1)), UPPER(TRIM(s2)), UPPER(TRIM(i2)) FROM (SELECT "
                             "DISTINCT STATE_1 s1, STATE_ID1 i1, STATE_2 s2, STATE_ID2 i2 FROM %1 WHERE COMPFEDID = ?)")
                  .arg(m.staging),
              {payer.companyId}, [&](const sql::ForwardCursor &row) {
                for (int k = 0; k < 2; ++k)
                  AddStateLine(lines[k], row.value(2 * k).toString(), row.value(2 * k + 1).toString());
              }))
      return false;
  }
  // A state's number is the last of its numbers in order, a later line's
  // before an earlier's; a state without one is recorded without.
  QMap<QString, QString> numbers;
  for (auto &line : lines) {
    std::stable_sort(line.begin(), line.end(), [](const StateLine &a, const StateLine &b) { return a.order < b.order; });
    for (const StateLine &l : line)
      if (!numbers.contains(l.state) || !l.id.isEmpty()) numbers[l.state] = l.id.isEmpty() ? numbers.value(l.state) : l.id;
  }
  const QString name = richconst::EscapeQuotes(payer.name1).trimmed();
  for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
    const auto has = Number(batch, QStringLiteral("SELECT COUNT(*) FROM StateID WHERE CompanyID = ? AND State = ?"),
                            {payer.companyId, it.key()});
    if (!has) return false;
    if (*has == 0)
      batch.Run(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, ?, ?, ?, ?)"),
                QStringLiteral("Recording State ID"), {T(payer.tin), T(name), it.key(), T(it.value()), payer.companyId});
    else if (!it.value().isEmpty())
      batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
                QStringLiteral("Recording State ID"), {T(it.value()), payer.companyId, it.key()});
  }
  return !batch.Failed();
}

bool RebuildW3C(DBBatch &batch, const ImportPayer &payer, const QStringList &years);

// Whether the post writes the returns' e-file mark itself, rather than
// leave each the table's own.
bool WritesEfileMark(const ModuleDef &m) {
  const auto named = [](const QString &column) { return column.compare(QLatin1String("EFILE"), Qt::CaseInsensitive) == 0; };
  return std::any_of(m.returns.begin(), m.returns.end(), [&](const ReturnColumn &r) { return named(r.column); }) ||
         std::any_of(m.fixed.begin(), m.fixed.end(), [&](const auto &f) { return named(f.first); }) ||
         std::any_of(m.payerColumns.begin(), m.payerColumns.end(), [&](const auto &p) { return named(p.first); });
}

bool RebuildTransmittal(DBBatch &batch, const ImportType &type, const ImportPayer &payer, const QStringList &years,
                        bool append, const modW3::OldW2s *oldW2s) {
  if (batch.Failed()) return false;
  switch (type.transmittal) {
    case Transmittal::W3: {
      // Rows that replaced the payer's W-2s leave it only theirs, each with
      // the table's e-file mark ("N") where the post sets none: its e-file
      // W-3 has nothing to count, and a row left from before goes.
      const ModuleDef *m = type.module();
      if (!m || !modW3::W2ScreenPaperAndEfileW3(payer.companyId, !append && !WritesEfileMark(*m), append ? oldW2s : nullptr)) {
        batch.Fail();
        return false;
      }
      return RecordStateIDs(batch, *m, payer);
    }
    case Transmittal::Form1096:
      if (MOD1096::Build1096(payer.companyId, type.code) == MOD1096::Stored::Failed) {
        batch.Fail();
        return false;
      }
      return true;
    case Transmittal::W3C: return RebuildW3C(batch, payer, years);
    case Transmittal::None: return true;
  }
  return true;
}

}  // namespace imports

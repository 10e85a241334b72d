/*
 * Reads the two state lines of a table of returns: the states they name, the sums of their
 * amounts, and the state and ID for the state box. StateLines supplies the table, the row
 * condition with its parameters and the columns of each line. With no state chosen, figures and
 * box can also come from one query, whose columns UnchosenLineColumns writes and UnchosenLineFrom
 * reads back by position, so the two must change together. A failed read is logged and gives
 * nullopt, which callers must tell apart from empty or zero results.
 */
#include "totals/statelines.h"

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "totals/amounts.h"
#include "totals/rowpass.h"

namespace totals {

namespace {

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// SUM over no rows is NULL, which COALESCE turns into "0.00". The columns come out in the order
// given, on which ReadLine relies to match them with the totals.
QString Sums(const QStringList &columns) {
  QStringList out;
  for (const auto &c : columns) out << QStringLiteral("printf('%.2f', COALESCE(SUM(Val(%1)), 0))").arg(q(c));
  return out.join(QStringLiteral(", "));
}

// Pairs the amounts of the two lines by position, so `amounts2` must be at least as long as
// `amounts1`.
QString BothLines(const StateLines &l, RowPass &pass) {
  QStringList out;
  for (qsizetype i = 0; i < l.amounts1.size(); ++i)
    out << QStringLiteral("printf('%.2f', COALESCE(%1, 0))").arg(pass.Sum({q(l.amounts1[i]), q(l.amounts2[i])}));
  return out.join(QStringLiteral(", "));
}

// One row of a count and sums query; false when it could not be read.
bool ReadLine(const QString &text, const sql::Params &params, StateFigures &into) {
  try {
    auto c = db().GetDBHandle()->query(sql::Hold::FirstRow, text, params);
    c->moveFirst();
    if (c->eof()) return true;
    into.count += c->value(0).toLongLong();
    // Adds to what `into` already holds, so that a second call brings in the other line: 10.50 and
    // then 4.25 leave 14.75. Column 0 is the count, so total i is read from column i + 1.
    for (size_t i = 0; i < into.totals.size(); ++i) {
      const double sum = into.totals[i].toDouble() + c->value(int(i) + 1).toString().toDouble();
      into.totals[i] = QString::number(sum, 'f', 2);
    }
    return true;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("State totals"));
    return false;
  }
}

}  // namespace

std::optional<QStringList> StateChoices(const StateLines &l) {
  QStringList states;
  const QString from = QStringLiteral(" FROM ") + q(l.table) + QStringLiteral(" WHERE ") + l.rows;
  const QString text = QStringLiteral("SELECT DISTINCT %1") + from + QStringLiteral(" ORDER BY 1");
  try {
    for (const QString &column : {l.state1, l.state2}) {
      auto c = db().GetDBHandle()->forwardQuery(text.arg(q(column)), l.params);
      for (; !c->eof(); c->moveNext()) {
        const QString s = c->value(0).toString();
        if (s.isEmpty()) continue;
        bool seen = false;
        // DISTINCT tells "NY" from "ny", and the second column may repeat states of the first; the
        // spelling met first is the one kept.
        for (const QString &t : states) seen = seen || t.compare(s, Qt::CaseInsensitive) == 0;
        if (!seen) states << s;
      }
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("State list"));
    return std::nullopt;
  }
  // Each query is sorted by itself only; the states of the second column were appended after those
  // of the first.
  std::sort(states.begin(), states.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // The blank entry stands for no state chosen, for which FiguresOf sums both lines. It makes the
  // list non-empty even without returns.
  states.prepend(QString());
  return states;
}

std::optional<StateFigures> FiguresOf(const StateLines &l, const QString &state) {
  StateFigures f;
  // Sized before any read, since ReadLine fills just as many totals as it finds here.
  f.totals.assign(size_t(l.amounts1.size()), QStringLiteral("0.00"));
  const QString from = QStringLiteral(" FROM ") + q(l.table) + QStringLiteral(" WHERE ") + l.rows +
                       QStringLiteral(" AND ") + kCountedReturns;
  // With no state chosen one query sums both lines, so a return is counted once.
  if (state.trimmed().isEmpty()) {
    RowPass plain(RowPass::Way::Plain);
    if (!ReadLine(QStringLiteral("SELECT COUNT(EE_SSN), ") + BothLines(l, plain) + from, l.params, f))
      return std::nullopt;
    return f;
  }
  for (int line = 1; line <= 2; ++line) {
    const QString column = line == 1 ? l.state1 : l.state2;
    sql::Params params = l.params;
    // The state goes last because its placeholder follows those of `l.rows` in the text.
    params << state;
    if (!ReadLine(QStringLiteral("SELECT COUNT(EE_SSN), ") + Sums(line == 1 ? l.amounts1 : l.amounts2) + from +
                      QStringLiteral(" AND ") + q(column) + QStringLiteral(" = ? COLLATE NOCASE"),
                  params, f))
      return std::nullopt;
  }
  return f;
}

// With no state chosen, a single state found is shown, several give "X" without an ID, and none
// leaves the box empty. The ID comes from the returns when they agree on one, otherwise from the
// payer's own record.
std::optional<StateBox> StateBoxOf(const StateLines &l, PayerId payer, const QString &chosen) {
  StateBox box;
  const QString from = QStringLiteral(" FROM ") + q(l.table) + QStringLiteral(" WHERE ") + l.rows +
                       QStringLiteral(" AND ") + kCountedReturns;
  QString text;
  try {
    if (chosen.trimmed().isEmpty()) {
      QStringList states;
      for (const QString &column : {l.state1, l.state2}) {
        // `text` is set before each query so that the log names the one that failed.
        text = QStringLiteral("SELECT DISTINCT UPPER(TRIM(%1))").arg(q(column)) + from;
        auto c = db().GetDBHandle()->forwardQuery(text, l.params);
        for (; !c->eof(); c->moveNext()) {
          const QString s = c->value(0).toString();
          if (!s.isEmpty() && !states.contains(s)) states << s;
        }
      }
      if (states.isEmpty()) return box;
      if (states.size() > 1) {
        box.state = QStringLiteral("X");
        return box;
      }
      box.state = states.front();
    } else {
      box.state = chosen.trimmed().toUpper();
    }
    // The ID the lines of the state give, when they give one alone.
    QStringList ids;
    const std::pair<QString, QString> lines[] = {{l.state1, l.id1}, {l.state2, l.id2}};
    for (const auto &[state, id] : lines) {
      // A line may have no ID column; it then adds nothing to the IDs.
      if (id.isEmpty()) continue;
      text = QStringLiteral("SELECT DISTINCT TRIM(%1)").arg(q(id)) + from + QStringLiteral(" AND ") + q(state) +
             QStringLiteral(" = ? COLLATE NOCASE");
      auto c = db().GetDBHandle()->forwardQuery(text, sql::Params(l.params) << box.state);
      for (; !c->eof(); c->moveNext()) {
        const QString s = c->value(0).toString();
        if (!s.isEmpty() && !ids.contains(s)) ids << s;
      }
    }
    if (ids.size() == 1) {
      box.id = ids.front();
      return box;
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("State box"));
    return std::nullopt;
  }
  // Reached when the returns give no ID or several that differ. A payer without a record for the
  // state leaves the ID blank but keeps the state.
  const auto own = StateIdOf(payer, box.state);
  if (!own) return std::nullopt;
  box.id = own->id;
  return box;
}

QString UnchosenLineColumns(const StateLines &l, RowPass &pass) {
  // Beside the figures, each line's least and greatest state (blanks aside)
  // and ID (of the rows with a state): a line whose states differ in letter
  // case alone, spelled without spaces at either end and as box 15 spells
  // them, gives its one state, and the IDs of all its rows with a state, as
  // the queries of StateBoxOf would. Any other line is left to them.
  QStringList spread;
  // Six columns for each line: least state, whether least and greatest match, the state in
  // capitals, whether capitals change only its case, least ID, greatest ID. Rows with "ny" and
  // "NY" give 1 in the second and NY in the third. NULL stands in for a missing ID column to keep
  // the count at six.
  for (const auto &[state, id] : {std::pair{l.state1, l.id1}, std::pair{l.state2, l.id2}}) {
    const QString least = pass.Least(q(state)), greatest = pass.Greatest(q(state));
    const QString leastId = id.isEmpty() ? QStringLiteral("NULL") : pass.Least(q(id), {q(state)});
    const QString greatestId = id.isEmpty() ? QStringLiteral("NULL") : pass.Greatest(q(id), {q(state)});
    spread << QStringLiteral("%1, %1 = %2 COLLATE NOCASE, UPPER(%1), UPPER(%1) = %1 COLLATE NOCASE, %3, %4")
                  .arg(least, greatest, leastId, greatestId);
  }
  const QString count = pass.Other(QStringLiteral("COUNT(EE_SSN)"));
  const QString figures = BothLines(l, pass);
  return count + QStringLiteral(", ") + figures + QStringLiteral(", ") + spread.join(QStringLiteral(", "));
}

std::optional<StateLine> UnchosenLineFrom(const StateLines &l, PayerId payer, const sql::Cursor &c, int at) {
  StateLine out;
  out.figures.totals.assign(size_t(l.amounts1.size()), QStringLiteral("0.00"));
  const auto spaced = [](const QString &v) { return v.startsWith(QLatin1Char(' ')) || v.endsWith(QLatin1Char(' ')); };
  QStringList states, ids;
  bool plain = true;
  out.figures.count = c.value(at).toLongLong();
  const int n = int(out.figures.totals.size());
  // Adding 0.0 turns a negative zero into a plain one, as the addition in ReadLine does.
  for (int i = 0; i < n; ++i)
    out.figures.totals[size_t(i)] = QString::number(0.0 + c.value(at + i + 1).toString().toDouble(), 'f', 2);
  for (int line = 0; line < 2 && plain; ++line) {
    // With three amounts and `at` 0, the count is column 0, the figures are 1 to 3, and the lines
    // start at 4 and 10.
    const int from = at + n + 1 + line * 6;
    const QVariant least = c.value(from);
    if (least.isNull()) continue;  // no row with a state on the line
    const QString idLeast = c.value(from + 4).toString(), idMost = c.value(from + 5).toString();
    // One ID for the whole line shows as least equal to greatest. Any doubt about spelling, spaces
    // or IDs clears `plain` and ends the loop.
    plain = c.value(from + 1).toLongLong() == 1 && c.value(from + 3).toLongLong() == 1 && !spaced(least.toString()) &&
            idLeast == idMost && !spaced(idLeast);
    const QString state = c.value(from + 2).toString();
    if (!states.contains(state)) states << state;
    if (!idLeast.isEmpty() && !ids.contains(idLeast)) ids << idLeast;
  }
  // Only the box is read again by queries; the figures taken from the row above stand.
  if (!plain) {
    const auto box = StateBoxOf(l, payer, QString());
    if (!box) return std::nullopt;
    out.box = *box;
    return out;
  }
  if (states.isEmpty()) return out;
  if (states.size() > 1) {
    out.box.state = QStringLiteral("X");
    return out;
  }
  out.box.state = states.front();
  if (ids.size() == 1) {
    out.box.id = ids.front();
    return out;
  }
  const auto own = StateIdOf(payer, out.box.state);
  if (!own) return std::nullopt;
  out.box.id = own->id;
  return out;
}

std::optional<StateLine> UnchosenLineOf(const StateLines &l, PayerId payer) {
  RowPass plain(RowPass::Way::Plain);
  const QString text = QStringLiteral("SELECT ") + UnchosenLineColumns(l, plain) + QStringLiteral(" FROM ") + q(l.table) +
                       QStringLiteral(" WHERE ") + l.rows + QStringLiteral(" AND ") + kCountedReturns;
  std::unique_ptr<sql::Cursor> c;
  try {
    c = db().GetDBHandle()->query(sql::Hold::FirstRow, text, l.params);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("State line"));
    return std::nullopt;
  }
  c->moveFirst();
  // Sums without GROUP BY give one row even when no return matches, so an empty result counts as a
  // failed read, not as zero figures.
  if (c->eof()) return std::nullopt;
  return UnchosenLineFrom(l, payer, *c, 0);
}

// A zero is shown as an empty box: "0.00" gives nothing, any other total its formatted text.
QString ShownFigure(const QString &total) {
  const QString shown = FormatAmountText(total);
  return shown.trimmed() == QLatin1String("0.00") ? QString() : shown;
}

}  // namespace totals

namespace totals {

// Of several records for one state the lowest rowid wins. No record gives an empty PayerStateId,
// while nullopt means that the read failed.
std::optional<PayerStateId> StateIdOf(PayerId payer, const QString &state) {
  const QString text =
      QStringLiteral("SELECT State, StateID FROM StateID WHERE State = ? AND CompanyID = ? ORDER BY rowid LIMIT 1");
  try {
    auto c = db().GetDBHandle()->query(sql::Hold::FirstRow, text, {state, payer});
    c->moveFirst();
    if (c->eof()) return PayerStateId{};
    return PayerStateId{c->value(0).toString(), c->value(1).toString()};
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("State ID"));
    return std::nullopt;
  }
}

}  // namespace totals

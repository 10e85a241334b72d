#pragma once
// The state lines of the W-2 family summed for a transmittal's state boxes.
// A W-2 and a W-2c carry two state lines; the W-3 and the W-3c offer every
// state found on them once and, for a chosen state, count the returns that
// carry it on either line and add up the amounts of those lines (a return
// with the state on both lines counts twice and adds both). For no state
// the figures cover every counted return, both lines added.
//
// One procedure serves both transmittals; StateLines holds what differs.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/keys.h"
#include "platform/sqldatabase.h"
#include "totals/rowpass.h"

namespace sql {
class Cursor;
}

namespace totals {

struct StateLines {
  QString table;          // the return table: "W2", "W2C"
  QString rows;           // the condition that ties its rows to the transmittal ("COMPFEDID = ?")
  sql::Params params;     // the condition's values
  QString state1, state2; // the state code of each line
  // The amounts of each line, in the order of the figures (same length).
  QStringList amounts1, amounts2;
  QString id1, id2;  // the state ID of each line; empty where the returns keep none
};

// The returns that count in the figures: completed (YEAR 'X') and not void.
inline const QString kCountedReturns = QStringLiteral("YEAR = 'X' AND COALESCE(VOID, '') <> 'X'");

// An empty entry, then each non-empty state of either line of the rows,
// once (letter case aside, the first spelling kept), in alphabetical order.
// Nothing when the rows could not be read.
std::optional<QStringList> StateChoices(const StateLines &lines);

// Box 15 of a transmittal over its counted rows: the state chosen, else the
// one state the rows carry (letter case aside), else "X" for several states
// and nothing for none; with one state, its ID: the one the rows' lines give
// it, else the payer's own.
struct StateBox {
  QString state;  // a code, "X" or empty
  QString id;
};
std::optional<StateBox> StateBoxOf(const StateLines &lines, PayerId payer, const QString &chosen);

struct StateFigures {
  qint64 count = 0;             // returns counted, once per line that carries the state
  std::vector<QString> totals;  // per amount: the sum with two decimals ("1234.50", "0.00")
};
// The figures of a state (letter case aside) over the counted rows; an
// empty state: of every counted row, both lines added. Nothing when the
// rows could not be read.
std::optional<StateFigures> FiguresOf(const StateLines &lines, const QString &state);

// Box 15 with no state chosen and the figures of every counted row, both
// lines added: StateBoxOf and FiguresOf for an empty state, read in one
// pass over the rows. Nothing when the rows could not be read.
struct StateLine {
  StateBox box;
  StateFigures figures;
};
std::optional<StateLine> UnchosenLineOf(const StateLines &lines, PayerId payer);
// The same read from a pass of the caller's own over the lines' counted
// rows, beside its own columns: the columns to select (unqualified names of
// the lines' table; their aggregates written by `pass`), and what the
// pass's row holds in them from `at` on.
QString UnchosenLineColumns(const StateLines &lines, RowPass &pass);
std::optional<StateLine> UnchosenLineFrom(const StateLines &lines, PayerId payer, const sql::Cursor &row, int at);

// A figure as the state boxes show it: thousands separators and two
// decimals, empty for zero.
QString ShownFigure(const QString &total);

}  // namespace totals

namespace totals {

// The payer's state ID number of a state: the StateID row of the state
// and the payer's key (two payers may share an EIN). Empty state and number
// without such a row; nothing when it could not be read.
struct PayerStateId {
  QString state, id;
};
std::optional<PayerStateId> StateIdOf(PayerId payer, const QString &state);

}  // namespace totals

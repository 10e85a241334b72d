#pragma once
// Boxes 15 to 19 of the W-3: the states of the payer's W-2s and, for a
// state chosen, the number of W-2s and the state and local totals.
#include <QString>
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "totals/modw3.h"
#include "totals/statelines.h"
#include "totals/work.h"

namespace modW3 {

// The state lines of the payer's W-2s of the filing method (every method
// for All); with an EIN, only those that carry it.
totals::StateLines W2Lines(PayerId companyId, const QString &ein, Filing filing);

// The state chooser: an empty entry, then the states of the payer's W-2s
// that carry the EIN, of the filing method, whether counted or not. No entry
// at all without an EIN. (Payers may share an EIN; each lists its own.)
std::optional<QStringList> StateListW3(PayerId companyId, const QString &ein, Filing filing);
// Box c and boxes 16 to 19 (state wages, state tax, local wages, local tax)
// over the payer's counted W-2s of the filing method with the state; an
// empty state covers every counted W-2 of every method.
std::optional<totals::StateFigures> StateInfoW3(PayerId companyId, const QString &state, Filing filing);

// Box 15 over the payer's counted W-2s of the filing method (every method
// for All): the state chosen, or the one state they carry with its ID, "X"
// for several, nothing for none. What the screen shows, the save stores and
// the paper W-3 prints.
std::optional<totals::StateBox> StateBoxW3(PayerId companyId, const QString &state, Filing filing);

// A W3 row's state line: box 15 and the figures of boxes 16 to 19 (two
// decimals, "0.00" for none) over the counted W-2s of its method.
struct W3StateRow {
  totals::StateBox box;
  std::vector<QString> figures;  // state wages, state tax, local wages, local tax
};
std::optional<W3StateRow> StateRowW3(PayerId companyId, const QString &state, Filing filing);
// The row with no state chosen read beside a pass of the W-3's own over the
// counted W-2s of a method (Paper or Efile): the columns the pass selects
// (the W-2s' names unqualified, their aggregates written by `pass`), and
// the row from its columns at `at` on.
QString StateRowColumnsW3(totals::RowPass &pass);
std::optional<W3StateRow> StateRowFromW3(PayerId companyId, Filing filing, const sql::Cursor &row, int at);

// Writes the state line into the payer's W3 row of a method (both rows for
// All), each from the W-2s of its own method.
void WriteStateLineW3(totals::Work &work, PayerId companyId, const QString &state, Filing filing);
// The same of one method's row (Paper or Efile) read already.
void WriteStateRowW3(totals::Work &work, PayerId companyId, Filing filing, const W3StateRow &row);

}  // namespace modW3

#include "totals/w3statelines.h"

#include "platform/sqlcursor.h"

namespace modW3 {

totals::StateLines W2Lines(PayerId companyId, const QString &ein, Filing filing) {
  totals::StateLines l;
  l.table = QStringLiteral("W2");
  l.rows = QStringLiteral("COMPFEDID = ?");
  l.params << companyId;
  if (!ein.isEmpty()) {
    // A row an earlier version stored without the EIN is the payer's by his
    // key, as the W-3's totals and the W-2's screen take it.
    l.rows += QStringLiteral(" AND IFNULL(FEDERALID, '') IN ('', ?)");
    l.params << ein;
  }
  if (filing != Filing::All) l.rows += QStringLiteral(" AND ") + counted::SqlOfMethod({}, Method(filing));
  l.state1 = QStringLiteral("STATE_LN1");
  l.state2 = QStringLiteral("STATE_LN2");
  l.amounts1 = QStringList{"STWGS_LN1", "STTX_LN1", "LOCWG_LN1", "LOCTX_LN1"};
  l.amounts2 = QStringList{"STWGS_LN2", "STTX_LN2", "LOCWG_LN2", "LOCTX_LN2"};
  l.id1 = QStringLiteral("E_ID_LN1");
  l.id2 = QStringLiteral("E_ID_LN2");
  return l;
}

std::optional<QStringList> StateListW3(PayerId companyId, const QString &ein, Filing filing) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  if (ein.isEmpty()) return QStringList();
  return totals::StateChoices(W2Lines(companyId, ein, filing));
}

std::optional<totals::StateFigures> StateInfoW3(PayerId companyId, const QString &state, Filing filing) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  return totals::FiguresOf(W2Lines(companyId, QString(), state.trimmed().isEmpty() ? Filing::All : filing), state);
}

std::optional<totals::StateBox> StateBoxW3(PayerId companyId, const QString &state, Filing filing) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  return totals::StateBoxOf(W2Lines(companyId, QString(), filing), companyId, state);
}

std::optional<W3StateRow> StateRowW3(PayerId companyId, const QString &state, Filing filing) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  if (state.trimmed().isEmpty()) {
    const auto line = totals::UnchosenLineOf(W2Lines(companyId, QString(), filing), companyId);
    if (!line) return std::nullopt;
    return W3StateRow{line->box, line->figures.totals};
  }
  const auto box = StateBoxW3(companyId, state, filing);
  const auto figures = totals::FiguresOf(W2Lines(companyId, QString(), filing), state);
  if (!box || !figures) return std::nullopt;
  W3StateRow row;
  row.box = *box;
  row.figures = figures->totals;
  return row;
}

QString StateRowColumnsW3(totals::RowPass &pass) {
  return totals::UnchosenLineColumns(W2Lines(0, QString(), Filing::Paper), pass);
}

std::optional<W3StateRow> StateRowFromW3(PayerId companyId, Filing filing, const sql::Cursor &row, int at) {
  const auto line = totals::UnchosenLineFrom(W2Lines(companyId, QString(), filing), companyId, row, at);
  if (!line) return std::nullopt;
  return W3StateRow{line->box, line->figures.totals};
}

void WriteStateRowW3(totals::Work &work, PayerId companyId, Filing filing, const W3StateRow &row) {
  sql::Params values{row.box.state, row.box.state == QLatin1String("X") ? QString() : row.box.id};
  // A zero figure is stored empty, as the W-3's other text totals are.
  for (const QString &figure : row.figures) values << (figure == QLatin1String("0.00") ? QString() : figure);
  values << companyId << (filing == Filing::Efile ? QStringLiteral("E") : QStringLiteral("P"));
  // A State ID the user typed stays; the W-2s give every other figure.
  work.Run(QStringLiteral("UPDATE W3 SET STATE_1 = ?, STATE_LN1 = CASE WHEN %1 THEN STATE_LN1 ELSE ? END, "
                          "STATEWAGE = ?, STATETAX = ?, LOCALWAGE = ?, LOCALTAX = ? WHERE COMPFEDID = ? AND FILING = ?")
               .arg(SqlTyped(QStringLiteral("W3"), kTypedStateId)),
           QStringLiteral("Update W3 state line"), values);
}

void WriteStateLineW3(totals::Work &work, PayerId companyId, const QString &state, Filing filing) {
  for (const Filing method : {Filing::Paper, Filing::Efile}) {
    if (work.Failed()) return;
    if (filing != Filing::All && filing != method) continue;
    const auto row = StateRowW3(companyId, state, method);
    if (!row) {
      work.Fail();
      return;
    }
    WriteStateRowW3(work, companyId, method, *row);
  }
}

}  // namespace modW3

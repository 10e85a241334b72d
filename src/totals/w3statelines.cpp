#include "totals/w3statelines.h"

namespace modW3 {

namespace {

// The payer's W-2s; with an EIN, only those that carry it.
totals::StateLines W2Lines(PayerId companyId, const QString &ein, Filing filing) {
  totals::StateLines l;
  l.table = QStringLiteral("W2");
  l.rows = QStringLiteral("COMPFEDID = ?");
  l.params << companyId;
  if (!ein.isEmpty()) {
    l.rows += QStringLiteral(" AND FEDERALID = ?");
    l.params << ein;
  }
  if (filing != Filing::All) {
    l.rows += QStringLiteral(" AND EFILE = ?");
    l.params << (filing == Filing::Efile ? QStringLiteral("Y") : QStringLiteral("N"));
  }
  l.state1 = QStringLiteral("STATE_LN1");
  l.state2 = QStringLiteral("STATE_LN2");
  l.amounts1 = QStringList{"STWGS_LN1", "STTX_LN1", "LOCWG_LN1", "LOCTX_LN1"};
  l.amounts2 = QStringList{"STWGS_LN2", "STTX_LN2", "LOCWG_LN2", "LOCTX_LN2"};
  return l;
}

}  // namespace

std::optional<QStringList> StateListW3(PayerId companyId, const QString &ein, Filing filing) {
  if (ein.isEmpty()) return QStringList();
  return totals::StateChoices(W2Lines(companyId, ein, filing));
}

std::optional<totals::StateFigures> StateInfoW3(PayerId companyId, const QString &state, Filing filing) {
  return totals::FiguresOf(W2Lines(companyId, QString(), state.trimmed().isEmpty() ? Filing::All : filing), state);
}

}  // namespace modW3

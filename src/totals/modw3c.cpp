#include "totals/modw3c.h"

#include "data/dbobj.h"
#include "data/richconst.h"
#include "data/stored.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "totals/amounts.h"
#include "totals/work.h"

namespace modW3C {

namespace {

using stored::Esc;
using totals::Work;

QString q(const QString &name) { return sql::quoteIdentifier(name); }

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

// The state line's columns in the order of StateLine::amounts.
const QStringList &StateAmountColumns() {
  static const QStringList c{"STWGS_LN1", "STTX_LN1", "LOCWG_LN1", "LOCTX_LN1",
                             "CORR_STWG", "CORR_STTX", "CORR_LCWG", "CORR_LCTX"};
  return c;
}

// One read: its rows as texts, nothing when it could not be read.
std::optional<QStringList> Texts(const QString &text, const sql::Params &params, const QString &from) {
  QStringList out;
  try {
    auto c = db().GetDBHandle()->query(text, params);
    for (c->moveFirst(); !c->eof(); c->moveNext()) out << c->value(0).toString();
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, from);
    return std::nullopt;
  }
  return out;
}

}  // namespace

const std::vector<Column> &Columns() {
  static const std::vector<Column> columns = {
      {"YR_CORR", "txtYear", Kind::Text},
      {"FORM_NAME", "txtForm", Kind::Text},
      {"E_NAME", "txtPayer", Kind::Escaped},
      {"E_NAME2", "txtPayer2", Kind::Escaped},
      {"E_ADDRLN1", "txtAddress1", Kind::Escaped},
      {"E_CSZ", "txtCSZ", Kind::Escaped},
      {"FORMCOUNT", "txtTotal", Kind::Count},
      {"ESTN_NUMB", "txtEstablish", Kind::Text},
      {"E_FEDIDNO", "txtFedID", Kind::Text},
      {"E_ID_LN1", "txtStateID", Kind::Text},
      {"E_INCOR_EIN", "txtIncorFedID", Kind::Text},
      {"INCOR_STB_NUM", "txtIncorEstablish", Kind::Text},
      {"INCOR_STATE_ID", "txtIncorr_StateID", Kind::Text},
      {"CHK941", "chk941", Kind::Mark},
      {"CHKHSHLD", "chkHshld", Kind::Mark},
      {"CHK943", "chk943", Kind::Mark},
      {"CHKCT1", "chkCT1", Kind::Mark},
      {"CHKMILITARY", "chkMilitary", Kind::Mark},
      {"CHKMEDICARE", "chkMedGov", Kind::Mark},
      {"CHKSEC218", "chk218", Kind::Mark},
      {"CHKTHIRDPARTY", "chkSickpay", Kind::Mark},
      {"NONEAPPLY", "chkNoneApply", Kind::Mark},
      {"501cNonGovt", "chk501cNonGovt", Kind::Mark},
      {"StateNon501c", "chkStateNon501c", Kind::Mark},
      {"State501c", "chkState501c", Kind::Mark},
      {"FederalGovt", "chkFederalGovt", Kind::Mark},
      {"WAGES", "txt1a", Kind::Amount},
      {"FEDTX_WH", "txt2a", Kind::Amount},
      {"SS_WAGES", "txt3a", Kind::Amount},
      {"SSTX_WH", "txt4a", Kind::Amount},
      {"MED_WAGES", "txt5a", Kind::Amount},
      {"MEDTX_WH", "txt6a", Kind::Amount},
      {"SS_TIPS", "txt7a", Kind::Amount},
      {"ALLOC_TPS", "txt8a", Kind::Amount},
      {"ADV_EIC", "txt9a", Kind::Amount},
      {"NON_PLAN", "txt11a", Kind::Amount},
      {"DEP_CARE", "txt10a", Kind::Amount},
      {"CODE1", "txt12a", Kind::Amount},
      {"HIRE_WAGE", "txtHIREa", Kind::Amount},
      {"SICKPAYTX", "txt14a", Kind::Amount},
      {"STWGS_LN1", "txtStwg_a", Kind::Amount},
      {"STTX_LN1", "txtStTx_a", Kind::Amount},
      {"LOCWG_LN1", "txtLocalWg_a", Kind::Amount},
      {"LOCTX_LN1", "txtLocalTx_a", Kind::Amount},
      {"CORR_WAGE", "txt1b", Kind::Amount},
      {"CORR_FDTX", "txt2b", Kind::Amount},
      {"CORR_SSWG", "txt3b", Kind::Amount},
      {"CORR_SSTX", "txt4b", Kind::Amount},
      {"CORR_MED", "txt5b", Kind::Amount},
      {"CORR_MTAX", "txt6b", Kind::Amount},
      {"CORR_SSTP", "txt7b", Kind::Amount},
      {"CORR_ALLO", "txt8b", Kind::Amount},
      {"CORR_EIC", "txt9b", Kind::Amount},
      {"CORR_NON", "txt11b", Kind::Amount},
      {"CORR_DEP", "txt10b", Kind::Amount},
      {"CORR_CODE1", "txt12b", Kind::Amount},
      {"CORR_HIRE_WAGE", "txtHIREb", Kind::Amount},
      {"CORR_SICKPAY", "txt14b", Kind::Amount},
      {"CORR_STWG", "txtStWg_b", Kind::Amount},
      {"CORR_STTX", "txtStTx_b", Kind::Amount},
      {"CORR_LCWG", "txtLocalWg_b", Kind::Amount},
      {"CORR_LCTX", "txtLocalTx_b", Kind::Amount},
      {"DESC1", "txtDesc1", Kind::Escaped},
      {"DESC2", "txtDesc2", Kind::Escaped},
      {"CHKYES", "chkYes", Kind::Mark},
      {"CHKNO", "chkNo", Kind::Mark},
      {"CONTACT", "txtContact", Kind::Escaped},
      {"PHONE", "txtPhone", Kind::Text},
      {"FAX", "txtFax", Kind::Text},
      {"EMAIL", "txtEmail", Kind::Text},
  };
  return columns;
}

QStringList AmountBoxes() {
  QStringList a, b;
  for (const char *n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}) {
    a << QStringLiteral("txt%1a").arg(QLatin1String(n));
    b << QStringLiteral("txt%1b").arg(QLatin1String(n));
  }
  a << QStringList{"txtHIREa", "txt14a", "txtStwg_a", "txtStTx_a", "txtLocalWg_a", "txtLocalTx_a"};
  b << QStringList{"txtHIREb", "txt14b", "txtStWg_b", "txtStTx_b", "txtLocalWg_b", "txtLocalTx_b"};
  return a + b;
}

std::optional<QStringList> YearListW3C(int companyId) {
  auto years = Texts(QStringLiteral("SELECT COALESCE(YR_CORR, '') FROM W3C WHERE COMPFEDID = ? ORDER BY YR_CORR"),
                     {companyId}, QStringLiteral("Year list W3C"));
  if (years) years->prepend(QString());
  return years;
}

std::optional<QString> DateFiledW3C(int companyId, const QString &year) {
  const auto dates = Texts(QStringLiteral("SELECT COALESCE(DATEFILED, '') FROM W3C WHERE COMPFEDID = ? AND "
                                          "YR_CORR = ? LIMIT 1"),
                           {companyId, year}, QStringLiteral("Display Date"));
  if (!dates) return std::nullopt;
  return dates->isEmpty() ? QString() : dates->front();
}

bool SaveW3C(const W3CValues &v) {
  if (v.companyId <= 0) return false;
  QStringList sets;
  sql::Params params;
  for (const Column &c : Columns()) {
    const QString text = v.columns.value(QString::fromLatin1(c.column));
    sets << q(QString::fromLatin1(c.column)) + QStringLiteral(" = ?");
    switch (c.kind) {
      case Kind::Count: params << qint64(richconst::LeadingAmount(text)); break;
      case Kind::Amount: params << Esc(richconst::RemoveCommas(text)); break;
      default: params << Esc(text); break;
    }
  }
  if (!v.dateFiled.isEmpty()) {
    sets << QStringLiteral("DATEFILED = ?");
    params << Esc(v.dateFiled);
  }
  params << v.companyId << v.year;
  Work work;
  work.Run(QStringLiteral("UPDATE W3C SET ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE COMPFEDID = ? AND YR_CORR = ?"),
           QStringLiteral("Update W3C"), params);
  work.Run(QStringLiteral("DELETE FROM W3C WHERE YR_CORR = ''"), QStringLiteral("Clean up W3C"));
  return work.Commit();
}

bool DeleteW3C(int companyId, const QString &year, const QString &ein, qint64 formCount) {
  if (companyId <= 0) return false;
  Work work;
  work.Run(QStringLiteral("DELETE FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ? AND E_FEDIDNO = ?"),
           QStringLiteral("Delete Related W2C"), {companyId, year, ein});
  work.Run(QStringLiteral("DELETE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ? AND E_FEDIDNO = ? AND FORMCOUNT = ?"),
           QStringLiteral("Delete Extra W3C"), {companyId, year, ein, formCount});
  work.Run(QStringLiteral("UPDATE PERSON SET W2C = 0 WHERE CompanyID = ? AND W2C <> 0 AND NOT EXISTS (SELECT 1 FROM "
                          "W2C w WHERE w.COMPFEDID = PERSON.CompanyID AND w.PERSID = PERSON.PersID)"),
           QStringLiteral("ReSet W2C Switch"), {companyId});
  return work.Commit();
}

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

bool WriteStateLineW3C(int companyId, const QString &year, const StateLine &line) {
  QStringList sets{"E_STATE = ?", "E_ID_LN1 = ?", "INCOR_E_STATE = ?", "INCOR_STATE_ID = ?"};
  sql::Params params{Esc(line.state), Esc(line.stateId), Esc(line.incorrectState), Esc(line.incorrectStateId)};
  for (qsizetype i = 0; i < StateAmountColumns().size(); ++i) {
    sets << StateAmountColumns()[i] + QStringLiteral(" = ?");
    params << Esc(richconst::RemoveCommas(line.amounts.value(i)));
  }
  params << companyId << year;
  Work work;
  work.Run(QStringLiteral("UPDATE W3C SET ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE COMPFEDID = ? AND YR_CORR = ?"),
           QStringLiteral("State Income W3C"), params);
  return work.Commit();
}

bool FormatStateTotalsW3C() {
  const QStringList &cols = StateAmountColumns();
  const QString text = QStringLiteral("SELECT rowid, ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM W3C");
  struct Row {
    qint64 rowid;
    QStringList values;
  };
  std::vector<Row> rows;
  try {
    auto c = db().GetDBHandle()->query(text, {});
    for (c->moveFirst(); !c->eof(); c->moveNext()) {
      Row r{c->value(0).toLongLong(), {}};
      for (int i = 1; i <= cols.size(); ++i) r.values << c->value(i).toString();
      rows.push_back(r);
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("Format State Totals W3C"));
    return false;
  }
  // Stored form: two decimals and no separators; empty and other text kept.
  const auto stored = [](const QString &t) { return richconst::RemoveCommas(totals::FormatAmountText(t)); };
  Work work;
  for (const Row &r : rows) {
    QStringList sets;
    sql::Params params;
    for (int pair = 0; pair < 4; ++pair) {
      QString a = r.values[pair], b = r.values[pair + 4];
      if (a == QLatin1String("0") && b == QLatin1String("0")) a = b = QString();
      sets << cols[pair] + QStringLiteral(" = ?") << cols[pair + 4] + QStringLiteral(" = ?");
      params << stored::Plain(stored(a)) << stored::Plain(stored(b));
    }
    params << r.rowid;
    work.Run(QStringLiteral("UPDATE W3C SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
             QStringLiteral("Format State Totals W3C"), params);
  }
  return work.Commit();
}

}  // namespace modW3C

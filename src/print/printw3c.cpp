// The W-3c of a print run: the payer's W-3c row of a year corrected and the
// state line of its W-2c forms.
#include <QSet>
#include <QStringList>
#include <iterator>

#include "data/statements.h"
#include "data/keys.h"
#include "platform/sqltable.h"
#include "print/transmittalrows.h"
#include "print/transmittals.h"
#include "totals/modw3c.h"
#include "totals/quotepasses.h"
#include "totals/work.h"

namespace print {

namespace {

double Number(const std::optional<QVariant> &v) { return v && !v->isNull() ? v->toDouble() : 0; }
QString Text(const std::optional<QVariant> &v) { return v && !v->isNull() ? v->toString() : QString(); }

// The columns of W3C that TempPrintW3C has too; empty when either cannot
// be read (logged).
QStringList SharedColumns() {
  QStringList shared;
  try {
    sql::Database &d = db().Connection();
    QSet<QString> print;
    for (const sql::ColumnDef &c : d.columns(QStringLiteral("TempPrintW3C"))) print.insert(c.name.toUpper());
    for (const sql::ColumnDef &c : d.columns(QStringLiteral("W3C")))
      if (print.contains(c.name.toUpper())) shared << sql::quoteIdentifier(c.name);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("INSERT INTO TempPrintW3C"), QStringLiteral("Create TempPrintW3C"));
    return {};
  }
  return shared;
}

// The W-2c columns summed into the state line's boxes 16 to 19, as
// previously reported and as corrected, line 1 and 2 of each ("#" the line
// number), in the order of the W-3c's boxes.
struct Summed {
  const char *reported, *corrected;
};
constexpr Summed kW2CLines[] = {
    {"STWG#", "CORR_STWG#"}, {"STTX#", "CORR_STTX#"}, {"LCWG#", "CORR_LCWG#"}, {"LCTX#", "CORR_LCTX#"}};

// The W-3c's state line pairs with the W-2c columns summed into each.
struct Pair {
  Summed from;
  QString reportedTo, correctedTo;
};
std::vector<Pair> StatePairs() {
  std::vector<Pair> out;
  const Summed *from = std::begin(kW2CLines);
  for (const modW3C::AmountPair &p : modW3C::AmountPairs())
    if (p.reported->stateLine && from != std::end(kW2CLines)) out.push_back({*from++, p.reported->column, p.corrected->column});
  return out;
}

}  // namespace

bool BuildPrintW3C(PayerId payer, const QString &yearCorrected, const QString &chosen) {
  totals::Work work;
  work.Run(QStringLiteral("DELETE FROM TempPrintW3C"), QStringLiteral("Delete TempPrintW3C"));
  const QStringList columns = SharedColumns();
  if (columns.isEmpty()) {
    work.Fail();
    return work.Commit();
  }
  const QString list = columns.join(QStringLiteral(", "));
  work.Run(QStringLiteral("INSERT INTO TempPrintW3C (%1) SELECT %1 FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?").arg(list),
           QStringLiteral("Create TempPrintW3C"), {payer, yearCorrected});
  work.Run(QStringLiteral("UPDATE TempPrintW3C SET ") + PhoneSplit("PHONE", "PHONE_AREA", "PHONE_NUM") +
               QStringLiteral(", ") + PhoneSplit("FAX", "FAX_AREA", "FAX_NUM"),
           QStringLiteral("UPDATE Info W3C"));

  // With no state chosen the row prints as the screen stored it: box g, the
  // count and boxes 16 to 19 as its save wrote them.
  const QString state = chosen.trimmed();
  if (state.isEmpty()) {
    if (!work.Failed() && !modW3C::RestoreQuotesW3C(QStringLiteral("TempPrintW3C"))) work.Fail();
    return work.Commit();
  }
  // The payer's W-2c forms of the year that count, void ones left out.
  const QString counting =
      QStringLiteral("COMPFEDID = ? AND YR_CORR = ? AND YEAR = 'X' AND IFNULL(VOID, '') <> 'X'");
  const sql::Params keys{payer, yearCorrected};
  const QString label = QStringLiteral("UPDATE State Income W3C");

  QStringList sets;
  sql::Params values;
  const auto set = [&](const QString &column, const QVariant &value) {
    sets << column + QStringLiteral(" = ?");
    values << value;
  };
  {
    const QString byEin = QStringLiteral(
        "FROM StateID WHERE State = ? AND Comp_ID IN (SELECT E_FEDIDNO FROM W3C WHERE COMPFEDID = ?) ORDER BY rowid "
        "LIMIT 1");
    const QString stateName = Text(work.Scalar(QStringLiteral("SELECT State ") + byEin, label, {state, payer}));
    const QString stateId = Text(work.Scalar(QStringLiteral("SELECT StateID ") + byEin, label, {state, payer}));
    // The employer's state ID number as the W-2c forms of the state show it.
    QString shown = Text(work.Scalar(
        QStringLiteral("SELECT STATE_LN1 FROM W2C WHERE COMPFEDID = ? AND STATE1 = ? ORDER BY rowid LIMIT 1"), label,
        {payer, state}));
    if (shown.isEmpty())
      shown = Text(work.Scalar(
          QStringLiteral("SELECT STATE_LN2 FROM W2C WHERE COMPFEDID = ? AND STATE2 = ? ORDER BY rowid LIMIT 1"), label,
          {payer, state}));
    set(QStringLiteral("E_STATE"), stateName);
    set(QStringLiteral("E_ID_LN1"), stateId);
    set(QStringLiteral("INCOR_E_STATE"), stateName);
    set(QStringLiteral("INCOR_STATE_ID"), shown);
    // A W-2c counts once for the state, whichever of its lines names it.
    const auto forms = work.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM W2C WHERE %1 AND (STATE1 = ? OR STATE2 = ?)").arg(counting),
        QStringLiteral("UPDATE TOTAL FORMS W3C"), sql::Params(keys) << state << state);
    set(QStringLiteral("FORMCOUNT"), forms ? forms->toLongLong() : 0);
  }

  const auto total = [&](const char *column) {
    QString line1 = QString::fromLatin1(column), line2 = line1;
    line1.replace(QLatin1Char('#'), QLatin1Char('1'));
    line2.replace(QLatin1Char('#'), QLatin1Char('2'));
    sql::Params p{state, state};
    p << keys;
    return Number(work.Scalar(
        QStringLiteral("SELECT SUM(CASE WHEN %2 THEN %4 ELSE 0 END + CASE WHEN %3 THEN %5 ELSE 0 END) FROM W2C WHERE %1")
            .arg(counting, QStringLiteral("STATE1 = ?"), QStringLiteral("STATE2 = ?"), SqlValue(line1), SqlValue(line2)),
        label, p));
  };
  for (const Pair &pair : StatePairs()) {
    const double reported = total(pair.from.reported), corrected = total(pair.from.corrected);
    const bool blank = reported == 0 && corrected == 0;
    set(sql::quoteIdentifier(pair.reportedTo), blank ? QString(QStringLiteral("")) : PrintAmount(reported));
    set(sql::quoteIdentifier(pair.correctedTo), blank ? QString(QStringLiteral("")) : PrintAmount(corrected));
  }
  work.Run(QStringLiteral("UPDATE TempPrintW3C SET ") + sets.join(QStringLiteral(", ")), label, values);
  // The names, the contact and the explanation print with their apostrophes.
  if (!work.Failed() && !modW3C::RestoreQuotesW3C(QStringLiteral("TempPrintW3C"))) work.Fail();
  return work.Commit();
}

}  // namespace print

// The W-3 of a print run: the stored W-3 of a filing method, or one worked
// out from the chosen W-2s; both end with the same state line and phone
// split.
#include <QStringList>

#include "data/keys.h"
#include "forms/formdata/printrows.h"
#include "forms/formdata/printtotals.h"
#include "forms/table/table.h"
#include "payers/kindboxes.h"
#include "platform/sqltable.h"
#include "print/transmittalrows.h"
#include "print/transmittals.h"
#include "totals/amounts.h"
#include "totals/modw2.h"
#include "forms/formdata/counted.h"
#include "totals/modw3.h"
#include "totals/statelines.h"
#include "totals/work.h"

namespace print {

namespace {

QStringList Split(const char *names) {
  return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const formtable::Entry &W3() { return *formtable::Find(QStringLiteral("W3")); }

// The kind-of-payer (third-party sick pay among them) and kind-of-employer
// boxes.
const QStringList &KindBoxes() {
  static const QStringList boxes = [] {
    QStringList c;
    for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3"))) c << b->column;
    for (const formtable::Box *b : payers::KindMarks(QStringLiteral("W3"))) c << b->column;
    return c;
  }();
  return boxes;
}
// The sick-pay tax of box 14: the report prints it from SICKPAY and
// SICKPAYTX.
const QString kSickPayTax = QStringLiteral("SICKPAYTX");
// The amounts of boxes 1 to 12a: the W-3's amount boxes but the shaded ones
// (never printed), the state line's and box 14.
const QStringList &W3Amounts() {
  static const QStringList amounts = [] {
    QStringList c;
    for (const formtable::Box &b : W3().boxes)
      if (b.kind == formtable::Kind::Amount && !b.stateLine && !formtable::Shaded(b) && b.column != kSickPayTax)
        c << b.column;
    return c;
  }();
  return amounts;
}
// The columns of a W-3 row (W3 or TempW3) that TempPrintW3 takes by name,
// in its order; the sick-pay tax (SICKPAYTX) fills both SICKPAY and
// SICKPAYTX, which the report prints.
const QStringList &W3Columns() {
  static const QStringList columns = [] {
    QStringList c{QStringLiteral("COMPFEDID"), QStringLiteral("CTRL_NO")};
    c << KindBoxes() << Split("TOT_FORMS ESTAB_NUM E_FEDID E_NAME E_NAME2 E_ADDRLN1 E_ADDRLN2 E_CSZ OTHER_EIN")
      << W3Amounts() << QStringLiteral("SICKPAY") << kSickPayTax
      << Split("BOX13 CONTACT_NAME EMAIL BOX15 PHONE FAX");
    return c;
  }();
  return columns;
}

QString Q(const QString &name) { return sql::quoteIdentifier(name); }

// The INSERT INTO TempPrintW3 of the source's columns; with `sums`, the
// counts and amounts summed and the other columns grouped.
QString InsertW3(const QString &source, bool sums) {
  QStringList into, select, group;
  for (const QString &c : W3Columns()) {
    into << Q(c);
    const bool sick = c.startsWith(QLatin1String("SICKPAY"));
    const QString from = Q(sick ? kSickPayTax : c);
    if (!sums) {
      select << from;
    } else if (c == QLatin1String("TOT_FORMS")) {
      select << QStringLiteral("SUM(TOT_FORMS)");
    } else if (sick || W3Amounts().contains(c)) {
      // A box empty on every row stays empty: the form prints no "0.00".
      select << QStringLiteral("CASE WHEN SUM(Val(%1)) = 0 THEN '' ELSE SUM(Val(%1)) END").arg(from);
    } else if (modW3::PayerFactColumnsW3().contains(c)) {
      // The payer's, written over afresh: rows that hold older copies are
      // still one W-3.
      select << QStringLiteral("MAX(%1)").arg(from);
    } else {
      select << from;
      group << from;
    }
  }
  QString text = QStringLiteral("INSERT INTO TempPrintW3 (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ?")
                     .arg(into.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), source);
  if (!sums && source == QLatin1String("W3")) text += QStringLiteral(" AND FILING = ?");
  if (!group.isEmpty()) text += QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
  return text;
}

// The W-2s a W-3's state line covers: a source and its condition.
struct W2Rows {
  QString from;
  QString where;
  sql::Params params;
};

double Number(const std::optional<QVariant> &v) { return v && !v->isNull() ? v->toDouble() : 0; }

// The W-3 rows a paper is printed from: the filing method's, or both.
struct StoredRows {
  QString where;  // over W3 w
  sql::Params params;
};

// The State ID the user typed on the W-3 of the rows, where every row
// marks it typed and they agree: it prints in place of the W-2s' own while
// box 15 shows the state it was typed for.
void TypedStateId(totals::Work &work, const StoredRows &stored) {
  const QString rows = QStringLiteral(" FROM W3 w WHERE ") + stored.where;
  work.Run(QStringLiteral("UPDATE TempPrintW3 SET STATE_LN1 = (SELECT MAX(w.STATE_LN1)%1) WHERE "
                          "(SELECT COUNT(*) > 0 AND SUM(CASE WHEN %2 THEN 1 ELSE 0 END) = COUNT(*) AND "
                          "COUNT(DISTINCT COALESCE(w.STATE_LN1, '')) = 1 AND "
                          "COUNT(DISTINCT UPPER(TRIM(COALESCE(w.STATE_1, '')))) = 1 AND "
                          "MAX(UPPER(TRIM(COALESCE(w.STATE_1, '')))) = UPPER(TRIM(COALESCE(TempPrintW3.STATE_1, '')))%1)")
               .arg(rows, modW3::SqlTyped(QStringLiteral("w"), modW3::kTypedStateId)),
           QStringLiteral("UPDATE State ID W3"), sql::Params(stored.params) << stored.params);
}

// The state line, the forms of the chosen state and the phone split, on
// every row of TempPrintW3.
void FinishW3(totals::Work &work, PayerId payer, const W2Rows &rows, const QString &chosen, const StoredRows &stored) {
  const QString state = chosen.trimmed();
  const bool one = !state.isEmpty();
  const QString label = QStringLiteral("UPDATE State Income W3");
  work.Run(QStringLiteral("UPDATE TempPrintW3 SET ADV_EIC = IFNULL(ADV_EIC, ''), HIRE_WAGE = IFNULL(HIRE_WAGE, ''), "
                          "SICKPAYTX = IFNULL(SICKPAYTX, ''), BOX13 = IFNULL(BOX13, ''), BOX15 = IFNULL(BOX15, ''), "
                          "STATE_2 = IFNULL(STATE_2, ''), STATE_LN2 = IFNULL(STATE_LN2, '')"),
           QStringLiteral("Update LOCALTAX"));

  QString stateName, stateId;
  if (one) {
    // The payer's own state ID: two payers may share an EIN.
    const QString ofPayer =
        QStringLiteral("FROM StateID WHERE State = ? AND CompanyID = ? ORDER BY rowid LIMIT 1");
    const auto name = work.Scalar(QStringLiteral("SELECT State ") + ofPayer, label, {state, payer});
    const auto id = work.Scalar(QStringLiteral("SELECT StateID ") + ofPayer, label, {state, payer});
    stateName = name && !name->isNull() ? name->toString() : QString();
    stateId = id && !id->isNull() ? id->toString() : QString();
    // A W-2 counts once for the state, whichever of its lines names it.
    const auto forms =
        work.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND (STATE_LN1 = ? OR STATE_LN2 = ?)")
                        .arg(rows.from, rows.where),
                    QStringLiteral("UPDATE TOTAL FORMS W3"), sql::Params(rows.params) << state << state);
    if (forms) work.Run(QStringLiteral("UPDATE TempPrintW3 SET TOT_FORMS = ?"), QStringLiteral("UPDATE TOTAL FORMS W3"),
                        {forms->toLongLong()});
  }

  // Line 1 and line 2 of every W-2, or of the W-2s whose line names the state.
  const auto total = [&](const char *column) {
    const QString c1 = one ? QStringLiteral("STATE_LN1 = ?") : QStringLiteral("1");
    const QString c2 = one ? QStringLiteral("STATE_LN2 = ?") : QStringLiteral("1");
    sql::Params p;
    if (one) p << state << state;
    p << rows.params;
    const QString c = QString::fromLatin1(column);
    return Number(work.Scalar(QStringLiteral("SELECT SUM(CASE WHEN %3 THEN %5 ELSE 0 END + CASE WHEN %4 THEN %6 ELSE 0 "
                                             "END) FROM %1 WHERE %2")
                                  .arg(rows.from, rows.where, c1, c2, SqlValue(c + QStringLiteral("_LN1")),
                                       SqlValue(c + QStringLiteral("_LN2"))),
                              label, p));
  };
  const double stateWages = total("STWGS"), stateTax = total("STTX");
  const double localWages = total("LOCWG"), localTax = total("LOCTX");

  QStringList sets;
  sql::Params values;
  const auto set = [&](const char *column, const QString &value) {
    sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
    values << value;
  };
  if (one) {
    set("STATE_1", stateName);
    set("STATE_LN1", stateId);
  } else {
    // No state chosen: the W-2s' one state with its ID, or "X" for several.
    totals::StateLines lines;
    lines.table = rows.from;
    lines.rows = rows.where;
    lines.params = rows.params;
    lines.state1 = QStringLiteral("STATE_LN1");
    lines.state2 = QStringLiteral("STATE_LN2");
    lines.id1 = QStringLiteral("E_ID_LN1");
    lines.id2 = QStringLiteral("E_ID_LN2");
    const auto box = totals::StateBoxOf(lines, payer, QString());
    if (!box) work.Fail();
    set("STATE_1", box ? box->state : QString());
    set("STATE_LN1", box && !box->id.isEmpty() && box->state != QLatin1String("X") ? box->id : QStringLiteral(" "));
  }
  set("STATEWAGE", stateWages > 0 ? PrintAmount(stateWages) : QStringLiteral(""));
  set("STATETAX", stateWages > 0 ? PrintAmount(stateTax) : QStringLiteral(""));
  set("LOCALWAGE", localWages > 0 ? PrintAmount(localWages) : QStringLiteral(""));
  set("LOCALTAX", localWages > 0 ? PrintAmount(localTax) : QStringLiteral(""));
  work.Run(QStringLiteral("UPDATE TempPrintW3 SET ") + sets.join(QStringLiteral(", ")), label, values);
  TypedStateId(work, stored);
  // Box d and the contact as the W-3 screen's views show them: the payer's
  // record, as the wage file reads it.
  work.Run(QStringLiteral("UPDATE TempPrintW3 SET ") + modW3::SqlPayerFactsW3(QStringLiteral("TempPrintW3")),
           QStringLiteral("Create TempPrintW3"));
  work.Run(QStringLiteral("UPDATE TempPrintW3 SET ") + PhoneSplit("PHONE", "AREAPHONE", "PHONENUMBER") +
               QStringLiteral(", ") + PhoneSplit("FAX", "AREAFAX", "FAXNUMBER"),
           QStringLiteral("UPDATE Info W3"));
  // The names and the contact print with the apostrophes the user typed.
  if (!work.Failed() && !modW3::RestoreQuotesW3(QStringLiteral("TempPrintW3"))) work.Fail();
}

const QString kCounting = QStringLiteral("COMPFEDID = ? AND ") + counted::SqlCountedW2({});

}  // namespace

bool BuildPrintW3(PayerId payer, Filing method, const QString &state) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const modW3::SickPayReading sickPayRule;  // and box 14's of the sick-pay mark
  totals::Work work;
  work.Run(QStringLiteral("DELETE FROM TempPrintW3"), QStringLiteral("Delete TempPrintW3"));
  W2Rows rows{QStringLiteral("W2"), kCounting, {payer}};
  StoredRows stored{QStringLiteral("w.COMPFEDID = ?"), {payer}};
  if (method == Filing::All) {
    work.Run(InsertW3(QStringLiteral("W3"), true), QStringLiteral("Create TempPrintW3"), {payer});
    // Box 14 typed alike on both rows (a save of both writes both) is the
    // one value the screen of both shows, not twice it.
    work.Run(QStringLiteral("UPDATE TempPrintW3 SET SICKPAY = (SELECT MAX(w.SICKPAYTX) FROM W3 w WHERE w.COMPFEDID = ?), "
                            "SICKPAYTX = (SELECT MAX(w.SICKPAYTX) FROM W3 w WHERE w.COMPFEDID = ?) WHERE "
                            "(SELECT COUNT(*) > 1 AND SUM(CASE WHEN %1 THEN 1 ELSE 0 END) = COUNT(*) AND "
                            "COUNT(DISTINCT COALESCE(w.SICKPAYTX, '')) = 1 FROM W3 w WHERE w.COMPFEDID = ?)")
                 .arg(QStringLiteral("(") + modW3::SqlTyped(QStringLiteral("w"), modW3::kTypedSickPay) +
                      QStringLiteral(" OR w.TYPED IS NULL)")),
             QStringLiteral("Create TempPrintW3"), {payer, payer, payer});
  } else {
    const QString filing = method == Filing::Paper ? QStringLiteral("P") : QStringLiteral("E");
    work.Run(InsertW3(QStringLiteral("W3"), false), QStringLiteral("Create TempPrintW3"), {payer, filing});
    rows.where += QStringLiteral(" AND ") +
                  counted::SqlOfMethod({}, method == Filing::Paper ? counted::Method::Paper : counted::Method::Efile);
    stored.where += QStringLiteral(" AND w.FILING = ?");
    stored.params << filing;
  }
  FinishW3(work, payer, rows, state, stored);
  return work.Commit();
}

bool BuildChosenW3(PayerId payer, const std::vector<ReturnKey> &w2s, const QString &state) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const modW3::SickPayReading sickPayRule;  // and box 14's of the sick-pay mark
  const PrintForm *w2 = FindPrintForm(QStringLiteral("W2"));
  totals::Work work;
  for (const char *table : {"PrintW2", "TempW3", "TempPrintW3"})
    work.Run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table), QStringLiteral("Delete ") + table);
  if (work.Failed() || !w2 || !AddReturns(*w2, payer, w2s)) {
    work.Fail();
    return work.Commit();
  }
  // The chosen W-2s that count: every row is a return (no closing rows
  // yet); void ones are left out.
  const W2Rows rows{QStringLiteral("PrintW2"), kCounting + QStringLiteral(" AND ROW_KIND = ''"), {payer}};

  // Box 12 amounts of the deferred-compensation codes, slot by slot.
  static const QString codes = QStringLiteral("('D','E','F','G','H','S','Y','AA','BB','EE')");
  QStringList codeSlots;
  const char *amounts[] = {"BX13_AMT1", "BOX13_LN2", "BOX13_LN3", "BOX13_LN4"};
  for (int i = 0; i < 4; ++i)
    codeSlots << QStringLiteral("CASE WHEN UPPER(TRIM(BX13_COD%1)) IN %2 THEN %3 ELSE 0 END")
                     .arg(i + 1)
                     .arg(codes, SqlValue(QString::fromLatin1(amounts[i])));
  const double deferred =
      Number(work.Scalar(QStringLiteral("SELECT SUM(%1) FROM PrintW2 WHERE %2").arg(codeSlots.join(QStringLiteral(" + ")), rows.where),
                         QStringLiteral("Update TempW3"), rows.params));
  // Box 14 of the chosen W-2s, as every road sums the sick-pay W-2s.
  const auto sickPay = work.Scalar(QStringLiteral("SELECT ") + modW3::SqlSickPaySum(rows.where, rows.from),
                                   QStringLiteral("Update TempW3"), rows.params);
  const QString sickPayTax = sickPay && !sickPay->isNull() ? sickPay->toString() : QString();

  // Sums written as stored numbers ("0" for none), which the W-3 format
  // turns into print amounts.
  // Each printed W-3 amount sums the W-2 column its row names.
  QStringList summed, sums;
  for (const formtable::Box &b : W3().boxes) {
    if (b.w2Sum.isEmpty() || formtable::Shaded(b)) continue;
    summed << Q(b.column);
    sums << totals::SqlNumberText(QStringLiteral("COALESCE(SUM(Val(p.%1)), 0)").arg(Q(b.w2Sum)));
  }
  work.Run(QStringLiteral("INSERT INTO TempW3 (COMPFEDID, E_FEDID, E_NAME, E_NAME2, E_ADDRLN1, E_ADDRLN2, E_CSZ, "
                          "TOT_FORMS, %2) "
                          "SELECT p.COMPFEDID, c.COMP_ID, p.E_NAME, p.E_NAME2, p.E_ADDRLN1, p.E_ADDRLN2, p.E_CSZ, "
                          "COUNT(p.WAGES), %1 "
                          "FROM PrintW2 p INNER JOIN COMPANY c ON c.COMPANYID = p.COMPFEDID "
                          "WHERE p.COMPFEDID = ? AND %3 AND p.ROW_KIND = '' "
                          "GROUP BY p.COMPFEDID, c.COMP_ID, p.E_NAME, p.E_NAME2, p.E_ADDRLN1, p.E_ADDRLN2, p.E_CSZ")
               .arg(sums.join(QStringLiteral(", ")), summed.join(QStringLiteral(", ")),
                    counted::SqlCountedW2(QStringLiteral("p"))),
           QStringLiteral("Insert TempW3"), {payer});
  work.Run(QStringLiteral("UPDATE TempW3 SET DEF_COMP = ?, ADV_EIC = IFNULL(ADV_EIC, ''), HIRE_WAGE = '', "
                          "SICKPAYTX = ?"),
           QStringLiteral("Update TempW3"), {formdata::NumberText(deferred), sickPayTax});
  // The kind boxes of the payer's stored W-3, its paper row first.
  QStringList kinds;
  for (const QString &box : KindBoxes())
    kinds << QStringLiteral("%1 = COALESCE((SELECT w.%1 FROM W3 w WHERE w.COMPFEDID = TempW3.COMPFEDID ORDER BY "
                            "w.FILING = 'P' DESC LIMIT 1), %1)")
                 .arg(Q(box));
  work.Run(QStringLiteral("UPDATE TempW3 SET ") + kinds.join(QStringLiteral(", ")), QStringLiteral("Update TempW3"));
  // What the user completed on the stored W-3: boxes a, h and 13 as the
  // W-3's view of both methods shows them.
  QStringList completed;
  for (const char *c : {"CTRL_NO", "OTHER_EIN", "BOX13"})
    completed << QStringLiteral("%1 = COALESCE(%2, '')")
                     .arg(QLatin1String(c), modW3::SqlCompletedAllW3(QStringLiteral("TempW3"), QLatin1String(c)));
  work.Run(QStringLiteral("UPDATE TempW3 SET ") + completed.join(QStringLiteral(", ")), QStringLiteral("Update TempW3"));
  // Box 14 as the W-3 screen shows it for these W-2s: the view of both
  // methods' where they are all the payer's counted W-2s, the method's row
  // where they are all of its W-2s; else no view shows them, and their own
  // sum stands.
  // Counted from the W-2s themselves, which hold the e-file marks the print
  // copies do not.
  const QString isChosen = QStringLiteral(" AND EXISTS (SELECT 1 FROM PrintW2 p WHERE p.COMPFEDID = W2.COMPFEDID AND "
                                          "p.PERSID = W2.PERSID AND p.ID_CLIENT = W2.ID_CLIENT AND p.ROW_KIND = '')");
  const auto count = [&](const QString &where) {
    const auto n = work.Scalar(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE ") + kCounting + where,
                               QStringLiteral("Update TempW3"), {payer});
    return n ? n->toLongLong() : -1;
  };
  const qint64 chosen = count(isChosen);
  if (chosen > 0 && chosen == count({})) {
    work.Run(QStringLiteral("UPDATE TempW3 SET SICKPAYTX = ") +
                 modW3::SqlAllSickPayW3(QStringLiteral("TempW3"), QStringLiteral("SICKPAYTX")),
             QStringLiteral("Update TempW3"));
  } else if (chosen > 0) {
    for (const counted::Method m : {counted::Method::Paper, counted::Method::Efile}) {
      const QString ofMethod = QStringLiteral(" AND ") + counted::SqlOfMethod({}, m);
      if (chosen != count(isChosen + ofMethod) || chosen != count(ofMethod)) continue;
      // The method's view shows its row as a rebuild keeps it.
      work.Run(QStringLiteral("UPDATE TempW3 SET SICKPAYTX = COALESCE((SELECT s.SICKPAYTX FROM W3 s WHERE s.COMPFEDID = "
                              "TempW3.COMPFEDID AND s.FILING = ? AND %1), SICKPAYTX)")
                   .arg(modW3::SqlKeepsSickPay(QStringLiteral("s"), QStringLiteral("TempW3.SICKPAYTX"))),
               QStringLiteral("Update TempW3"),
               {m == counted::Method::Paper ? QStringLiteral("P") : QStringLiteral("E")});
    }
  }
  if (!work.Failed() && !modW2::FormatW3Totals()) work.Fail();
  work.Run(QStringLiteral("UPDATE TempW3 SET STATEWAGE = IFNULL(STATEWAGE, ''), STATETAX = IFNULL(STATETAX, ''), "
                          "LOCALWAGE = IFNULL(LOCALWAGE, ''), LOCALTAX = IFNULL(LOCALTAX, '')"),
           QStringLiteral("Update STATEWAGE"));
  work.Run(InsertW3(QStringLiteral("TempW3"), false), QStringLiteral("Create TempPrintW3"), {payer});
  FinishW3(work, payer, rows, state,
           {QStringLiteral("w.COMPFEDID = ? AND w.FILING = (SELECT MAX(f.FILING) FROM W3 f WHERE f.COMPFEDID = ?)"),
            {payer, payer}});
  return work.Commit();
}

}  // namespace print

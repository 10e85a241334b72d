#include "totals/w3save.h"

#include "forms/formdata/saveresult.h"

#include "data/richconst.h"
#include "data/stored.h"
#include "forms/table/table.h"
#include "payers/kindboxes.h"
#include "people/payersave.h"
#include "platform/sqltable.h"
#include "totals/payerfirst.h"
#include "totals/w3statelines.h"
#include "totals/work.h"

namespace modW3 {

namespace {

using stored::Esc;
using totals::Work;

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// The names the save renews in PayerType each time.
struct TypeNumber {
  const char *name;
  const char *number;
};
constexpr TypeNumber kRenewedNames[] = {
    {"941 (Regular)", "1"}, {"943 (Agricultural)", "2"}, {"944 (Annual)", "4"}, {"Railroad (CT-1)", "5"}};

bool Marked(const W3Values &v, const QString &column) { return v.marks.value(column) == QLatin1String("X"); }

qint64 Cents(const QString &shown) {
  return qRound64(QString(shown).remove(QLatin1Char(',')).trimmed().toDouble() * 100);
}

// Box 14 of a row's own W-2s, as statement text over the row of W3.
QString SqlRowSickPaySum() {
  return SqlSickPaySum(QStringLiteral("w.COMPFEDID = W3.COMPFEDID AND ") + SqlCountedOfRow(QStringLiteral("W3")));
}

// Which of box 14 and the State ID the user typed over what the W-2s of
// the view saved give: the TYPED text of the rows written.
std::optional<QString> TypedBoxes(const W3Values &v) {
  const auto sum = SickPaySumW3(v.companyId, v.filing);
  const auto box = StateBoxW3(v.companyId, v.STATE, v.filing);
  if (!sum || !box) return std::nullopt;
  QStringList typed;
  if (Cents(v.SICKPAYTX) != Cents(*sum)) typed << kTypedSickPay;
  if (v.STATE_ID.trimmed() != (box->state == QLatin1String("X") ? QString() : box->id).trimmed())
    typed << kTypedStateId;
  return typed.join(QLatin1Char(' '));
}

// Which boxes the user completes the save writes: all of a method's view,
// which shows its one row as stored; on the view of both methods only those
// the user changed from what it showed, so a box the rows hold differently
// (or one only a row holds) stays as each holds it.
struct Written {
  bool control = true, otherEin = true, box13 = true, hireWage = true, sickPay = true, stateId = true;
};

// What the view of both methods showed of the boxes the user completes, as
// its build makes it from the stored rows now (then undone: the work table
// stays as the screen has it).
struct AllShown {
  QString control, otherEin, box13, hireWage, sickPay, stateId, typed;
};
std::optional<AllShown> ShownAll(PayerId companyId) {
  Work work;
  if (CalculateAllW3(companyId) == Shown::Failed) return std::nullopt;
  auto row = work.Rows(sql::Hold::FirstRow,
                       QStringLiteral("SELECT COALESCE(CTRL_NO, ''), COALESCE(OTHER_EIN, ''), COALESCE(BOX13, ''), "
                                      "COALESCE(HIRE_WAGE, ''), COALESCE(SICKPAYTX, ''), COALESCE(STATE_LN1, ''), "
                                      "COALESCE(TYPED, '') FROM TempW3 WHERE COMPFEDID = ?"),
                       QStringLiteral("Shown W3"), {companyId});
  if (!row) return std::nullopt;
  AllShown out;
  row->moveFirst();
  if (!row->eof())
    out = {row->value(0).toString(), row->value(1).toString(), row->value(2).toString(), row->value(3).toString(),
           row->value(4).toString(), row->value(5).toString(), row->value(6).toString()};
  return out;
}

Written ChangedOverAll(const W3Values &v, const AllShown &shown, const QString &typed) {
  Written w;
  w.control = stored::Esc(v.CTRL_NO).toString() != shown.control;
  w.otherEin = stored::Esc(v.OTHER_EIN).toString() != shown.otherEin;
  w.box13 = stored::Esc(v.BOX13).toString() != shown.box13;
  w.hireWage = Cents(v.HIRE_WAGE) != Cents(shown.hireWage);
  w.sickPay = Cents(v.SICKPAYTX) != Cents(shown.sickPay);
  // The State ID showed typed where every row keeps it alike, else the
  // W-2s' own for the state chosen (which TypedBoxes compares with).
  const bool shownTyped = shown.typed.split(QLatin1Char(' ')).contains(kTypedStateId);
  w.stateId = shownTyped ? v.STATE_ID.trimmed() != shown.stateId.trimmed() : typed.contains(kTypedStateId);
  return w;
}

// The rows written.
int UpdateW3(Work &work, const W3Values &v, const Written &written) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  const SickPayReading sickPayRule;  // and box 14's of the sick-pay mark
  const auto typed = TypedBoxes(v);
  if (!typed) {
    work.Fail();
    return 0;
  }
  QStringList sets;
  sql::Params params;
  const auto set = [&](const QString &column, const QVariant &value) {
    sets << q(column) + QStringLiteral(" = ?");
    params << value;
  };
  // The payer's names, address, TIN, location code (box d) and contact are
  // his copies: his save keeps them in step, a row built takes them, and a
  // row an earlier version left behind takes box d and the contact from him.
  if (written.control) set(QStringLiteral("CTRL_NO"), Esc(v.CTRL_NO));
  sets << SqlPayerFactsW3(QStringLiteral("W3"));
  if (written.otherEin) set(QStringLiteral("OTHER_EIN"), Esc(v.OTHER_EIN));
  if (written.box13) set(QStringLiteral("BOX13"), Esc(v.BOX13));
  // Amounts in the one form every save stores them in ("99.00").
  if (written.hireWage) set(QStringLiteral("HIRE_WAGE"), formdata::AmountText(v.HIRE_WAGE));
  const bool sickTyped = typed->contains(kTypedSickPay), idTyped = typed->contains(kTypedStateId);
  const QString rowSum = SqlRowSickPaySum();
  const QString keeps = SqlKeepsSickPay(QStringLiteral("W3"), rowSum);
  // The marks of TYPED, each as statement text of " BOX" or "".
  const auto markIf = [](const QString &condition, const QString &box) {
    return QStringLiteral("CASE WHEN %1 THEN ' %2' ELSE '' END").arg(condition, box);
  };
  const auto mark = [](bool on, const QString &box) {
    return on ? QStringLiteral("' %1'").arg(box) : QStringLiteral("''");
  };
  QString sickMark, movedMark = mark(false, kTypedSickPayMoved);
  if (!written.sickPay) {
    // Box 14 as each row keeps it, or its own W-2s' as every rebuild
    // gives it.
    sets << QStringLiteral("SICKPAYTX = CASE WHEN %1 THEN SICKPAYTX ELSE %2 END").arg(keeps, rowSum);
    sickMark = markIf(keeps, kTypedSickPay);
    movedMark = markIf(SqlTyped(QStringLiteral("W3"), kTypedSickPayMoved), kTypedSickPayMoved);
  } else if (v.filing == Filing::All && sickTyped) {
    // Box 14 typed over every W-2 is written to the row of those not yet
    // e-filed (the e-filed ones' file carried its own), as what is left of
    // it beside the other row's; that row keeps its box 14 and mark. With
    // no such row, the e-file row takes it.
    const QString target = QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM W3 p WHERE p.COMPFEDID = W3.COMPFEDID AND "
                                          "p.FILING = 'P') THEN 'P' ELSE 'E' END)");
    sets << QStringLiteral("SICKPAYTX = CASE WHEN FILING = %1 THEN printf('%.2f', Val(?) - COALESCE((SELECT "
                           "SUM(Val(o.SICKPAYTX)) FROM W3 o WHERE o.COMPFEDID = W3.COMPFEDID AND o.FILING <> W3.FILING), "
                           "0)) ELSE SICKPAYTX END")
                .arg(target);
    params << formdata::AmountText(v.SICKPAYTX);
    sickMark = markIf(QStringLiteral("FILING = %1 OR %2").arg(target, keeps), kTypedSickPay);
  } else {
    if (sickTyped)
      set(QStringLiteral("SICKPAYTX"), formdata::AmountText(v.SICKPAYTX));
    else
      sets << QStringLiteral("SICKPAYTX = ") + rowSum;
    sickMark = mark(sickTyped, kTypedSickPay);
  }
  const QString idMark = written.stateId ? mark(idTyped, kTypedStateId)
                                         : markIf(SqlTyped(QStringLiteral("W3"), kTypedStateId), kTypedStateId);
  // A row of an earlier version keeps TYPED null while neither box is
  // written: its box 14 stays its own.
  if (written.sickPay || written.stateId)
    sets << QStringLiteral("TYPED = TRIM(%1 || %2 || %3)").arg(sickMark, idMark, movedMark);
  if (written.stateId && idTyped) set(QStringLiteral("STATE_LN1"), Esc(v.STATE_ID.trimmed()));
  sets << QStringLiteral("TOT_FORMS = ") + SqlFormCount(QStringLiteral("W3"));
  QString where = QStringLiteral(" WHERE COMPFEDID = ?");
  params << v.companyId;
  if (v.filing != Filing::All) {
    where += QStringLiteral(" AND FILING = ?");
    params << (v.filing == Filing::Efile ? QStringLiteral("E") : QStringLiteral("P"));
  }
  if (!work.Run(QStringLiteral("UPDATE W3 SET ") + sets.join(QStringLiteral(", ")) + where, QStringLiteral("Update W3"),
                params))
    return 0;
  const int rows = work.RowsAffected();
  // The kinds of payer and employer are the payer's, whatever the view:
  // every row of his takes the marks saved (third-party sick pay, kept on
  // the rows beside his kind, among them), so no row keeps one unticked.
  if (rows > 0) {
    QStringList marks;
    sql::Params marked;
    std::vector<const formtable::Box *> boxes = payers::TypeMarks(QStringLiteral("W3"));
    for (const formtable::Box *b : payers::KindMarks(QStringLiteral("W3"))) boxes.push_back(b);
    for (const formtable::Box *b : boxes) {
      marks << q(b->column) + QStringLiteral(" = ?");
      marked << Esc(v.marks.value(b->column));
    }
    marked << v.companyId;
    if (!work.Run(QStringLiteral("UPDATE W3 SET ") + marks.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE COMPFEDID = ?"),
                  QStringLiteral("Update W3 kinds"), marked))
      return 0;
  }
  return rows;
}

// The rows of the save's methods as the payer's counted W-2s build them:
// the paper row where the file lacks it (every W-2 save keeps a stored one
// in step), the e-file row each time (the view showed it built). The work
// table the screen shows is made again as it was (the builds use it).
// False when a build failed.
bool BuildRows(Work &work, const W3Values &v) {
  bool built = false;
  for (const Filing f : {Filing::Paper, Filing::Efile}) {
    if (v.filing != Filing::All && v.filing != f) continue;
    const auto has = work.HasRow(QStringLiteral("SELECT 1 FROM W3 WHERE COMPFEDID = ? AND FILING = ?"),
                                 QStringLiteral("Check W3"),
                                 {v.companyId, f == Filing::Efile ? QStringLiteral("E") : QStringLiteral("P")});
    if (!has) return false;
    if (*has && f == Filing::Paper) continue;
    if ((f == Filing::Efile ? CalculateEfileW3(v.companyId) : CalculatePaperW3(v.companyId)) == Stored::Failed)
      return false;
    built = true;
  }
  if (!built) return true;
  return (v.filing == Filing::All ? CalculateAllW3(v.companyId) : PrepareW3Record(v.companyId, v.filing)) !=
         Shown::Failed;
}

// The payer's type: the last marked kind-of-payer box, or third-party sick
// pay when it is the only mark; the W-3 keeps the sick pay mark beside a
// kind of payer, so neither erases the other. No mark leaves the type. Its
// name is the one PayerType holds for the box's number.
QString PayerType(Work &work, const W3Values &v) {
  for (const auto &n : kRenewedNames)
    work.Run(QStringLiteral("UPDATE PayerType SET TypeName = ? WHERE TypeNumber = ?"),
             QStringLiteral("Update PayerType"), {QString::fromLatin1(n.name), QString::fromLatin1(n.number)});
  const formtable::Box *chosen = nullptr;
  for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3")))
    if (Marked(v, b->column) && (!chosen || !payers::IsSickPay(*b))) chosen = b;
  if (!chosen) return QString();
  const auto named = work.Scalar(QStringLiteral("SELECT TypeName FROM PayerType WHERE TypeNumber = ? LIMIT 1"),
                                 QStringLiteral("Update W3"), {QString::number(chosen->payerTypeNumber)});
  return named && !named->isNull() ? named->toString() : chosen->payerType;
}

// Whether a stored row of the payer marks one of the boxes: what the
// screen showed of his kind before the user's change (every row takes the
// kinds from his record, whatever its method, so a method whose row the
// file lacks yet is told by the other's).
std::optional<bool> RowsMark(Work &work, const W3Values &v, const std::vector<const formtable::Box *> &boxes) {
  QStringList marked;
  for (const formtable::Box *b : boxes) marked << QStringLiteral("UPPER(COALESCE(%1, '')) = 'X'").arg(q(b->column));
  if (marked.isEmpty()) return false;
  return work.HasRow(QStringLiteral("SELECT 1 FROM W3 WHERE COMPFEDID = ? AND (%1)").arg(marked.join(QStringLiteral(" OR "))),
                     QStringLiteral("Check W3 marks"), {v.companyId});
}

QString EmployerKind(const W3Values &v) {
  const formtable::Box *chosen = nullptr;
  for (const formtable::Box *b : payers::KindMarks(QStringLiteral("W3")))
    if (Marked(v, b->column)) chosen = b;
  return chosen ? chosen->employerKind : QString();
}

void ClearNulls(Work &work) {
  for (const char *c : {"ADV_EIC", "HIRE_WAGE", "STATEWAGE", "STATETAX", "LOCALWAGE", "LOCALTAX", "SICKPAYTX"}) {
    const QString column = QString::fromLatin1(c);
    work.Run(QStringLiteral("UPDATE W3 SET %1 = '' WHERE %1 IS NULL").arg(column), QStringLiteral("Update ") + column);
  }
}

}  // namespace

std::optional<QString> EfiledSickPayW3(PayerId companyId) {
  // The rows as the save builds them before it writes (the e-file row each
  // time, the paper row where the file lacks it), read and then undone: a
  // payer whose e-filed W-2s have no row yet is judged as one who has it.
  Work work;
  if (CalculateEfileW3(companyId) == Stored::Failed) return std::nullopt;
  const auto paper = work.HasRow(QStringLiteral("SELECT 1 FROM W3 WHERE COMPFEDID = ? AND FILING = 'P'"),
                                 QStringLiteral("Efiled sick pay W3"), {companyId});
  if (!paper) return std::nullopt;
  if (!*paper && CalculatePaperW3(companyId) == Stored::Failed) return std::nullopt;
  const auto efiled = work.Scalar(QStringLiteral("SELECT printf('%.2f', Val(SICKPAYTX)) FROM W3 WHERE COMPFEDID = ? AND "
                                                 "FILING = 'E' AND EXISTS (SELECT 1 FROM W3 p WHERE p.COMPFEDID = "
                                                 "W3.COMPFEDID AND p.FILING = 'P')"),
                                  QStringLiteral("Efiled sick pay W3"), {companyId});
  if (!efiled || work.Failed()) return std::nullopt;
  return efiled->isNull() ? QString() : efiled->toString();
}

Saved SaveW3(const W3Values &v, payers::PayerSaved *payer, const payers::AskToDelete &ask) {
  if (v.companyId <= 0) return Saved::Failed;
  Written written;
  if (v.filing == Filing::All && !v.E_FEDID.isEmpty()) {
    const auto shown = ShownAll(v.companyId);
    const auto typed = TypedBoxes(v);
    if (!shown || !typed) return Saved::Failed;
    written = ChangedOverAll(v, *shown, *typed);
    // Box 14 typed over both methods goes to the paper row as what is left
    // beside what the e-filed W-2s carry: below that it would leave the
    // paper row less than nothing.
    if (written.sickPay && typed->contains(kTypedSickPay)) {
      const auto efiled = EfiledSickPayW3(v.companyId);
      if (!efiled) return Saved::Failed;
      if (!efiled->isEmpty() && Cents(v.SICKPAYTX) < Cents(*efiled)) return Saved::BelowEfiled;
    }
  }
  Work work;
  if (!v.E_FEDID.isEmpty()) {
    // The payer's facts first, judged by his returns; the rows built then
    // take them as every build does.
    // A kind the rows marked and the screen no longer marks is emptied;
    // one the rows never marked (a type no box shows) is left as stored.
    payers::PayerFacts facts = v.contact;
    const auto emptied = [&](const std::vector<const formtable::Box *> &boxes) {
      const auto marked = RowsMark(work, v, boxes);
      if (!marked) work.Fail();
      return marked.value_or(false);
    };
    if (const QString type = PayerType(work, v); !type.isEmpty()) facts.type = type;
    else if (emptied(payers::TypeMarks(QStringLiteral("W3")))) facts.type = QString();
    if (const QString kind = EmployerKind(v); !kind.isEmpty()) facts.kind = kind;
    else if (emptied(payers::KindMarks(QStringLiteral("W3")))) facts.kind = QString();
    if (const auto undone = SavePayerFirst<Saved>(work, v.companyId, facts, QStringLiteral("The W-3"), payer, ask))
      return *undone;
    if (!BuildRows(work, v)) work.Fail();
    // An update that finds no row has stored nothing: nothing else is kept.
    if (UpdateW3(work, v, written) == 0) {
      const bool failed = work.Failed();
      work.Fail();
      work.Commit();
      if (payer) *payer = {};
      return failed ? Saved::Failed : Saved::NoRow;
    }
    // The state line the screen shows, from the W-2s of each row's method.
    WriteStateLineW3(work, v.companyId, v.STATE, v.filing);
  }
  ClearNulls(work);
  if (!work.Commit()) {
    if (payer) *payer = {};
    return Saved::Failed;
  }
  return Saved::Kept;
}

}  // namespace modW3

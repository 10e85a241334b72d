#include "forms/formdata/peoplechange.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/richconst_text.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payees/recipientcopies.h"
#include "payers/payerpropagation.h"
#include "payers/payerrecord.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

using Columns = std::vector<std::pair<QString, QString>>;

QString RecipientOf(const formtable::Entry &form, const work::ReturnDocument &doc) {
  QString first, last, name2;
  for (const formtable::Box &b : form.boxes) {
    if (b.source == formtable::Source::FName) first = doc.value(b.column).trimmed();
    if (b.source == formtable::Source::LName) last = doc.value(b.column).trimmed();
    if (b.source == formtable::Source::Name2) name2 = doc.value(b.column).trimmed();
  }
  const QString named = richconst::LastFirst(last, first);
  return named.isEmpty() ? name2 : named;
}

// Every return of the form the condition selects, judged as stored and
// with the columns the change writes; facts: what the change makes of the
// payer's facts the checks read besides the return (none: as stored).
void Judge(const formtable::Entry &form, const QString &where, const sql::Params &params, const Columns &columns,
           const std::function<void(PayerFacts &)> &facts, ChangeJudged &out) {
  const SaveJudge judge(form);
  const bool read = ForEachDocument(form, where, params, [&](const work::ReturnDocument &held) {
    work::ReturnDocument changed = held;
    for (const auto &[column, value] : columns)
      if (const formtable::Box *b = form.BoxOf(column)) changed.setValue(b->column, ShownValue(*b, value));
    // A TIN retyped in the other form is judged in its form, as a load reads it.
    for (const formtable::Box &b : form.boxes)
      if (b.source == formtable::Source::SSN) changed.tinIsSsn = changed.value(b.column).mid(2, 1) != QLatin1String("-");
    PayerFacts payer;
    if (facts) facts(payer);
    const Refused now = judge(CheckedDocument(form, changed, nullptr, facts ? &payer : nullptr));
    if (!now) return;
    // A return whose payer and recipient its Save refuses already is not
    // made worse by a change of them.
    const CheckedDocument before(form, held);
    if (PeopleRefused(before, HoldsAmount(before))) return;
    const Refused was = judge(before);
    if (was && was->text() == now->text()) return;
    out.refused.push_back({&form, held.key, RecipientOf(form, changed), now->text()});
  });
  if (!read) out.read = false;
}

}  // namespace

ChangeJudged PayeeChangeJudged(PayerId payer, const payees::PayeeRecord &rec) {
  ChangeJudged out;
  if (rec.PersID <= 0) return out;
  // The record as the save stores it and hands it on.
  const payees::PayeeRecord n = payees::Normalised(rec);
  const QSet<QString> present = stored::TableNames(&out.read);
  // The types he has returns of, asked in one statement: a roll-over asks
  // for each recipient it replaces, most of whom have none yet.
  std::vector<const formtable::Entry *> types;
  QStringList asks;
  sql::Params params;
  // Every table his save writes, but those of a type with no screen,
  // whose Save refuses nothing.
  for (const formtable::Entry *copy : payees::RecipientCopies()) {
    const formtable::Entry &e = *copy;
    if (e.tableOnly || !present.contains(e.code.toLower())) continue;
    types.push_back(&e);
    asks << QStringLiteral("SELECT %1 WHERE EXISTS (SELECT 1 FROM %2 WHERE COMPFEDID = ? AND PERSID = ?)")
                .arg(qsizetype(types.size() - 1))
                .arg(e.table());
    params << payer << n.PersID;
  }
  if (types.empty() || !out.read) return out;
  QSet<qsizetype> held;
  Recordset snap;
  if (!db().OpenSnap(snap, asks.join(QStringLiteral(" UNION ALL ")), params)) {
    out.read = false;
    return out;
  }
  for (; !snap->eof(); snap->moveNext()) held << snap->value(0).toLongLong();
  db().CloseSnap(snap);
  for (qsizetype i = 0; i < qsizetype(types.size()); ++i) {
    if (!held.contains(i)) continue;
    const formtable::Entry &e = *types[std::size_t(i)];
    const Columns columns = payees::PropagatedColumns(e.code, n);
    if (columns.empty()) continue;
    Judge(e, QStringLiteral("COMPFEDID = ? AND PERSID = ? ORDER BY CAST(ID_CLIENT AS INTEGER)"),
          {payer, n.PersID}, columns, {}, out);
  }
  return out;
}

ChangeJudged PayerChangeJudged(const payers::PayerRecord &rec) {
  ChangeJudged out;
  if (rec.CompanyID <= 0) return out;
  const payers::PayerRecord n = payers::Normalised(rec);
  const payers::PayerLoad held = payers::LoadPayer(n.CompanyID);
  if (held.status == result::Status::Failed) {
    out.read = false;
    return out;
  }
  // The W-2's checks read the payer's kind of employer from his record:
  // where it changes every return is judged again, otherwise only those
  // whose payer columns the save changes.
  const bool factsChange = held.status != result::Status::Ok || held.record.Type != n.Type;
  const auto facts = [&n](PayerFacts &payer) {
    payer.Of("kind", [&n] { return n.Type; });
  };
  const QSet<QString> present = stored::TableNames(&out.read);
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || !present.contains(e.code.toLower())) continue;
    const auto columns = payers::PropagatedPayerColumns(e.code, n);
    if (!columns || columns->empty()) continue;
    QString where = QStringLiteral("COMPFEDID = ?");
    sql::Params params{n.CompanyID};
    if (!factsChange) {
      QStringList differs;
      for (const auto &[column, value] : *columns) {
        differs << sql::quoteIdentifier(column) + QStringLiteral(" IS NOT ?");
        params << stored::Esc(value);
      }
      where += QStringLiteral(" AND (") + differs.join(QStringLiteral(" OR ")) + u')';
    }
    Judge(e, where + QStringLiteral(" ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER)"), params, *columns, facts, out);
  }
  return out;
}

QString ChangeRefusedWords(const QString &opening, const ChangeJudged &judged, bool onePerson) {
  if (!judged.read)
    return opening + QStringLiteral(" The returns it changes could not be read, so nothing is saved.");
  constexpr size_t kNamed = 5;
  QStringList lines;
  for (size_t i = 0; i < judged.refused.size() && i < kNamed; ++i) {
    const ReturnLeftRefused &r = judged.refused[i];
    QString which = onePerson ? QStringLiteral("His %1").arg(r.form->displayName)
                              : QStringLiteral("The %1 of %2").arg(r.form->displayName,
                                                                   r.recipient.isEmpty() ? QStringLiteral("a recipient")
                                                                                         : r.recipient);
    const auto sameForm = std::count_if(judged.refused.begin(), judged.refused.end(),
                                        [&r](const ReturnLeftRefused &o) { return o.form == r.form; });
    if (sameForm > 1 && !r.key.idClient.trimmed().isEmpty())
      which += QStringLiteral(" (return %1)").arg(r.key.idClient.trimmed());
    lines << which + QStringLiteral(" would be refused:\r\n") + r.words;
  }
  if (judged.refused.size() > kNamed)
    lines << QStringLiteral("And %1 more.").arg(judged.refused.size() - kNamed);
  return opening + QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n\r\n"));
}

}  // namespace formdata

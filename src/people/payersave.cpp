#include "people/payersave.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/formdata/peoplechange.h"
#include "forms/table/table.h"
#include "work/factguard.h"

namespace payers {

namespace {

// The question that names what the save deletes: "Saving with an SSN
// deletes this payer's 1 W-2 (Lee, Ann: wages 1,000.00) and his W-3; a W-2
// needs an EIN. Delete them and save?"
QString DeletionQuestion(const formdata::ChangeJudged &judged) {
  QStringList parts;  // the returns of each type, then each transmittal
  const formtable::Entry *needsEin = nullptr;
  for (const formdata::DeletedOfType &type : judged.deleted) {
    const formtable::Entry *form = type.form;
    if (form->transmittal) {
      parts << QStringLiteral("the payer's ") + form->displayName;
      continue;
    }
    if (!needsEin) needsEin = form;
    QStringList named;
    for (const formdata::ReturnDeleted &r : type.named) {
      QString who = r.recipient.isEmpty() ? QStringLiteral("a recipient") : r.recipient;
      if (!r.amount.isEmpty()) who += QStringLiteral(": ") + r.amount;
      named << who;
    }
    if (type.count > type.named.size()) named << QStringLiteral("%1 more").arg(type.count - type.named.size());
    parts << QStringLiteral("%1 %2%3 (%4)")
                 .arg(type.count)
                 .arg(form->displayName, type.count == 1 ? QString() : QStringLiteral("s"),
                      named.join(QStringLiteral("; ")));
  }
  if (parts.isEmpty()) return {};
  QString list = parts.join(QStringLiteral(", "));
  if (parts.size() > 1) list.replace(list.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" and "));
  if (!parts.front().startsWith(QLatin1String("the payer's "))) list.prepend(QStringLiteral("this payer's "));
  const QString form = needsEin ? needsEin->displayName : judged.deleted.front().form->displayName;
  return QStringLiteral("Saving with an SSN deletes %1; a %2 needs an EIN. Delete them and save?").arg(list, form);
}

PayerSaved Refusal(const QString &words) { return {PayerSaved::Status::Refused, words, {}}; }

// Where the save would empty the kind of payer or of employer of a payer
// whose W-2s stay, the question that says so; none where it keeps both or
// holds no W-2 that stays. Nothing when his record or W-2s could not be read.
std::optional<QString> KindsQuestion(const PayerRecord &rec, const formdata::ChangeJudged &judged) {
  const bool typeGoes = rec.Type.trimmed().isEmpty(), kindGoes = rec.Kind.trimmed().isEmpty();
  if (!typeGoes && !kindGoes) return QString();
  for (const formdata::DeletedOfType &d : judged.deleted)
    if (d.form->code == QLatin1String("W2")) return QString();  // his W-2s go with the save
  const PayerLoad held = LoadPayer(rec.CompanyID);
  if (held.status != result::Status::Ok) return std::nullopt;
  QStringList emptied;
  if (typeGoes && !held.record.Type.trimmed().isEmpty()) emptied << QStringLiteral("kind of payer");
  if (kindGoes && !held.record.Kind.trimmed().isEmpty()) emptied << QStringLiteral("kind of employer");
  if (emptied.isEmpty()) return QString();
  qint64 w2s = 0;
  try {
    w2s = db().Connection()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = ? AND UPPER(COALESCE(VOID, '')) <> 'X'"),
                      {rec.CompanyID})
              .toLongLong();
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  if (w2s == 0) return QString();
  return QStringLiteral("Saving empties this payer's %1 (box b of the payer's W-3), which the payer's %2 W-2%3 need: the wage file "
                        "cannot be made without them. Save without them?")
      .arg(emptied.join(QStringLiteral(" and ")))
      .arg(w2s)
      .arg(w2s == 1 ? QString() : QStringLiteral("s"));
}

// The judgement, then the question, then the write. The question of an
// emptied kind (askKinds) is put through kindsAsk where given, else ask.
PayerSaved JudgedWrite(const PayerRecord &rec, const QString &opening, const AskToDelete &ask,
                       const std::function<result::Result()> &write, bool askKinds = false,
                       const AskToDelete &kindsAsk = {}) {
  const formdata::ChangeJudged judged = formdata::PayerChangeJudged(rec);
  if (!judged.passes()) return Refusal(formdata::ChangeRefusedWords(opening, judged, false));
  if (!judged.deleted.empty()) {
    const QString question = DeletionQuestion(judged);
    if (!ask) return Refusal(question);
    if (!ask(question)) return {PayerSaved::Status::Declined, {}, {}};
  }
  if (askKinds) {
    const std::optional<QString> question = KindsQuestion(rec, judged);
    if (!question) return {};
    if (!question->isEmpty()) {
      const AskToDelete &asking = kindsAsk ? kindsAsk : ask;
      if (!asking) return Refusal(*question);
      if (!asking(*question)) return {PayerSaved::Status::Declined, {}, {}};
    }
  }
  // The payer's one save: the writer of his record and every copy of it.
  const work::FactWriter writer(work::Scope::PayerSave);
  const result::Result r = write();
  switch (r.status) {
    case result::Status::Ok: return {PayerSaved::Status::Kept, {}, {}};
    case result::Status::Refused: return Refusal(r.message);
    case result::Status::NotFound: return {PayerSaved::Status::NotFound, {}, {}};
    case result::Status::Failed: break;
  }
  return {};
}

// The field set to the fact given where it holds another: what it now
// holds is said under its name.
void Take(QString &field, const std::optional<QString> &fact, const char *name, Changes &changes) {
  if (!fact) return;
  const QString value = fact->trimmed();
  if (value == field.trimmed()) return;
  field = value;
  changes << QStringLiteral("%1 \"%2\"").arg(QLatin1String(name), value);
}

}  // namespace

QString ChangedNotice(const Changes &changes, const QString &form, const QString &followers) {
  if (changes.isEmpty()) return {};
  QString list = changes.join(QStringLiteral(", "));
  if (changes.size() > 1) {
    const qsizetype last = list.lastIndexOf(QStringLiteral(", "));
    list.replace(last, 2, QStringLiteral(" and "));
  }
  return QStringLiteral("This %1 changed the payer's record: %2. %3").arg(form, list, followers);
}

PayerSaved SavePayer(const PayerRecord &rec, const QString &storedName, const AskToDelete &ask) {
  return JudgedWrite(rec,
                     QStringLiteral("The payer is not saved: with this change the payer's returns below would be refused when "
                                    "they are saved. Keep what they need here, or change the returns first."),
                     ask, [&] { return UpdatePayer(rec, storedName); }, true);
}

PayerSaved SavePayerFacts(PayerId companyId, const PayerFacts &facts, const QString &form, const AskToDelete &ask) {
  if (companyId <= 0) return {PayerSaved::Status::NotFound, {}, {}};
  const PayerLoad held = LoadPayer(companyId);
  if (held.status == result::Status::NotFound) return {PayerSaved::Status::NotFound, {}, {}};
  if (held.status != result::Status::Ok) return {};
  PayerRecord rec = held.record;
  Changes changes;
  Take(rec.Type, facts.type, "kind of payer", changes);
  Take(rec.Kind, facts.kind, "kind of employer", changes);
  Take(rec.ContactName, facts.contact, "contact", changes);
  Take(rec.Telephone, facts.telephone, "telephone", changes);
  QString fax = rec.Fax.value_or(QString());
  Take(fax, facts.fax, "fax", changes);
  rec.Fax = fax;
  // An e-mail box left blank leaves the stored address.
  if (facts.email && !facts.email->trimmed().isEmpty()) Take(rec.Email, facts.email, "e-mail address", changes);
  if (changes.isEmpty()) return {PayerSaved::Status::Unchanged, {}, {}};
  PayerSaved saved = JudgedWrite(
      rec,
      form + QStringLiteral(" is not saved: with this change of the payer's record the payer's returns below would be refused "
                            "when they are saved. Keep what they need here, or change the returns first."),
      {}, [&] { return WritePayer(rec); }, facts.type.has_value() || facts.kind.has_value(), ask);
  if (saved.written()) saved.changes = std::move(changes);
  return saved;
}

}  // namespace payers

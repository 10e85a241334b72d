#include "people/payeesave.h"

#include "data/dbbatch.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "work/factguard.h"
#include "work/records.h"

namespace payees {

PayeeSaved SavePayee(const PayeeRecord &rec, const QString &oldSsn, const QString &taxForm, const QString &clientId,
                     const QString &opening) {
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return {PayeeSaved::Status::NotFound, {}, {}};
  return SavePayeeJudged(rec, oldSsn, formdata::PayeeChangeJudged(rec.CompanyID, rec), taxForm, clientId, opening);
}

PayeeSaved SavePayeeJudged(const PayeeRecord &rec, const QString &oldSsn, const formdata::ChangeJudged &judged,
                           const QString &taxForm, const QString &clientId, const QString &opening) {
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return {PayeeSaved::Status::NotFound, {}, {}};
  if (!judged.passes())
    return {PayeeSaved::Status::Refused, formdata::ChangeRefusedWords(opening, judged, true), judged.refused};
  // The recipient's one save: the writer of his record and every copy of it.
  const work::FactWriter writer;
  const result::Result r = UpdatePayee(rec, oldSsn, taxForm, clientId);
  switch (r.status) {
    case result::Status::Ok: return {PayeeSaved::Status::Kept, {}, {}};
    case result::Status::NotFound: return {PayeeSaved::Status::NotFound, {}, {}};
    case result::Status::Refused: return {PayeeSaved::Status::Refused, r.message, {}};
    case result::Status::Failed: break;
  }
  return {};
}

QString RefusedWhy(const formdata::ChangeJudged &judged) {
  if (judged.refused.empty()) return QStringLiteral("the recipient's returns could not be read");
  return QStringLiteral("the recipient's %1 would be refused: %2")
      .arg(judged.refused.front().form->displayName,
           QString(judged.refused.front().words).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
}

bool SaveChangedPayees(DBBatch &batch, PayerId payer, const QString &among,
                       const std::function<bool(const std::map<int, QString> &kept)> &keep, const ReturnLeft &left,
                       PayeesKept *out) {
  if (batch.Failed()) return false;
  std::map<int, PayeeRecord> recs;
  const auto read = [&] {
    recs.clear();
    if (EachPayeeAmong(payer, among, [&](PayeeRecord &&rec) { recs.emplace(rec.PersID, std::move(rec)); })) return true;
    batch.Fail();
    return false;
  };
  if (!read()) return false;
  if (recs.empty()) return true;
  std::map<int, QString> kept;
  for (const auto &[persId, judged] : formdata::PayeesChangeJudged(payer, recs, among)) kept.emplace(persId, RefusedWhy(judged));
  if (!kept.empty()) {
    if (!keep(kept)) {
      batch.Fail();
      return false;
    }
    // Those kept hand their records as they were to the returns that took
    // the change (the caller's own).
    if (!read()) return false;
  }
  work::records().payeesSaved(payer);  // announced once the unit is kept
  // The recipients' one save, set-wise: the writer of their copies.
  const work::FactWriter writer;
  const bool written = PropagatePayees(batch, payer, recs, among, [&](const QString &code, qint64 rowid, int persId) {
    return left && !kept.count(persId) && left(code, rowid, persId);
  });
  if (out) out->kept = std::move(kept);
  return written;
}

}  // namespace payees

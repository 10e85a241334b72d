#include "people/payeesave.h"

#include "data/dbbatch.h"

namespace payees {

PayeeSaved SavePayee(const PayeeRecord &rec, const QString &oldSsn, const QString &taxForm, const QString &clientId,
                     const QString &opening) {
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return {PayeeSaved::Status::NotFound, {}, {}};
  const formdata::ChangeJudged judged = formdata::PayeeChangeJudged(rec.CompanyID, rec);
  if (!judged.passes())
    return {PayeeSaved::Status::Refused, formdata::ChangeRefusedWords(opening, judged, true), judged.refused};
  const result::Result r = UpdatePayee(rec, oldSsn, taxForm, clientId);
  switch (r.status) {
    case result::Status::Ok: return {PayeeSaved::Status::Kept, {}, {}};
    case result::Status::NotFound: return {PayeeSaved::Status::NotFound, {}, {}};
    case result::Status::Refused: return {PayeeSaved::Status::Refused, r.message, {}};
    case result::Status::Failed: break;
  }
  return {};
}

}  // namespace payees

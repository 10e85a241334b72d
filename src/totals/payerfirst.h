#pragma once
// What a transmittal's save does first: the payer's facts it shows (his
// contact, and the W-3's kinds) go to his save, judged by his returns,
// inside the transmittal's own unit, so that the rows built after take them
// from his record as every build does.
#include <QString>
#include <optional>

#include "data/keys.h"
#include "people/payersave.h"

namespace totals {

// The facts into the payer's record through his save, inside `unit` (a
// totals::Work or a DBBatch); `form` names what is not saved when refused
// ("The W-3"). Nothing where the unit goes on (his save wrote them or found
// them held); else the unit is undone and the answer is the transmittal
// save's own (its Saved): Refused where his save refused them (its words in
// *payer) or the user declined its question (*payer Declined), Failed where
// his save or an earlier step of the unit failed (*payer emptied: nothing of
// it is kept). What his save answered goes into *payer where given.
template <typename Saved, typename Unit>
std::optional<Saved>
SavePayerFirst(Unit &unit, PayerId companyId, const payers::PayerFacts &facts,
               const QString &form, payers::PayerSaved *payer, const payers::AskToDelete &ask = {}) {
  payers::PayerSaved saved;
  if (!unit.Failed())
    saved = payers::SavePayerFacts(companyId, facts, form, ask);
  if (payer)
    *payer = saved;
  if (saved.stands())
    return std::nullopt;
  const bool refused = saved.status == payers::PayerSaved::Status::Refused ||
                       saved.status == payers::PayerSaved::Status::Declined;
  unit.Fail();
  unit.Commit();
  if (payer && !refused)
    *payer = {};
  return refused ? Saved::Refused : Saved::Failed;
}

} // namespace totals

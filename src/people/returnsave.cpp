/*
 * Both save functions pass their rules through WithRecipient, which adds a callback for the form
 * save to run. The callback, SaveShownRecipient, loads the stored recipient, lays what the return
 * shows over that record, and gives a changed record to SavePayee. The outcome comes back as a
 * Result for the form save.
 */
#include "people/returnsave.h"

#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "people/payeesave.h"

namespace payees {

namespace {

formdata::SaveRules WithRecipient(const formtable::Entry &form, formdata::SaveRules rules) {
  // Replaces a recipient step already set in the rules. The lambda holds form by reference, so the
  // entry must outlive the rules.
  rules.recipient = [&form](const formdata::ReturnValues &v) { return SaveShownRecipient(form, v); };
  return rules;
}

}  // namespace

result::Result SaveShownRecipient(const formtable::Entry &form, const formdata::ReturnValues &v) {
  // Without both a payer and a recipient number there is no record to look up, which counts as
  // done.
  if (v.CompanyID <= 0 || v.PersID <= 0) return result::Result::Done();
  const PayeeLoad held = LoadPayee(v.CompanyID, v.PersID);
  if (held.status == result::Status::NotFound) return result::Result::Done();  // no record to hand him to
  if (held.status != result::Status::Ok) return result::Result::Failure();
  const ShownRecord shown =
      RecordAsShown(form.code, held.record, [&v](const QString &column) { return v.Box(column); });
  // Tested before changed, so an unreadable city line is refused even when nothing else differs.
  if (shown.cityUnread)
    return result::Result::Refusal(
        QStringLiteral("The %1 form is not saved: the recipient's city line is not a city, state and ZIP code, so the "
                       "recipient's record and other returns could not take it. Give it as \"City, ST 12345\", or "
                       "change the address on the recipient screen.")
            .arg(form.displayName));
  if (!shown.changed) return result::Result::Done();
  // The SSN just loaded finds the stored row.
  const PayeeSaved saved =
      SavePayee(shown.record, held.record.SSN, {}, {},
                QStringLiteral("The %1 form is not saved: with the recipient's names and address as it shows them, "
                               "the recipient's returns below would be refused when they are saved. Keep what they need here, or "
                               "change those returns first.")
                    .arg(form.displayName));
  switch (saved.status) {
    case PayeeSaved::Status::Kept: return result::Result::Done();
    case PayeeSaved::Status::Refused: return result::Result::Refusal(saved.words);
    // The record was there when loaded above, so not finding it now is reported, not passed over.
    case PayeeSaved::Status::NotFound: return result::Result::Missing();
    case PayeeSaved::Status::Failed: break;
  }
  return result::Result::Failure();
}

result::Result UpdateReturnDocument(const formtable::Entry &form, work::ReturnDocument &doc,
                                    const formdata::ReturnValues &v, formdata::SaveRules rules, bool *voidMarked) {
  return formdata::UpdateDocument(form, doc, v, WithRecipient(form, std::move(rules)), voidMarked);
}

result::Result SaveNewReturnDocument(const formtable::Entry &form, work::ReturnDocument &doc, formdata::ReturnValues v,
                                     formdata::RecipientRow row, formdata::SaveRules rules) {
  return formdata::SaveNewDocument(form, doc, std::move(v), row, WithRecipient(form, std::move(rules)));
}

}  // namespace payees

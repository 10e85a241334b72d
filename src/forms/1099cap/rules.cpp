// The own save rules of the type.
#include "forms/1099cap/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099cap {

namespace {
const formdata::RuleBox kVoid("txtVoid"), kDate("txtDate"), kAggregate("txtAggregate");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 1 (a void return may leave it empty, never wrong), then box 2 unless
// the return is void: a corrected return passes the amount check without
// it, but is not saved without it.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text(kVoid).isEmpty();
  if (formdata::Refused date = d.DateRefused(kDate, !isVoid, prompt::Information)) return date;
  if (!isVoid && d.Text(kAggregate).trimmed().isEmpty())
    return formdata::RefusedAt(kAmount, prompt::Information, QStringLiteral("txtAggregate"));
  return std::nullopt;
}

}  // namespace rules1099cap

formdata::OwnCheck ownrules::F1099CAP() { return &rules1099cap::Own; }

// Its parties as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099CAP() {
  formdata::PeopleRule rule;
  rule.payerWord = QStringLiteral("Corporation");
  rule.recipientWord = QStringLiteral("Shareholder");
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- ") + rules1099cap::kAmount};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099CAP() { return {.amountWords = rules1099cap::kAmount, .ownReads = &formdata::NoPartyBox}; }

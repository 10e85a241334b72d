// The own save rules of the type.
#include "forms/1099q/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099q {

namespace {
const formdata::RuleBox kCode("cboCode"), kMarketValue(kFmv);
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// A code is given only with a fair market value, as when it is chosen.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  if (d.Text(kCode).isEmpty() || !d.Text(kMarketValue).trimmed().isEmpty()) return std::nullopt;
  return formdata::RefusedAt(kFmvMessage, prompt::Information, kFmv);
}

}  // namespace rules1099q

formdata::OwnCheck ownrules::F1099Q() { return &rules1099q::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099Q() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099Q() { return {.amountWords = QStringLiteral("Please enter an amount in Box 1."), .ownReads = &formdata::NoPartyBox}; }

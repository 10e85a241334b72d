// The own save rule of the scratch type.
#include "1099xs/rules.h"

#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules1099xs {

namespace {
const formdata::RuleBox kOther("txtXsOther"), kDescriptionBox(kDescription);
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 2's description is given only with an amount in box 2.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  if (d.Text(kDescriptionBox).trimmed().isEmpty() || !d.Text(kOther).trimmed().isEmpty()) return std::nullopt;
  return formdata::RefusedAt(kDescriptionMessage, prompt::Information, kDescription);
}

}  // namespace rules1099xs

formdata::OwnCheck ownrules::F1099XS() { return &rules1099xs::Own; }

formdata::PeopleRule ownrules::PeopleF1099XS() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter at least one amount in Box 1 or 2.")};
  return rule;
}

formdata::SaveRule ownrules::SaveF1099XS() {
  return {.amountWords = QStringLiteral("Please enter at least one amount in Box 1 or 2."), .ownReads = &formdata::NoPartyBox};
}

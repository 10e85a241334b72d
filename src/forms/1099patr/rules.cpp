// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::F1099PATR() { return nullptr; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099PATR() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter at least one amount in Box 1, 2, 3, and 5.")};
  return rule;
}

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099PATR() { return {.amountWords = QStringLiteral("Please enter at least one amount in Box 1, 2, 3, and 5.")}; }

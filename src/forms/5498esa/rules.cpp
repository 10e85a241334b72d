// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::F5498ESA() { return nullptr; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF5498ESA() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1 and/or 2.")};
  return rule;
}

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF5498ESA() { return {.amountWords = QStringLiteral("Please enter an amount in Box 1 and/or 2.")}; }

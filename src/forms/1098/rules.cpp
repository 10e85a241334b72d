// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::F1098() { return nullptr; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1098() {
  formdata::PeopleRule rule;
  rule.noAmount = {QStringLiteral("- Please enter at least one Box 1, 2 or 3.")};
  return rule;
}

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1098() { return {.amountWords = QStringLiteral("Please enter amount in at least one Box 1, 2 or 3.")}; }

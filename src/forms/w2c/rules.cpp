// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::W2C() { return nullptr; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleW2C() {
  formdata::PeopleRule rule;
  rule.asks = false;  // its own checks judge the employee
  return rule;
}

// A correction asks for no amount: the user says whether it is complete.
formdata::SaveRule ownrules::SaveW2C() { return {.asksAmount = false}; }

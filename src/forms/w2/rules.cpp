// The own save rules of the type: the W-2's checks (w2checks.h).
#include "forms/formdata/ownrules.h"
#include "forms/w2/w2checks.h"

formdata::OwnCheck ownrules::W2() { return &w2checks::Own; }

// The W-2's employee and the payer's EIN are judged by its checks.
formdata::PeopleRule ownrules::PeopleW2() {
  formdata::PeopleRule rule;
  rule.check = [](const formdata::CheckedDocument &doc, const formdata::PeopleRule &, bool hasAmount) {
    return w2checks::People(doc, hasAmount);
  };
  return rule;
}

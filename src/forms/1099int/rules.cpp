// The own save rules of the type.
#include "forms/formdata/ownrules.h"

namespace rules1099int {

namespace {
const formdata::RuleBox kFedTax("txtFedTax"), kInterest("txtInterest");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// The tax withheld (box 4) is withheld from the interest of box 1.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  return formdata::TaxAboveIncome(d, kFedTax, kInterest);
}

}  // namespace rules1099int

formdata::OwnCheck ownrules::F1099INT() { return &rules1099int::Own; }

// Its payer and recipient are named and judged as every type's are.
formdata::PeopleRule ownrules::PeopleF1099INT() { return {}; }

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099INT() { return {.stateWords = QStringLiteral("Please enter State in Box 13 and Payer's State No. in Box 14."), .ownReads = &formdata::NoPartyBox}; }

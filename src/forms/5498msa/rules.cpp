// The own save rules of Form 5498-SA: box 6 marks the kind of account,
// one of HSA, Archer MSA and MA MSA.
#include "forms/formdata/ownrules.h"

namespace rules5498msa {

formdata::Refused Own(const formdata::CheckedDocument &d) {
  return formdata::MoreThanOneAccountKind(d, QStringLiteral("Box 6"));
}

}  // namespace rules5498msa

formdata::OwnCheck ownrules::F5498MSA() { return &rules5498msa::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF5498MSA() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF5498MSA() { return {.amountWords = QStringLiteral("Please enter an amount in Box 1."), .ownReads = &formdata::NoPartyBox}; }

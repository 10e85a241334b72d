// The own save rules of Form 1099-SA: box 5 marks the kind of account,
// one of HSA, Archer MSA and MA MSA. The screen clears the other marks as
// one is given; a return that holds two (as a workbook may give them) is
// refused, as the 5498-SA's box 6 is.
#include "forms/formdata/ownrules.h"

namespace rules1099msa {

formdata::Refused Own(const formdata::CheckedDocument &d) {
  return formdata::MoreThanOneAccountKind(d, QStringLiteral("Box 5"));
}

}  // namespace rules1099msa

formdata::OwnCheck ownrules::F1099MSA() { return &rules1099msa::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099MSA() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099MSA() { return {.amountWords = QStringLiteral("Please enter an amount in Box 1."), .ownReads = &formdata::NoPartyBox}; }

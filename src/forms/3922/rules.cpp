// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules3922 {

namespace {
const formdata::RuleBox kVoid("txtVoid"), kShares("txtBox6"), kGranted("txtBox1"), kExercised("txtBox2"),
    kTransferred("txtBox7");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text(kVoid).isEmpty();
  const bool shares = !d.Text(kShares).isEmpty();
  for (const formdata::RuleBox *date : {&kGranted, &kExercised})
    if (formdata::Refused refused = d.DateRefused(*date, !isVoid || shares, prompt::Critical, true))
      return refused;
  if (!isVoid && !shares)
    return formdata::RefusedAt(QStringLiteral("Please enter a valid number of shares in Box 6."), prompt::Critical,
                             QStringLiteral("txtBox6"));
  return d.DateRefused(kTransferred, shares, prompt::Critical, true);
}

}  // namespace rules3922

formdata::OwnCheck ownrules::F3922() { return &rules3922::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF3922() {
  formdata::PeopleRule rule;
  rule.payerWord = QStringLiteral("Corporation");
  rule.recipientWord = QStringLiteral("Employee");
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 3, 4 and/or 5.")};
  return rule;
}

namespace {
const QString kAmounts = QStringLiteral("Please enter an amount in Box 3, 4 and/or 5.");
}  // namespace

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF3922() { return {.amountWords = kAmounts, .ownReads = &formdata::NoPartyBox}; }

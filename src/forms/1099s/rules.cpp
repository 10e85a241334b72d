// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099s {

namespace {
const formdata::RuleBox kDate("txtDate"), kVoid("txtVoid");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 1: a void return may leave it empty, never wrong.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  return d.DateRefused(kDate, d.Text(kVoid).isEmpty(), prompt::Critical);
}

}  // namespace rules1099s

formdata::OwnCheck ownrules::F1099S() { return &rules1099s::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099S() {
  formdata::PeopleRule rule;
  rule.before = {QStringLiteral("- Please enter a valid date in Box 1.")};
  rule.noAmount = {QStringLiteral("- Please enter amount in at least one Box 2 or 5.")};
  return rule;
}

namespace {
const QString kDateLine = QStringLiteral("- Please enter a valid date in Box 1.");
const QString kAmountLine = QStringLiteral("- Please enter amount in at least one Box 2 or 5.");
}  // namespace

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099S() { return {.amountWords = kDateLine + QStringLiteral("\r\n") + kAmountLine, .ownReads = &formdata::NoPartyBox}; }

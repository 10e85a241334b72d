// The own save rules of the type.
#include "forms/1099c/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099c {

namespace {
const formdata::RuleBox kDate("txtDate"), kInterest("txtInterest"), kDebt("txtDebt"), kVoid("txtVoid");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 1 (a void return may leave it empty, never wrong), then box 3 not
// above box 2.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const QString date = d.Text(kDate);
  if (!date.isEmpty() && !dates::Read(date).isValid())
    return formdata::RefusedAt(kDateMessage, prompt::Critical, QStringLiteral("txtDate"));
  const bool box3Above = !d.Text(kInterest).trimmed().isEmpty() && d.AmountOf(kInterest) > d.AmountOf(kDebt);
  if (d.Text(kVoid).isEmpty() && date.isEmpty()) {
    if (box3Above)
      return formdata::RefusedAt(kDateMessage + QStringLiteral("\r\n") + kBox3Message, prompt::Critical,
                                 QStringLiteral("txtDate"));
    return formdata::RefusedAt(kDateMessage, prompt::Critical, QStringLiteral("txtDate"));
  }
  if (box3Above) return formdata::RefusedAt(kBox3Message, prompt::Critical);
  return std::nullopt;
}

}  // namespace rules1099c

formdata::OwnCheck ownrules::F1099C() { return &rules1099c::Own; }

// Every list of required data asks for the date of box 1 too.
formdata::PeopleRule ownrules::PeopleF1099C() {
  formdata::PeopleRule rule;
  rule.before = {QStringLiteral("- ") + rules1099c::kDateMessage};
  rule.noAmount = {QStringLiteral("- Please enter amount in at least one Box 2, 3 or 7.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099C() { return {.amountWords = rules1099c::kDateMessage + QStringLiteral("\r\nPlease enter at least one amount in Box 2, 3 or 7.\r\n"), .ownReads = &formdata::NoPartyBox}; }

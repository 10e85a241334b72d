// The own save rules of the type.
#include "forms/1099a/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099a {

namespace {
const formdata::RuleBox kVoid("txtVoid"), kDate("txtDate"), kBalance("txtBalance"), kMarket("txtMarket"),
    kDesc1("txtDesc1"), kDesc2("txtDesc2"), kDesc3("txtDesc3");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 1 (a void return may leave it empty, never wrong), an amount, and the
// description.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text(kVoid).isEmpty();
  if (formdata::Refused date = d.DateRefused(kDate, !isVoid, prompt::Information)) return date;
  if (isVoid) return std::nullopt;
  if (d.Text(kBalance).trimmed().isEmpty() && d.Text(kMarket).trimmed().isEmpty())
    return formdata::RefusedAt(kAmountMessage, prompt::Critical);
  if (d.Text(kDesc1).isEmpty() && d.Text(kDesc2).isEmpty() && d.Text(kDesc3).isEmpty())
    return formdata::RefusedAt(QStringLiteral("Please enter description of property."), prompt::Information,
                             QStringLiteral("txtDesc1"));
  return std::nullopt;
}

}  // namespace rules1099a

formdata::OwnCheck ownrules::F1099A() { return &rules1099a::Own; }

// Its parties as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099A() {
  formdata::PeopleRule rule;
  rule.payerWord = QStringLiteral("Lender");
  rule.recipientWord = QStringLiteral("Borrower");
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 2 and/or 4.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
namespace {
// A valid date, an amount in box 2 or 4, or the corrected mark.
const formdata::RuleBox kHeldDate("txtDate"), kHeldBalance("txtBalance"), kHeldMarket("txtMarket"),
    kCorrectedMark("txtCorrected");
bool Holds(const formdata::CheckedDocument &d) {
  return dates::Read(d.Text(kHeldDate)).isValid() || !d.Text(kHeldBalance).trimmed().isEmpty() ||
         !d.Text(kHeldMarket).trimmed().isEmpty() || !d.Text(kCorrectedMark).isEmpty();
}
}  // namespace

formdata::SaveRule ownrules::SaveF1099A() {
  return {.amountWords = rules1099a::kAmountMessage, .holdsAmount = &Holds, .ownReads = &formdata::NoPartyBox};
}

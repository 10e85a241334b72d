// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules3921 {

namespace {
const formdata::RuleBox kVoid("txtVoid"), kShares("txtShares"), kGranted("txtDate"), kExercised("txtDateExercised"),
    kSharePrice("txtSharePrice"), kMarketValue("txtFMV");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text(kVoid).isEmpty();
  const auto fail = [](const formdata::RuleBox &box, const QString &message) {
    return formdata::RefusedAt(message, prompt::Critical, box.Name());
  };
  // The dates are needed unless the return is void and holds no shares.
  const bool datesNeeded = !isVoid || !d.Text(kShares).isEmpty();
  for (const formdata::RuleBox *date : {&kGranted, &kExercised})
    if (formdata::Refused refused = d.DateRefused(*date, datesNeeded, prompt::Critical)) return refused;
  const std::pair<const formdata::RuleBox *, const char *> amounts[] = {{&kSharePrice, "3"}, {&kMarketValue, "4"}};
  for (const auto &[box, number] : amounts)
    if (!isVoid && d.AmountOf(*box) == 0)
      return fail(*box, QStringLiteral("Please enter a valid amount in Box %1.").arg(QLatin1String(number)));
  if (!isVoid && d.Text(kShares).isEmpty())
    return fail(kShares, QStringLiteral("Please enter a valid number of shares in Box 5."));
  return std::nullopt;
}

}  // namespace rules3921

formdata::OwnCheck ownrules::F3921() { return &rules3921::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF3921() {
  formdata::PeopleRule rule;
  rule.payerWord = QStringLiteral("Transferor");
  rule.recipientWord = QStringLiteral("Employee");
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter amounts in Box 3 and 4.")};
  return rule;
}

namespace {
const QString kAmounts = QStringLiteral("Please enter amounts in Box 3 and 4.");
}  // namespace

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
namespace {
// Both per-share amounts, or a corrected return.
const formdata::RuleBox kPrice("txtSharePrice"), kValue("txtFMV"), kCorrectedMark("txtCorrected");
bool Holds(const formdata::CheckedDocument &d) {
  return (!d.Text(kPrice).trimmed().isEmpty() && !d.Text(kValue).trimmed().isEmpty()) ||
         !d.Text(kCorrectedMark).isEmpty();
}
}  // namespace

formdata::SaveRule ownrules::SaveF3921() { return {.amountWords = kAmounts, .holdsAmount = &Holds, .ownReads = &formdata::NoPartyBox}; }

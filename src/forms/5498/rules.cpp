// The own save rules of the type.
#include "forms/5498/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules5498 {

formdata::Refused YearRefused(const QString &text) {
  if (text.isEmpty() || (text.size() == 4 && text.toInt() <= dates::kLastYear)) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Please enter a correct year."), prompt::Critical};
}

formdata::Refused Code14bRefused(const QString &text) {
  if (text.isEmpty() || text == QLatin1String("QR") || text == QLatin1String("DD")) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Please enter valid code of QR or DD."), prompt::Critical};
}

formdata::Refused Code15bRefused(const QString &text) {
  if (!(text.size() == 2 && text.contains(QLatin1Char('H')))) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Code H cannot be present with any other codes."), prompt::Information};
}

namespace {
const formdata::RuleBox k13b("txt13b"), k14b("txt14b"), k15b("txt15b"), kDate("txtDate"), kInsurance("txtInsurance"),
    kIra("txtIRA");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// Boxes 13b, 14b and 15b first, as the screen's Save judges its boxes
// before the rules between them. Box 12a holds a date or nothing; box 6 is
// part of box 1, so it needs one.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const std::pair<const formdata::RuleBox *, formdata::Refused (*)(const QString &)> boxes[] = {
      {&k13b, &YearRefused}, {&k14b, &Code14bRefused}, {&k15b, &Code15bRefused}};
  for (const auto &[box, rule] : boxes)
    if (formdata::Refused refused = rule(d.Text(*box))) {
      refused->focusBox = box->Name();
      return refused;
    }
  const QString date = d.Text(kDate);
  if (!date.isEmpty() && !dates::Read(date).isValid())
    return formdata::RefusedAt(QStringLiteral("Please enter a valid date in Box 12a - XX/XX/XXXX."), prompt::Critical,
                             QStringLiteral("txtDate"));
  if (!d.Text(kInsurance).isEmpty() && d.Text(kIra).isEmpty())
    return formdata::RefusedAt(QStringLiteral("Please enter an amount in Box 1."), prompt::Information,
                             QStringLiteral("txtIRA"));
  return std::nullopt;
}

}  // namespace rules5498

formdata::OwnCheck ownrules::F5498() { return &rules5498::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF5498() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter at least one amount.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF5498() { return {.amountWords = QStringLiteral("Please enter at least one amount."), .ownReads = &formdata::NoPartyBox}; }

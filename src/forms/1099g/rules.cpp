// The own save rules of the type.
#include "forms/1099g/rules.h"

#include "data/datereader.h"
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules1099g {

namespace {
const formdata::RuleBox kYear(kYearBox), kRefund("txtLocalTax"), kTin(formtable::Source::SSN),
    kPayerTin(formtable::Source::FedID);
}  // namespace

// A year after the tax year or more than a hundred years before it is
// refused.
formdata::Refused YearRefused(const formdata::CheckedDocument &d) {
  const QString year = d.Text(kYear);
  if (d.Text(kTin).isEmpty() || d.Text(kPayerTin).isEmpty() || year.isEmpty()) return std::nullopt;
  const int value = year.toInt();
  if (value <= dates::kLastYear && value >= dates::kLastYear - 100) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Please enter a correct year in Box 3."), prompt::Critical};
}

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 3 holds the year box 2's refund is for: asked for while box 2 holds
// an amount, and four digits whenever it is filled. Without a refund there
// is no year to give.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const auto refuse = [](const QString &message) { return formdata::RefusedAt(message, prompt::Information, kYearBox); };
  const QString year = d.Text(kYear);
  const bool refund = !d.Text(kRefund).isEmpty();
  if (year.isEmpty() && refund) return refuse(QStringLiteral("Please enter the year in Box 3."));
  if (year.isEmpty()) return std::nullopt;
  if (year.size() != 4) return refuse(QStringLiteral("Please enter correct year in Box 3."));
  if (formdata::Refused refused = YearRefused(d)) {
    refused->focusBox = kYearBox;
    return refused;
  }
  return std::nullopt;
}

// What its own rules read: its amounts and the year, and the recipient's
// and payer's TINs that decide whether the year is judged.
bool OwnReads(const formtable::Box &box) {
  return formdata::NoPartyBox(box) || formdata::IsOneOf(box, {&kTin, &kPayerTin});
}

}  // namespace rules1099g

formdata::OwnCheck ownrules::F1099G() { return &rules1099g::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099G() {
  formdata::PeopleRule rule;
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter at least one amount.")};
  return rule;
}

namespace {
const QString kAmount = QStringLiteral("Please enter at least one amount.");
}  // namespace

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099G() { return {.amountWords = kAmount, .ownReads = &rules1099g::OwnReads}; }

// The own save rules of the type.
#include "forms/1099ltc/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099ltc {

namespace {
const formdata::RuleBox kDate("txtDate"), kInsuredTin("txtINS_SSN"), kInsuredName("txtINS_Name"), kVoid("txtVoid");
}  // namespace

formdata::Refused DateRefused(const formdata::CheckedDocument &d) {
  switch (formdata::JudgeDate(d.Text(kDate))) {
    case formdata::DateJudged::Good: return std::nullopt;
    case formdata::DateJudged::Late:
      return formdata::Refusal{d.LateYearRefusal(kDate), prompt::Information};
    case formdata::DateJudged::NotADate:
    case formdata::DateJudged::Early:
      return formdata::Refusal{d.DateRefusal(kDate, true), prompt::Critical};
  }
  return std::nullopt;
}

formdata::Refused Own(const formdata::CheckedDocument &d);

// The insured's TIN, the insured's name with a whole SSN, and the date
// (a void return may leave it empty, never wrong).
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const auto refuse = [](const QString &text, const char *box) {
    return formdata::RefusedAt(text, prompt::Information, QLatin1String(box));
  };
  // The date's box rule, as Save applies it before these.
  if (formdata::JudgeDate(d.Text(kDate)) != formdata::DateJudged::NotADate)
    if (formdata::Refused refused = DateRefused(d)) {
      refused->focusBox = QStringLiteral("txtDate");
      return refused;
    }
  const QString tin = d.Text(kInsuredTin);
  if (tin.isEmpty()) return refuse(QStringLiteral("Please enter Insured's taxpayer ID number."), "txtINS_SSN");
  if (tin.size() == 11 && d.Text(kInsuredName).isEmpty())
    return refuse(QStringLiteral("Please enter Insured's name."), "txtINS_Name");
  const QString date = d.Text(kDate);
  if ((d.Text(kVoid).isEmpty() && date.isEmpty()) || (!date.isEmpty() && !dates::Read(date).isValid()))
    return refuse(d.DateRefusal(kDate), "txtDate");
  return std::nullopt;
}

}  // namespace rules1099ltc

formdata::OwnCheck ownrules::F1099LTC() { return &rules1099ltc::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099LTC() {
  formdata::PeopleRule rule;
  rule.recipientWord = QStringLiteral("Policyholder");
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1 and 2.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099LTC() { return {.amountWords = QStringLiteral("Please enter an amount in Box 1 and 2."), .ownReads = &formdata::NoPartyBox}; }

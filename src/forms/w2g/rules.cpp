// The own save rules of the type.
#include "forms/w2g/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rulesw2g {

namespace {
const formdata::RuleBox kDate("txtDate"), kWinnings("txtAmt");
}  // namespace

// With no winnings yet a text that is no date waits for the save's check.
formdata::Refused DateRefused(const formdata::CheckedDocument &d) {
  const QString text = d.Text(kDate);
  const auto refuse = [&d] { return formdata::Refusal{d.DateRefusal(kDate, true), prompt::Critical}; };
  switch (formdata::JudgeDate(text)) {
    case formdata::DateJudged::Good: return std::nullopt;
    case formdata::DateJudged::Late:
      return formdata::Refusal{d.LateYearRefusal(kDate), prompt::Information};
    case formdata::DateJudged::Early: return refuse();
    case formdata::DateJudged::NotADate:
      if (text.contains(QLatin1Char('.')) || !d.Text(kWinnings).isEmpty()) return refuse();
      return std::nullopt;
  }
  return std::nullopt;
}

formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  // The date's box rule, as Save applies it before this.
  if (formdata::Refused refused = DateRefused(d)) {
    refused->focusBox = QStringLiteral("txtDate");
    return refused;
  }
  return d.DateRefused(kDate, !d.Text(kWinnings).isEmpty(), prompt::Critical, true);
}

}  // namespace rulesw2g

formdata::OwnCheck ownrules::W2G() { return &rulesw2g::Own; }

namespace {

using S = formtable::Source;
const formdata::RuleBox kWinnerTin(S::SSN), kWinnerFirst(S::FName), kWinnerLast(S::LName), kWinnerStreet(S::Address),
    kWinnerCityLine(S::CSZ), kPayerTin(S::FedID);

// The winner's TIN where one is given ("APPLIED FOR" is none to check), a
// whole SSN, his first and last names, street and city line; the payer's
// lines are asked for while the payer's TIN is missing.
formdata::Refused Winner(const formdata::CheckedDocument &doc, const formdata::PeopleRule &rule, bool hasAmount) {
  const QString tin = doc.Text(kWinnerTin);
  if (!tin.isEmpty() && tin != QLatin1String("APPLIED FOR"))
    if (formdata::Refused refused = formdata::TinRefused(tin)) return refused;
  const bool whole = tin.size() == 11;
  if (whole && !doc.Text(kWinnerFirst).isEmpty() && !doc.Text(kWinnerLast).isEmpty() &&
      !doc.Text(kWinnerStreet).isEmpty() && !doc.Text(kWinnerCityLine).isEmpty())
    return std::nullopt;
  return formdata::Required(doc, rule, doc.Text(kPayerTin).isEmpty(), whole, hasAmount);
}

// The winner's own judgement reads his boxes above, the payer's TIN and
// what the required lines read.
bool WinnerReads(const formtable::Box &box) {
  return formdata::RequiredReads(box) || formdata::IsOneOf(box, {&kWinnerTin, &kWinnerFirst, &kWinnerLast,
                                                                 &kWinnerStreet, &kWinnerCityLine, &kPayerTin});
}

}  // namespace

formdata::PeopleRule ownrules::PeopleW2G() {
  formdata::PeopleRule rule;
  rule.recipientWord = QStringLiteral("Winner");
  rule.recipientAddressOne = false;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1.")};
  rule.check = &Winner;
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its rules read: its own, the
// date and the winnings, no box of its payer or winner
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveW2G() {
  return {.amountWords = QStringLiteral("Please enter an amount in Box 1."),
          .stateWords = QStringLiteral("Please enter State and Payer's State No. in Box 13."),
          .ownReads = &formdata::NoPartyBox, .peopleReads = &WinnerReads};
}

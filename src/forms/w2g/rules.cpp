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

// The own save rules of the type.
#include "forms/w2g/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rulesw2g {

// With no winnings yet a text that is no date waits for the save's check.
formdata::Refused DateRefused(const formdata::CheckedDocument &d) {
  const QString text = d.Text("txtDate");
  const auto refuse = [&d] { return formdata::Refusal{d.DateRefusal(QStringLiteral("txtDate"), true), prompt::Critical}; };
  switch (formdata::JudgeDate(text)) {
    case formdata::DateJudged::Good: return std::nullopt;
    case formdata::DateJudged::Late:
      return formdata::Refusal{QLatin1String(formdata::kLateYearMessage), prompt::Information};
    case formdata::DateJudged::Early: return refuse();
    case formdata::DateJudged::NotADate:
      if (text.contains(QLatin1Char('.')) || !d.Text("txtAmt").isEmpty()) return refuse();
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
  return d.DateRefused(QStringLiteral("txtDate"), !d.Text("txtAmt").isEmpty(), prompt::Critical, true);
}

}  // namespace rulesw2g

formdata::OwnCheck ownrules::W2G() { return &rulesw2g::Own; }

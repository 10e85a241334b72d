// The own save rules of the type: the W-2's checks (w2checks.h).
#include "forms/formdata/ownrules.h"
#include "forms/formdata/returnsave.h"
#include "forms/w2/w2checks.h"

formdata::OwnCheck ownrules::W2() { return &w2checks::Own; }

// The W-2's employee and the payer's EIN are judged by its checks.
formdata::PeopleRule ownrules::PeopleW2() {
  formdata::PeopleRule rule;
  rule.check = [](const formdata::CheckedDocument &doc, const formdata::PeopleRule &, bool hasAmount) {
    return w2checks::People(doc, hasAmount);
  };
  return rule;
}

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
namespace {
// Its data boxes as the return's completeness reads them (formdata::CompleteAt).
bool Holds(const formdata::CheckedDocument &d) {
  return formdata::CompleteAt(d.Form(), [&](std::size_t place) { return d.TextAt(qsizetype(place)); });
}
}  // namespace

formdata::SaveRule ownrules::SaveW2() {
  return {.stateWords = QStringLiteral("For Box 15 Both State Code and ID must be entered."),
          .holdsAmount = &Holds,
          .ownReads = &w2checks::OwnReads,
          .peopleReads = &w2checks::PeopleReads,
          .ownParts = {{&w2checks::OwnNames, &w2checks::OwnNamesReads},
                       {&w2checks::OwnAmounts, &formdata::NoPartyBox, &w2checks::KindDecides,
                        &w2checks::KindDecidesReads}}};
}

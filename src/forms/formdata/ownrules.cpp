/*
 * Builds a map from form code to that form's three rules on the first lookup and answers later
 * lookups from it.
 */
#include "forms/formdata/ownrules.h"

#include <map>
#include <vector>

#include "forms/table/entries.h"

namespace formdata {

const TypeRules *RulesOfType(const QString &code) {
  static const std::map<QString, TypeRules> byCode = [] {
    std::map<QString, TypeRules> m;
    // Each form's code as registered, in the list's order.
    const std::vector<QString> &codes = formtable::RegisteredCodes();
    std::size_t at = 0;
#define VANTREL_RULES_WithScreen(Name) \
  m.emplace(codes[at], TypeRules{ownrules::Name(), ownrules::People##Name(), ownrules::Save##Name()});
#define VANTREL_RULES_NoScreen(Name)
// The index advances for a form without a screen too; otherwise later rules would be stored under
// the wrong codes.
#define VANTREL_RULES_OF(Name, Screen) VANTREL_RULES_##Screen(Name) ++at;
    VANTREL_FORMS(VANTREL_RULES_OF)
#undef VANTREL_RULES_OF
#undef VANTREL_RULES_NoScreen
#undef VANTREL_RULES_WithScreen
    return m;
  }();
  // Case matters here: "1099div" does not find "1099DIV".
  const auto it = byCode.find(code);
  return it == byCode.end() ? nullptr : &it->second;
}

OwnCheck OwnChecksOf(const QString &code) {
  const TypeRules *rules = RulesOfType(code);
  // Null means either an unknown code or a type without own checks.
  return rules ? rules->own : nullptr;
}

}  // namespace formdata

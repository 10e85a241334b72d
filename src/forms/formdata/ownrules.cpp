#include "forms/formdata/ownrules.h"

#include <map>
#include <vector>

#include "forms/table/entries.h"

namespace formdata {

OwnCheck OwnChecksOf(const QString &code) {
  static const std::map<QString, OwnCheck> byCode = [] {
    std::map<QString, OwnCheck> m;
    // Each form's code as registered, in the list's order.
    const std::vector<QString> &codes = formtable::RegisteredCodes();
    std::size_t at = 0;
#define VANTREL_RULES_WithScreen(Name) m.emplace(codes[at], ownrules::Name());
#define VANTREL_RULES_NoScreen(Name)
#define VANTREL_RULES_OF(Name, Screen) VANTREL_RULES_##Screen(Name) ++at;
    VANTREL_FORMS(VANTREL_RULES_OF)
#undef VANTREL_RULES_OF
#undef VANTREL_RULES_NoScreen
#undef VANTREL_RULES_WithScreen
    return m;
  }();
  const auto it = byCode.find(code);
  return it == byCode.end() ? nullptr : it->second;
}

}  // namespace formdata

#include "forms/formdata/ownrules.h"

#include <map>

#include "forms/table/entries.h"

namespace formdata {

OwnCheck OwnChecksOf(const QString &code) {
  static const std::map<QString, OwnCheck> byCode = [] {
    std::map<QString, OwnCheck> m;
#define VANTREL_RULES_WithScreen(Name) m.emplace(formtable::entries::Name().code, ownrules::Name());
#define VANTREL_RULES_NoScreen(Name)
#define VANTREL_RULES_OF(Name, Screen) VANTREL_RULES_##Screen(Name)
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

/*
 * Keeps one map from form code to screen factory, made on first use so that it is ready however
 * early a screen registers; codes are upper-cased on the way in and on lookup, and a repeated
 * registration replaces the earlier one.
 */
#include "forms/screenregistry.h"

#include <map>

namespace forms {

namespace {
std::map<QString, ScreenFactory> &registry() {
  static std::map<QString, ScreenFactory> screens;
  return screens;
}
}  // namespace

void RegisterEntryScreen(const QString &formCode, ScreenFactory factory) {
  registry()[formCode.toUpper()] = std::move(factory);
}

bool HasEntryScreen(const QString &formCode) { return registry().count(formCode.toUpper()) > 0; }

FormScreen *CreateEntryScreen(const QString &formCode, QMdiArea *area) {
  const auto it = registry().find(formCode.toUpper());
  // Calling an empty std::function would throw, so it gives null like an unknown code.
  return it == registry().end() || !it->second ? nullptr : it->second(area);
}

}  // namespace forms

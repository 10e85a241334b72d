#pragma once
// Each return type's own save rules, the checks of its document after the
// shared ones (the rules between its boxes, its dates, its marks of which
// one only may be given), written once in its folder's rules.cpp with no
// widget: its entry screen refuses a save by them, and an import refuses a
// row by them, in the same words.
#include <QString>

#include "forms/formdata/documentcheck.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/saverule.h"
#include "forms/table/registered.h"

namespace ownrules {

// Every form with a screen names its rules in its folder (nullptr: none
// of its own), what its save asks of its payer and recipient
// (formdata/peoplerule.h; a PeopleRule{} asks what the shared rule asks),
// and what counts as its amount with the words of its save's refusals
// (formdata/saverule.h; a SaveRule{}: the shared ones).
#define VANTREL_OWNRULES_WithScreen(Name) \
  formdata::OwnCheck Name();              \
  formdata::PeopleRule People##Name();    \
  formdata::SaveRule Save##Name();
#define VANTREL_OWNRULES_NoScreen(Name)
#define VANTREL_DECLARE_OWNRULES(Name, Screen) VANTREL_OWNRULES_##Screen(Name)
VANTREL_FORMS(VANTREL_DECLARE_OWNRULES)
#undef VANTREL_DECLARE_OWNRULES

}  // namespace ownrules

namespace formdata {

// A return type's three rules, as its folder's rules.cpp states them.
struct TypeRules {
  OwnCheck own = nullptr;
  PeopleRule people{};
  SaveRule save{};
};
// The rules of the return type of that code ("1099DIV"); nullptr for a
// code without a screen, whose returns the shared rules judge.
const TypeRules *RulesOfType(const QString &code);

// The own rules of the return type of that code; nullptr when it has none.
OwnCheck OwnChecksOf(const QString &code);

}  // namespace formdata

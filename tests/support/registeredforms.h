#pragma once
// How many forms the registration list holds, read from the list itself
// (forms/table/registered.h), so that a test counting the types it visited
// follows a type added there. The transmittals (W-3, W-3c, 1096) end the
// list and have no screen of their own, as the table-only 1099-H has none.
#include <algorithm>
#include <vector>

#include "forms/table/registered.h"
#include "forms/table/table.h"

namespace registeredforms {

#define VANTREL_TEST_SCREEN_WithScreen 1
#define VANTREL_TEST_SCREEN_NoScreen 0
#define VANTREL_TEST_COUNT_FORM(Name, Screen) +1
#define VANTREL_TEST_COUNT_SCREEN(Name, Screen) +VANTREL_TEST_SCREEN_##Screen

// Every form of the list, the transmittals among them.
inline constexpr int kForms = 0 VANTREL_FORMS(VANTREL_TEST_COUNT_FORM);
// The forms whose folder registers an entry screen: every return type but
// the 1099-H.
inline constexpr int kScreens = 0 VANTREL_FORMS(VANTREL_TEST_COUNT_SCREEN);
// The transmittals: W-3, W-3c and 1096.
inline constexpr int kTransmittals = 3;
// The return types a build adds after the product's (the scratch type's,
// tests/scratchtype): a test that pins a count of the product's types
// states it over the product's and takes the added ones' from their
// entries (the last kAddedForms return types of the table).
inline constexpr int kAddedForms = 0 VANTREL_ADDED_FORMS(VANTREL_TEST_COUNT_FORM);
// The return types, the 1099-H among them.
inline constexpr int kReturnTypes = kForms - kTransmittals;

#undef VANTREL_TEST_COUNT_SCREEN
#undef VANTREL_TEST_COUNT_FORM
#undef VANTREL_TEST_SCREEN_NoScreen
#undef VANTREL_TEST_SCREEN_WithScreen

static_assert(kScreens == kReturnTypes - 1, "every return type but the 1099-H registers a screen");

// The entries of the added return types, in the order of registration:
// the last before the transmittals (the table lists no table-only type, so
// they are counted from its end).
inline std::vector<const formtable::Entry *> AddedEntries() {
  std::vector<const formtable::Entry *> out;
  const std::vector<formtable::Entry> &all = formtable::All();
  const int end = int(all.size()) - kTransmittals;
  for (int i = std::max(0, end - kAddedForms); i < end; ++i) out.push_back(&all[i]);
  return out;
}

}  // namespace registeredforms

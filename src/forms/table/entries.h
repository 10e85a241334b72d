#pragma once
// Each form's entry, written in its own folder (src/forms/<type>/entry.cpp),
// declared once for every form of the registration list.
#include <vector>

#include "forms/table/entry.h"
#include "forms/table/registered.h"

namespace formtable::entries {

#define VANTREL_DECLARE_ENTRY(Name, Screen) Entry Name();
VANTREL_FORMS(VANTREL_DECLARE_ENTRY)
#undef VANTREL_DECLARE_ENTRY

}  // namespace formtable::entries

namespace formtable {

// The code of each form of the registration list, in its order, as its
// entry is written (before a test's amendment): a table of the forms'
// rules keyed by code reads the codes here rather than making every entry
// again to read its code.
const std::vector<QString> &RegisteredCodes();

}  // namespace formtable

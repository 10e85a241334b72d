#pragma once
// Each form's entry, written in its own folder (src/forms/<type>/entry.cpp),
// declared once for every form of the registration list.
#include "forms/table/entry.h"
#include "forms/table/registered.h"

namespace formtable::entries {

#define VANTREL_DECLARE_ENTRY(Name, Screen) Entry Name();
VANTREL_FORMS(VANTREL_DECLARE_ENTRY)
#undef VANTREL_DECLARE_ENTRY

}  // namespace formtable::entries

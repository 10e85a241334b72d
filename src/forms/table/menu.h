#pragma once
// What the main window's Tax Forms menu, its toolbar and the help windows
// read of the form table: the types in the order of the menu, and the
// registered entries (1099-H among them) for the lists that name every
// return table.
#include <vector>

#include "forms/table/entry.h"

namespace formtable {

// Every registered entry in the order of registration, the table-only
// 1099-H among them, then the transmittals.
const std::vector<Entry> &Every();

// The types on the Tax Forms menu in its order: group by group, and by
// display name within a group.
const std::vector<const Entry *> &MenuOrder();

}  // namespace formtable

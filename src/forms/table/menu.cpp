/*
 * Collects the types that have a menu group and sorts them once, at the first call. The list keeps
 * pointers into All(), so those entries must outlive it unmoved.
 */
#include "forms/table/menu.h"

#include <algorithm>

#include "forms/table/table.h"

namespace formtable {

const std::vector<const Entry *> &MenuOrder() {
  static const std::vector<const Entry *> order = [] {
    std::vector<const Entry *> items;
    for (const Entry &e : All())
      if (e.menuGroup != MenuGroup::None) items.push_back(&e);
    std::stable_sort(items.begin(), items.end(), [](const Entry *a, const Entry *b) {
      if (a->menuGroup != b->menuGroup) return a->menuGroup < b->menuGroup;
      return a->displayName < b->displayName;
    });
    return items;
  }();
  return order;
}

}  // namespace formtable

#pragma once
// A menu's tips stand beside the menu, level with the item they describe,
// never under the pointer over the items below it.
class QMenu;

namespace shell {

// From now on the menu shows each item's tip (while its tips are visible)
// at its right edge, beside the item; the tip goes when the pointer leaves
// the item.
void PlaceTipsBeside(QMenu *menu);

}  // namespace shell

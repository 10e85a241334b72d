#pragma once
// Tool tips of the "Tax Forms" menu: while the user moves through it, the
// highlighted return type is described (what the form is for and whether
// the program e-files it). Headings and other menus show no tip.
#include <QString>

class QMenu;

namespace modMenuToolTip {

// The description of a menu text (exact, case-sensitive), empty for any
// other text: first line, line break, body, then, when the form says
// whether it can be e-filed, two line breaks and that sentence; last a
// line break.
QString MenuItemDescription(const QString &menuText);

// The tip as the menu shows it: the description in the tip's own look
// (blue bold Arial on white, wrapped to a fixed width).
QString TipText(const QString &description);

// Gives the items of a menu their tips and lets the menu show them.
void SetMenuTips(QMenu *menu);
// The main window's "Tax Forms" menu gets its tips / shows none.
void HookMenuSelect();
void UnhookMenuSelect();

}  // namespace modMenuToolTip

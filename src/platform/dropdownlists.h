#pragma once
// Every combo box of the program drops its list down below the box, as a
// list, rather than opening it as a menu laid over the box with the entry
// chosen under the pointer: a list opened over its box hides what the box
// shows and moves with the entry chosen. The list is as wide as its widest
// entry, as the menu was, so no entry is cut where the box is narrower.
class QStyle;

namespace platform {

// Installed once where the application is set up, over the style in use.
void installDropDownLists();
// The style that does it, over base (taken over); for a test's own widget,
// or, not widened, for a box whose entries are too many to measure at each
// opening (its list then as wide as the box).
QStyle *dropDownListStyle(QStyle *base, bool widened = true);

}  // namespace platform

#pragma once
// What the selection window asks of windows and modules built elsewhere
// (the main window, the tutorial, the print screen). Each
// is a hook the owner installs; until then the window does the least its
// work needs (noted on each). Tests install their own.
#include <QRect>
#include <QString>
#include <functional>

#include "data/keys.h"

class FormScreen;
class QItemSelectionModel;

namespace selection {

// The print screen's lists as the search window works on them.
struct PrintLists {
  // The two lists' rows and highlights: not yet printed (top) and printed
  // (bottom). Each selection model's model() is the list's item model.
  QItemSelectionModel *top = nullptr;
  QItemSelectionModel *bottom = nullptr;
  // Where the print screen stands; the search window opens to its right.
  QRect screen;
  // Sorts both lists by the choice ("TIN", "Last Name" ...; empty keeps the
  // screen's own) and fills them again.
  std::function<void(const QString &sort)> sortBy;
};

struct Hooks {
  // Offers the tutorial (setting Globals::Globals::TutorialClosed false when it shows
  // it), and switches its tab strip. Default: nothing.
  std::function<void()> showTutorialIfWanted;
  std::function<void(int tab)> setTutorialTab;
  // Closes every working window but the print screen, background, tutorial
  // and quick-help windows when the selection window closes. Default: the
  // screen beside the window.
  std::function<void(FormScreen *screen)> unloadOtherWindows;
  // The print screen's lists, for the search window. Default: none.
  std::function<PrintLists()> printLists;
};

Hooks &hooks();
// Puts every hook back to its default (tests).
void ResetHooks();

}  // namespace selection

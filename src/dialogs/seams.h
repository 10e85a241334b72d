#pragma once
// What windows of this layer need of windows and objects that later parts
// of the program provide. Each entry does the least it must until its
// owner replaces it.
#include <QString>
#include <functional>

class QWidget;

namespace dialogs {

struct Seams {
  // Shows the user guide window, modeless. Until the guide exists: nothing.
  std::function<void()> ShowTutorial;
  // Offers the user guide unasked, as a window opens: it stands behind the
  // windows the user works in and never covers them. Until the guide
  // exists: nothing.
  std::function<void()> OfferTutorial;
  // Shows a topic page of the help file in the help window "Main". Until
  // the help object exists: nothing.
  std::function<void(const QString &topic)> ShowHelpTopic;
  // Shows a window as a child window of the main window. The main window
  // installs this; without it the window stands alone.
  std::function<void(QWidget *window)> ShowInMain;
  // While the user guide is open: turns it to a tab (0 the guide, 1 to 4
  // the steps). Until the guide exists: nothing.
  std::function<void(int tab)> SetTutorialTab = [](int) {};
};

Seams &seams();

}  // namespace dialogs

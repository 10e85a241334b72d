#pragma once
// What the selection window asks of windows and modules built elsewhere
// (the main window, the tutorial, the print screen, the 1096 totals). Each
// is a hook the owner installs; until then the window does the least its
// work needs (noted on each). Tests install their own.
#include <QString>
#include <functional>

class FormScreen;
class QComboBox;
class QListWidget;
class QWidget;

namespace selection {

// The print screen's lists as the search window works on them.
struct PrintLists {
  QListWidget *top = nullptr;     // lstPayees: payees not yet printed
  QListWidget *bottom = nullptr;  // lstPrinted
  QComboBox *sort = nullptr;      // its sort choice
  QWidget *screen = nullptr;      // the print screen (the search window stands to its right)
  std::function<void()> refill;   // lists both again in the chosen sort
};

struct Hooks {
  // Rebuilds the 1096 totals of the payer (CompanyID as text) for the form
  // code. Default: nothing.
  std::function<void(const QString &compIdText, const QString &formCode)> build1096;
  // Offers the tutorial (setting Globals::Globals::TutorialClosed false when it shows
  // it), and switches its tab strip. Default: nothing.
  std::function<void()> showTutorialIfWanted;
  std::function<void(int tab)> setTutorialTab;
  // Hands the selection to the print screen: SetPayee, SetPayer, SetForm,
  // SetLink. Default: the shared values the print screen would set.
  std::function<void(const QString &payee, const QString &payer, const QString &form, const QString &link)>
      handToPrint;
  // The main window's payer panel, status panel and index of the current
  // payer (txtCompIndex). Default: nothing.
  std::function<void(const QString &)> showPayerPanel;
  std::function<void(const QString &)> showStatusPanel;
  std::function<void(const QString &)> setCompIndex;
  // Closes every working window but the print screen, background, tutorial
  // and quick-help windows when the selection window closes. Default: the
  // screen beside the window.
  std::function<void(FormScreen *screen)> unloadOtherWindows;
  // Waits the milliseconds while window messages go on being processed.
  // Default: a real wait.
  std::function<void(int ms)> pause;
  // The print screen's lists, for the search window. Default: none.
  std::function<PrintLists()> printLists;
};

Hooks &hooks();
// Puts every hook back to its default (tests).
void ResetHooks();

// Lets pending window messages be processed.
void Yield();
void Pause(int ms);

}  // namespace selection

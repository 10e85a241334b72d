#pragma once
// How the sweeps of every window open them, one road for all of them: each
// registered entry and transmittal screen as its menu command opens it, and
// each other window the main window's commands open, a dialog a command
// waits on included. A sweep says what it does with each window.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "rollover/ui/dispatcher.h"

class QWidget;
class frmDataList;
class frmMain;
namespace shell {
struct Command;
}

namespace everywindow {

// The form codes of every registered entry and transmittal screen, sorted.
QStringList ScreenCodes();
// The form's screen opened as its menu command opens it (a transmittal by
// its command, a return type by the road the payer screens open it by);
// the selection window beside it, null when none opened.
frmDataList *OpenScreen(const QString &code);

// The main window's commands that open no window of their own to use, or
// one a test cannot give, with why.
const std::map<QString, const char *> &CommandsNotSwept();

// While one lives, the other windows open as in the program: the payee
// commands, the e-file and print windows, and last year's search walks an
// empty documents folder and no drive.
class OtherWindows {
 public:
  OtherWindows();
  ~OtherWindows();
  OtherWindows(const OtherWindows &) = delete;
  OtherWindows &operator=(const OtherWindows &) = delete;

 private:
  QTemporaryDir documents_;
  rollover::ui::Hooks rollover_;
};

// What a sweep does around each command and with each window it opens.
struct Sweep {
  std::function<void(const shell::Command &)> before;  // ahead of the command
  std::function<void(QWidget *)> look;                 // each window it opened
  std::function<void(const shell::Command &)> after;   // its windows looked at, still open
};
// Every command of the main window but a form's screen's and those not
// swept, run by the main window's runner: `look` sees each window it opens
// (one it waits on while it waits, then closes it); then every window is
// left. False (the failure said) where a window would not be left.
bool EachOtherWindow(frmMain &main, const Sweep &sweep);

}  // namespace everywindow

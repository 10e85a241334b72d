#pragma once
// Every command the user gives from the main window's menus and buttons,
// the user guide's links, the e-file problems list and the notices beside
// the print screen, by its name, with what it does to the work on screen,
// and the one runner that gives them. A command that replaces the screen
// is run only once the screen has been left by the one road
// (dialogs::LeaveAllExcept): one question about unsaved edits, and where
// the user stays nothing runs and nothing typed is lost.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/keys.h"

namespace shell {

// What a command leaves of the windows open when it runs.
enum class Leaves {
  Nothing,    // it runs beside the screen or over it
  Selection,  // the selection window, with its entry screen
  Work,       // every work window; the background, the user guide and the quick help stay
  ForEfile,   // the work windows and the user guide; the background and the quick help stay
  All,        // every window but the main window
};

struct Command {
  QString name;  // its menu item's control name, or "window.control" for another window's
  Leaves leaves = Leaves::Nothing;
  QStringList keeps;  // its own windows, which stay open when it runs again
  // It works on a payer: with none stored there is no work on screen to
  // leave, and it runs where it stands (to say what it needs).
  bool needsPayer = false;
  // The return type or transmittal whose selection window it opens over the
  // payer in work (empty: none).
  QString formCode;
};

// Every command, once each.
const std::vector<Command> &Commands();
const Command *FindCommand(const QString &name);

// The runner: the screen left as the command says, then its body run.
// False, running nothing, for a name the registry does not hold or where
// the user stayed with his unsaved edits.
// A command that opens a return type's selection window first reads what
// the window will show of the payer (his recipient lists), before the
// screen is left: where the file refuses the read the user is told what
// failed, and the command runs nothing, the screen and what was typed
// staying as they were. One that opens a transmittal builds its figures of
// the payer it takes over by writing, and so asks about the unsaved edits
// on screen first; where the build is refused the screen stays as it was,
// its edits asked about again when it is next left.
bool RunCommand(const QString &name, const std::function<void()> &body);
// The same for a command that opens the selection window of formCode over
// payer, which its body puts in work (a transmittal's: the payer it is
// opened for).
bool RunCommand(const QString &name, const std::function<void()> &body, const QString &formCode, PayerId payer);
// The return type whose selection window was open when the command running
// now began, before the runner left it (empty: none was open).
const QString &FormLeft();

}  // namespace shell

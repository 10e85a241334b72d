/*
 * Adds one command to the caller's table; run, it gets the error list window and brings its frame
 * forward.
 */
#include "payees/ui/menucommands.h"

#include "dialogs/windows.h"
#include "payees/ui/frmpayeeserr.h"

namespace payees_ui {

void RegisterMenuCommands(std::map<QString, std::function<void()>> &commands) {
  commands[QStringLiteral("mnuPayeeErr")] = [] {
    frmPayeesErr *window = frmPayeesErr::Load();
    dialogs::FrameOf(window)->raise();
    window->activateWindow();
  };
}

}  // namespace payees_ui

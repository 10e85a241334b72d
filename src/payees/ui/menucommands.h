#pragma once
// The main window's menu commands that open the payee windows, for the
// main window's table of commands by menu item name.
#include <QString>
#include <functional>
#include <map>

namespace payees_ui {

// Adds "mnuPayeeErr" ("View Import Error List").
void RegisterMenuCommands(std::map<QString, std::function<void()>> &commands);

}  // namespace payees_ui

#pragma once
// The main window's commands that start work on a return type, the payers
// and recipients command, and the e-file account check (the transmittals'
// commands are the shell's, beside their screens). The main window registers them by the control names of its menu
// items; the windows they open are reached through payers_ui::seams().
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace payers_ui {

// One return type of the "Tax Forms" menu.
struct TaxFormCommand {
  QString control;   // menu item: "mnu1099MISC"
  QString formCode;  // selection window's form code and table name: "1099MISC"
  QString title;     // the menu caption, title of the no-payer message: "1099-MISC"
};
const std::vector<TaxFormCommand> &TaxFormCommands();

// True when the payer table holds a row; false when it holds none or
// cannot be read.
bool PayerExists();

// A per-type command, run once the work on screen was left: checks that a
// payer exists and opens the selection window beside the type's entry
// screen.
void RunTaxFormCommand(const TaxFormCommand &command);
// "Manage Payers & Recipients".
void mnuMasterFiles_Click();

// Clears a malformed stored e-file account and enables the four e-file
// account items from what the account table holds.
void CheckEfileAccount();

// Adds the commands above to a menu-command table keyed by control name.
void RegisterMenuCommands(std::map<QString, std::function<void()>> &commands);

}  // namespace payers_ui

#pragma once
// What the main window needs of parts of the program that are built
// elsewhere. Each entry does the least its caller relies on until its
// owner replaces it.
#include <QString>
#include <functional>
#include <map>

namespace shell {

struct Seams {
  // Every activation: fills the SSA country table when it lacks its rows.
  // Until the e-file record tables exist: nothing.
  std::function<void()> FillSSACountry;
  // First activation: the prior-year roll-over offer. Until the roll-over
  // exists: start-up goes on without an offer, so the user guide shows
  // unless it is turned off.
  std::function<void()> CheckPriorYearData;
  // First activation: rebuilds the e-file log rows. Until the e-file
  // screen exists: nothing.
  std::function<void()> RefreshEfileLog;
  // First activation, when EfileAccount is missing: creates it. Until the
  // e-file record tables exist: the table with its text columns.
  std::function<void()> CreateEfileAccount;
  // First activation, last step: clears a malformed stored account and
  // sets the e-file account items. Until it exists: the items stay as
  // the menu was built (disabled).
  std::function<void()> CheckEfileAccount;
  // Menu tool tips on the "Tax Forms" items. Until they exist: nothing.
  std::function<void()> HookMenuSelect;
  std::function<void()> UnhookMenuSelect;
  // The quick-help, open/repair, instructions and e-file guide windows.
  // Until they exist: nothing.
  std::function<void()> ShowQuickHelp;
  std::function<void()> ShowOpenWindow;
  std::function<void()> ShowInstructions;
  std::function<void()> ShowEfileGuide;
  // Commands of menu items whose windows are built elsewhere, by the
  // item's control name ("mnuW2", "mnuTaxPrint" ...). An item without an
  // entry does nothing.
  std::map<QString, std::function<void()>> MenuCommands;
};

Seams &seams();
void RunMenuCommand(const QString &name);

}  // namespace shell

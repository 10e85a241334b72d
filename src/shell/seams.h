#pragma once
// What the main window needs of parts of the program that are built
// elsewhere. Each entry does the least its caller relies on until its
// owner replaces it.
#include <QString>
#include <functional>
#include <map>
#include <utility>

namespace shell {

// Tells the user that a return type has no entry screen in this version;
// what names it ("The 1099H entry screen").
void ShowNotYetAvailable(const QString &what);

struct Seams {
  // Every activation: fills the SSA country table when it lacks its rows.
  std::function<void()> FillSSACountry;
  // First activation: the prior-year roll-over offer (a roll-over window,
  // or the user guide when nothing is left to offer).
  std::function<void()> CheckPriorYearData;
  // First activation: fills an empty e-file log.
  std::function<void()> RefreshEfileLog;
  // First activation, when EfileAccount is missing: creates it.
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
  // The file chooser, to open a database or (repair) to repair one.
  std::function<void(bool repair)> ShowOpenWindow;
  std::function<void()> ShowInstructions;
  std::function<void()> ShowEfileGuide;
  // Commands of menu items whose windows are built elsewhere, by the
  // item's control name ("mnuW2", "mnuTaxPrint" ...). An item without an
  // entry does nothing.
  std::map<QString, std::function<void()>> MenuCommands;

  // Windows built elsewhere that the menu and toolbar commands open; each
  // is installed by the part that builds it (src/app/main.cpp and the
  // Install* functions of this folder). A command whose window is not
  // installed does nothing.
  std::function<void()> ShowMasterPayers;
  std::function<void()> ShowTaxPrint;
  std::function<void()> ShowEfileAccountWizard;
  std::function<void()> ShowTaxEfile;
  // The embedded browser on a page of the e-file service.
  std::function<void(const QString &address)> ShowWebBrowser;
  std::function<void()> ShowReports;
  // Prior-year import: the search for last year's software, the import
  // window on a folder (empty: the window's own choice), and the import
  // wizard of the sibling product.
  std::function<void()> ShowPriorYearSearch;
  std::function<void(const QString &folder)> ShowPriorYearImport;
  std::function<void()> ShowSiblingImportWizard;
  std::function<void()> ShowCurrentYearImport;
  std::function<void()> ShowTaxPrinterSetup;
  // The search window over the selection or print lists.
  std::function<void()> ShowSearch;
};

Seams &seams();
void RunMenuCommand(const QString &name);
// Calls a seam when its owner has installed it.
template <typename F, typename... Args>
void Call(const F &seam, Args &&...args) {
  if (seam) seam(std::forward<Args>(args)...);
}

}  // namespace shell

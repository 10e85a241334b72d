#pragma once
// What the main window needs of parts of the program that are built
// elsewhere. Each entry does the least its caller relies on until its
// owner replaces it.
#include <QString>
#include <functional>
#include <map>

namespace shell {

// Tells the user that a part of the program is not yet available in this
// version; what names it ("The print screen").
void ShowNotYetAvailable(const QString &what);
// A command that does only that.
std::function<void()> NotYetAvailable(const QString &what);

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
  std::function<void()> ShowOpenWindow;
  std::function<void()> ShowInstructions;
  std::function<void()> ShowEfileGuide;
  // Commands of menu items whose windows are built elsewhere, by the
  // item's control name ("mnuW2", "mnuTaxPrint" ...). An item without an
  // entry does nothing.
  std::map<QString, std::function<void()>> MenuCommands;

  // Windows of later parts that the menu and toolbar commands open. Until
  // each exists: a message that it is not yet available.
  std::function<void()> ShowMasterPayers = NotYetAvailable(QStringLiteral("The payers and recipients window"));
  std::function<void()> ShowTaxPrint = NotYetAvailable(QStringLiteral("The print screen"));
  std::function<void()> ShowEfileAccountWizard = NotYetAvailable(QStringLiteral("The e-file account wizard"));
  std::function<void()> ShowTaxEfile = NotYetAvailable(QStringLiteral("The e-file screen"));
  // The embedded browser on a page of the e-file service.
  std::function<void(const QString &address)> ShowWebBrowser = [](const QString &) {
    ShowNotYetAvailable(QStringLiteral("The e-file service pages"));
  };
  std::function<void()> ShowReports = NotYetAvailable(QStringLiteral("The reports screen"));
  // Prior-year import: the search for last year's software, the import
  // window on a folder (empty: the window's own choice), and the import
  // wizard of the sibling product.
  std::function<void()> ShowPriorYearSearch = NotYetAvailable(QStringLiteral("The prior year software search"));
  std::function<void(const QString &folder)> ShowPriorYearImport = [](const QString &) {
    ShowNotYetAvailable(QStringLiteral("The prior year import"));
  };
  std::function<void()> ShowSiblingImportWizard = NotYetAvailable(QStringLiteral("The prior year import wizard"));
  std::function<void()> ShowCurrentYearImport = NotYetAvailable(QStringLiteral("The import screen"));
  std::function<void()> ShowTaxPrinterSetup = NotYetAvailable(QStringLiteral("The tax form printer setup"));
  // The search window over the selection or print lists.
  std::function<void()> ShowSearch = NotYetAvailable(QStringLiteral("The search window"));
};

Seams &seams();
void RunMenuCommand(const QString &name);

}  // namespace shell

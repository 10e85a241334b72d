/*
 * Holds the one Seams object and runs menu commands through it. The first call to seams fills in
 * defaults, then lets InstallWindows add or replace entries; later calls return the same object,
 * so changes are seen everywhere.
 */
#include "shell/seams.h"

#include "data/appinfo.h"
#include "dialogs/frmrollovermsg.h"
#include "efile/efilelog.h"
#include "efile/referencerows.h"
#include "efile/tablecreators.h"
#include "platform/prompt.h"
#include "shell/menucommands.h"
#include "shell/windowseams.h"
#include "rollover/ui/dispatcher.h"

namespace shell {

Seams &seams() {
  static Seams s = [] {
    Seams made;
    made.FillSSACountry = [] { efile::FillSSACountry(); };
    made.CheckPriorYearData = [] { rollover::ui::CheckPriorYearData(); };
    made.RefreshEfileLog = [] { efile::RefreshEfileLog(); };
    made.CreateEfileAccount = [] { efile::CreateEfileAccount(); };
    // These entries may be called directly, without Call, and an empty std::function would throw,
    // so they start as functions that do nothing.
    for (std::function<void()> *nothing : {&made.CheckEfileAccount, &made.HookMenuSelect, &made.UnhookMenuSelect,
                                           &made.ShowQuickHelp, &made.ShowInstructions,
                                           &made.ShowEfileGuide})
      *nothing = [] {};
    made.ShowOpenWindow = [](bool) {};
    return made;
  }();
  // A static initialiser makes this run once, after the defaults are in place, so they cannot
  // overwrite what it installs.
  static const bool installed = (InstallWindows(s), true);
  (void)installed;
  return s;
}

void RunMenuCommand(const QString &name) {
  const auto it = seams().MenuCommands.find(name);
  if (it != seams().MenuCommands.end()) {
    // A registered but empty entry still counts: it does nothing and keeps the default command
    // from running.
    if (it->second) it->second();
    return;
  }
  const auto fallback = DefaultMenuCommands().find(name);
  if (fallback != DefaultMenuCommands().end()) fallback->second();
}

void ShowNotYetAvailable(const QString &what) {
  prompt::msgBox(what + QStringLiteral(" is not yet available in this version of ") + appinfo::kAppTitle +
                     QStringLiteral("."),
                 prompt::OKOnly | prompt::Information, appinfo::kAppTitle);
}

}  // namespace shell

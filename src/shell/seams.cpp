#include "shell/seams.h"

#include "data/appinfo.h"
#include "data/dbobj.h"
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
  static Seams s{
      [] { efile::FillSSACountry(); },
      [] { rollover::ui::CheckPriorYearData(); },
      [] { efile::RefreshEfileLog(); },
      [] { efile::CreateEfileAccount(); },
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      {},
  };
  static const bool installed = (InstallWindows(s), true);
  (void)installed;
  return s;
}

void RunMenuCommand(const QString &name) {
  const auto it = seams().MenuCommands.find(name);
  if (it != seams().MenuCommands.end()) {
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

std::function<void()> NotYetAvailable(const QString &what) {
  return [what] { ShowNotYetAvailable(what); };
}

}  // namespace shell

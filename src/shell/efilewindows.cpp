/*
 * Puts callbacks for the e-file windows into the shared seams; no window opens until its callback
 * is called.
 */
#include "shell/efilewindows.h"

#include "efile/ui/frmefileaccount.h"
#include "efile/ui/frmefileguide.h"
#include "efile/ui/frmtaxefile.h"
#include "efile/ui/frmwebbrowser.h"
#include "platform/waitdialog.h"
#include "shell/seams.h"

namespace shell {

void InstallEfileWindows() {
  // Bound by reference, so the assignments below reach the shared set.
  Seams &s = seams();
  s.ShowTaxEfile = [] { efile_ui::frmTaxEfile::Load(); };
  s.ShowEfileAccountWizard = [] { efile_ui::frmEfileAccount::Run(); };
  s.ShowEfileGuide = [] { efile_ui::frmEfileGuide::Show(); };
  s.ShowWebBrowser = [](const QString &address) { efile_ui::frmWebBrowser::Open(address); };
  web::installWaitDialog();
}

}  // namespace shell

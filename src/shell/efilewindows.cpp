#include "shell/efilewindows.h"

#include "efile/irs/firebuild.h"
#include "efile/irs/fireforms.h"
#include "efile/service/efilebuilds.h"
#include "efile/ui/frmefileaccount.h"
#include "efile/ui/frmefileguide.h"
#include "efile/ui/frmtaxefile.h"
#include "efile/ui/frmwebbrowser.h"
#include "platform/waitdialog.h"
#include "shell/seams.h"

namespace shell {

namespace {

// The IRS builds, one per form the program e-files to the IRS, as the e-file
// screen asks for them.
efileservice::BuiltFile BuildIrsFile(const efileservice::BuildRequest &r) {
  irs::Request q{r.form, r.payers, {}};
  for (const auto &k : r.returns) q.returns.append({k.persId, k.idClient});
  const irs::Build b = irs::BuildFire(q);
  efileservice::BuiltFile f{b.status, b.text, b.payersBuilt, {}, b.notices, b.problems};
  for (const auto &s : b.returns) f.returns.append({s.companyId, s.persId, s.idClient});
  return f;
}

}  // namespace

void InstallEfileWindows() {
  for (const irs::FireForm &form : irs::FireForms()) efileservice::RegisterBuild(form.code, BuildIrsFile);
  Seams &s = seams();
  s.ShowTaxEfile = [] { efile_ui::frmTaxEfile::Load(); };
  s.ShowEfileAccountWizard = [] { efile_ui::frmEfileAccount::Run(); };
  s.ShowEfileGuide = [] { efile_ui::frmEfileGuide::Show(); };
  s.ShowWebBrowser = [](const QString &address) { efile_ui::frmWebBrowser::Open(address); };
  web::installWaitDialog();
}

}  // namespace shell

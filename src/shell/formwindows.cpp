#include "shell/formwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/keys.h"
#include "data/ui/reportrunners.h"
#include "efile/ui/mendroad.h"
#include "payers/payerlist.h"
#include "platform/modal.h"
#include "worksession/ui/workcontext.h"
#include "forms/screenregistry.h"
#include "payees/ui/payeescreen.h"
#include "payees/ui/seams.h"
#include "forms/entryscreen/entryseams.h"
#include "import/ui/frmdataimportprep.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/seams.h"
#include "reports/ui/frmprintcriteria.h"
#include "selection/frmdatalist.h"
#include "selection/listwidgets.h"
#include "selection/selectionseams.h"
#include "shell/screen1096.h"
#include "shell/screenw3.h"
#include "shell/screenw3c.h"
#include "totals/mod1096.h"
#include "totals/transmittalfollow.h"
#include "totals/screens/frm1096.h"
#include "totals/screens/frmw3.h"
#include "shell/commandregistry.h"
#include "shell/frmmain.h"
#include "shell/seams.h"
#include "shell/transmittalcommands.h"

namespace shell {

namespace {

QMdiArea *workArea() {
  frmMain *m = frmMain::Instance();
  return m ? m->WorkArea() : nullptr;
}

void InstallTransmittals() {
  forms::RegisterEntryScreen(QStringLiteral("1096"), [](QMdiArea *area) -> FormScreen * {
    return Screen1096::Create(area);
  });
  // The payer's paper 1096 follows each unit of work that wrote his returns,
  // and every transmittal of his one that changed his returns of every type.
  MOD1096::Follow1096();
  totals::FollowEveryType();
}

// The W-3 and W-3c screens.
void InstallW3Screens() {
  forms::RegisterEntryScreen(QStringLiteral("W3"), [](QMdiArea *area) -> FormScreen * { return ScreenW3::Create(area); });
  forms::RegisterEntryScreen(QStringLiteral("W3C"),
                             [](QMdiArea *area) -> FormScreen * { return ScreenW3C::Create(area); });
}

}  // namespace

void OpenWithSelection(const QString &formCode) {
  QMdiArea *area = workArea();
  if (!area) return;
  // The form in work goes first; one kept open for its unsaved edits keeps
  // its selection window, and nothing else opens.
  if (frmDataList::Loaded()) {
    frmDataList::Unload();
    if (frmDataList::Loaded()) return;
  }
  FormScreen *screen = forms::CreateEntryScreen(formCode, area);
  if (screen && !frmDataList::OpenForForm(area, formCode, screen, frmMain::Instance()->Context()))
    screen->Window()->close();
}

namespace {

// The payer as the selection window lists him; his name where the list
// cannot be read.
QString ListedPayer(PayerId payer, const QString &name) {
  if (const auto entries = payerlist::Entries())
    for (const payerlist::Entry &e : *entries)
      if (e.companyId == payer) return e.text;
  return name;
}

}  // namespace

void OpenReturnToMend(PayerId payer, const QString &payerName, const QString &formCode, const ReturnKey &key) {
  frmMain *main = frmMain::Instance();
  if (!main || payer <= 0) return;
  const QString listed = ListedPayer(payer, payerName);
  // The problems list stays open beside the screen it opens, whose lists
  // of the payer are read before the screen shown goes.
  (void)RunCommand(QStringLiteral("frmEfileProblems.cmdReturn"), [&] {
    if (formCode == QLatin1String("W3")) {
      RunW3CommandFor(payer, listed);
      return;
    }
    WorkContext &work = *main->Context();
    // The payer goes into work first: the selection window opens on him, as
    // it does from form to form, and the return is then asked for by its key.
    work.putPayerInWork(payer, listed);
    OpenWithSelection(formCode);
    if (frmDataList::Loaded() && work.formCode() == formCode && work.payer() == payer) work.askReturn(key);
  }, formCode, payer);
}

void InstallFormWindows() {
  efile_ui::mendRoad().OpenReturn = OpenReturnToMend;
  efile_ui::mendRoad().Run = [](const QString &control, const std::function<void()> &body) {
    (void)RunCommand(control, body);
  };
  InstallTransmittals();
  InstallW3Screens();
  RegisterTransmittalCommands(seams().MenuCommands);
  payers_ui::DataList &list = payers_ui::seams().Selection;
  // The selection window opens together with its entry screen (below); a
  // return type without a screen yet is said so here, before anything opens.
  list.Show = [](const QString &formCode) {
    if (!formCode.isEmpty() && !forms::HasEntryScreen(formCode))
      ShowNotYetAvailable(QStringLiteral("The %1 entry screen").arg(formCode));
  };
  // A payer box of an entry screen opens the payer screen on the chosen payer.
  entryscreen::seams().ShowPayerScreen = [](PayerId) { frmCompany::OpenFromEntryScreen(); };
  // The payers and recipients screen opens the payee screen for its payer.
  payers_ui::seams().ShowPayeeScreen = [](PayerId payer, int recipient) {
    frmMasterPayers *m = frmMasterPayers::Loaded();
    if (!m) return;
    // Its list follows what the payee screen writes as it is announced: a
    // recipient's save reads his line again, no more.
    payees_ui::OpenPayeeScreen(payer, recipient, {}, m);
  };
  // Reports, "Run Payers & Recipients Reports".
  seams().ShowReports = [] { reports_ui::frmPrintCriteria::Load(); };
  // The import error list's View / Print previews its layout over the query
  // the list saved, which the layout names as its table.
  payees_ui::seams().PreviewListReport = [](const QString &report, const QString &) {
    richconst::PreviewListReport(report);
  };
  // The import screen, from the menu or for the payer of the payers and
  // recipients screen, whose recipient list is read again afterwards.
  // From the menu it opens on the payer and return type in work.
  seams().ShowCurrentYearImport = [] {
    frmMain *main = frmMain::Instance();
    const WorkContext *work = main ? WorkContext::Of(main) : nullptr;
    imports_ui::PresetPayer preset;
    if (work && work->payer() > 0) {
      preset.payerText = work->payerText();
      preset.companyId = work->payer();
      preset.formCode = work->formCode();
    }
    imports_ui::frmDataImportPrep screen(main, preset.companyId > 0 ? &preset : nullptr);
    platform::RunModal(screen);
  };
  payers_ui::seams().ShowImport = [](const payers_ui::ImportPayer &p) {
    const imports_ui::PresetPayer preset{p.payerText, p.companyId, p.tin,      p.name1,
                                         p.name2,     p.address1,  p.address2, p.cityLine, {}};
    imports_ui::frmDataImportPrep screen(frmMasterPayers::Loaded(), &preset);
    platform::RunModal(screen);
    if (frmMasterPayers *m = frmMasterPayers::Loaded()) m->LoadRecipientList();
  };
  payers_ui::seams().Screens.ShowEntryScreen = [](const QString &formCode) { OpenWithSelection(formCode); };
}

}  // namespace shell

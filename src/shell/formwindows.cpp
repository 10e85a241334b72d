#include "shell/formwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/keys.h"
#include "forms/screenregistry.h"
#include "payees/ui/payeescreen.h"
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
#include "totals/screens/frm1096.h"
#include "totals/screens/frmw3.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace shell {

namespace {

QMdiArea *workArea() {
  frmMain *m = frmMain::Instance();
  return m ? m->WorkArea() : nullptr;
}

// Opens the screen of a form code and the selection window at its left.
void OpenWithSelection(const QString &formCode) {
  QMdiArea *area = workArea();
  if (!area) return;
  FormScreen *screen = forms::CreateEntryScreen(formCode, area);
  if (screen && !frmDataList::OpenForForm(area, formCode, screen, frmMain::Instance()->Context()))
    screen->Window()->close();
}

frm1096 *Open1096() {
  Screen1096 *screen = Screen1096::Current();
  return screen ? screen->Form() : nullptr;
}

void InstallTransmittals() {
  forms::RegisterEntryScreen(QStringLiteral("1096"), [](QMdiArea *area) -> FormScreen * {
    return Screen1096::Create(area);
  });
  payers_ui::Forms &screens = payers_ui::seams().Screens;
  // The transmittal screens (W-3, W-3c, 1096) are registered with the others here.
  screens.ShowSummary = [](const QString &code) { OpenWithSelection(code); };
  screens.SummaryShowsPayer = [](const QString &code) {
    QWidget *summary = nullptr;
    QString box;
    if (code == QLatin1String("1096")) {
      summary = Open1096();
      box = QStringLiteral("txtPayer");
    } else if (ScreenW3 *w3 = code == QLatin1String("W3") ? ScreenW3::Current() : nullptr) {
      summary = w3->Form();
      box = QStringLiteral("txtE");
    }
    const QLineEdit *payer = summary ? summary->findChild<QLineEdit *>(box) : nullptr;
    return payer && !payer->text().isEmpty();
  };
  screens.Build1096 = [] {
    if (frmDataList *w = frmDataList::Loaded()) (void)MOD1096::Build1096(w->txtCompID().toInt(), w->lbl1099());
  };
  screens.Build1096Type = [] {
    if (frm1096 *f = Open1096()) f->Build1096Type();
  };
  screens.FillPayeeList1096 = [] {
    if (frm1096 *f = Open1096()) {
      f->FillPayeeList1096();
      f->DisplayPayeeCount();
    }
  };

  payers_ui::DataList &list = payers_ui::seams().Selection;
  list.IsLoaded = [] { return frmDataList::Loaded() != nullptr; };
  list.ShowWork = [] {
    frmDataList *w = frmDataList::Loaded();
    const frmMain *m = frmMain::Instance();
    if (!w || !m) return;
    const WorkContext &work = *m->Context();
    w->SetForm(work.formCode());
    w->Set1099(work.summarisedForm());
    const bool chosen = work.payer() != 0;
    const QString payer = chosen ? work.payerText() : frmDataList::kSelectPayer;
    w->SetPayerText(payer);
    w->txtCompany()->show();
    // Without a payer only the 1096 asks for one in the payer list as well.
    if (chosen || work.formCode() == QLatin1String("1096"))
      if (auto *payers = qobject_cast<selection::PayerCombo *>(w->cboCompany())) payers->ShowText(payer);
    if (chosen) w->SetCompID(QString::number(work.payer()));
  };
  list.ClearRecipientLists = [] {
    if (frmDataList *w = frmDataList::Loaded()) w->ClearLists();
  };
  list.EnableSave = [] {
    if (frmDataList *w = frmDataList::Loaded()) w->cmdSave()->setEnabled(true);
  };

  // The selection window rebuilds the payer's paper 1096 after each change of
  // its returns. (The main window's panels follow the work context it writes.)
  selection::hooks().build1096 = [](const QString &compId, const QString &formCode) {
    (void)MOD1096::Build1096(compId.toInt(), formCode);
  };
}

// The W-3 and W-3c screens, and what the W-3 command asks of the W-3.
void InstallW3Screens() {
  forms::RegisterEntryScreen(QStringLiteral("W3"), [](QMdiArea *area) -> FormScreen * { return ScreenW3::Create(area); });
  forms::RegisterEntryScreen(QStringLiteral("W3C"),
                             [](QMdiArea *area) -> FormScreen * { return ScreenW3C::Create(area); });
  const auto onW3 = [](void (frmW3::*member)()) {
    return [member] {
      if (ScreenW3 *screen = ScreenW3::Current()) (screen->Form()->*member)();
    };
  };
  payers_ui::Forms &screens = payers_ui::seams().Screens;
  screens.CalculateAllW3 = onW3(&frmW3::CalculateAllW3);
  screens.SearchEmployeeW3 = onW3(&frmW3::SearchEmployeeW3);
  screens.StateListW3 = onW3(&frmW3::StateListW3);
  screens.StateDupeRemove = onW3(&frmW3::StateDupeRemove);
  screens.DisplayStateInfoAll = onW3(&frmW3::DisplayStateInfoAll);
}

}  // namespace

void InstallFormWindows() {
  InstallTransmittals();
  InstallW3Screens();
  payers_ui::DataList &list = payers_ui::seams().Selection;
  // The selection window opens together with its entry screen (below); a
  // return type without a screen yet is said so here, before anything opens.
  list.Show = [](const QString &formCode) {
    if (!formCode.isEmpty() && !forms::HasEntryScreen(formCode))
      ShowNotYetAvailable(QStringLiteral("The %1 entry screen").arg(formCode));
  };
  list.Height = [] {
    frmDataList *w = frmDataList::Loaded();
    return w ? w->height() : 0;
  };
  // A payer box of an entry screen opens the payer screen on the chosen payer.
  entryscreen::seams().ShowPayerScreen = [](PayerId) { frmCompany::OpenFromEntryScreen(); };
  // The payers and recipients screen opens the payee screen for its payer.
  payers_ui::seams().ShowPayeeScreen = [](PayerId payer, int recipient) {
    frmMasterPayers *m = frmMasterPayers::Loaded();
    if (!m) return;
    payees_ui::OpenPayeeScreen(payer, recipient, [m] { m->cmdEmpList->click(); }, m);
  };
  // Reports, "Run Payers & Recipients Reports".
  seams().ShowReports = [] { reports_ui::frmPrintCriteria::Load(); };
  // The import screen, from the menu or for the payer of the payers and
  // recipients screen, whose recipient list is read again afterwards.
  seams().ShowCurrentYearImport = [] {
    imports_ui::frmDataImportPrep screen(frmMain::Instance());
    screen.exec();
  };
  payers_ui::seams().ShowImport = [](const payers_ui::ImportPayer &p) {
    const imports_ui::PresetPayer preset{p.payerText, p.companyId, p.tin,      p.name1,
                                         p.name2,     p.address1,  p.address2, p.cityLine};
    imports_ui::frmDataImportPrep screen(frmMasterPayers::Loaded(), &preset);
    screen.exec();
    if (frmMasterPayers *m = frmMasterPayers::Loaded()) m->cmdEmpList->click();
  };
  payers_ui::seams().Screens.ShowEntryScreen = [](const QString &formCode, int) { OpenWithSelection(formCode); };
}

}  // namespace shell

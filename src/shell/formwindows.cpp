#include "shell/formwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "forms/screenregistry.h"
#include "payees/ui/payeescreen.h"
#include "forms/entryscreen/entryseams.h"
#include "import/ui/frmdataimportprep.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/seams.h"
#include "selection/frmdatalist.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace shell {

namespace {

QMdiArea *workArea() {
  frmMain *m = frmMain::Instance();
  return m ? m->WorkArea() : nullptr;
}

}  // namespace

void InstallFormWindows() {
  payers_ui::DataList &list = payers_ui::seams().Selection;
  // The selection window opens together with its entry screen (below); a
  // return type without a screen yet is said so here, before anything opens.
  list.Show = [](const QString &formCode) {
    if (!formCode.isEmpty() && !forms::HasEntryScreen(formCode))
      ShowNotYetAvailable(QStringLiteral("The %1 entry screen").arg(formCode));
  };
  list.FormCode = [] {
    frmDataList *w = frmDataList::Loaded();
    return w ? w->FormCode() : QString();
  };
  list.PayerText = [] {
    frmDataList *w = frmDataList::Loaded();
    return w && w->cboCompany() ? w->cboCompany()->currentText() : QString();
  };
  list.PayerKey = [] {
    frmDataList *w = frmDataList::Loaded();
    return w ? w->CompIDText() : QString();
  };
  list.Height = [] {
    frmDataList *w = frmDataList::Loaded();
    return w ? w->height() : 0;
  };
  // A payer box of an entry screen opens the payer screen on the chosen payer.
  entryscreen::seams().ShowPayerScreen = [](int) { frmCompany::OpenFromEntryScreen(); };
  // The payers and recipients screen opens the payee screen for its payer.
  payers_ui::seams().ShowPayeeScreen = [](bool newRecipient) {
    frmMasterPayers *m = frmMasterPayers::Loaded();
    if (!m) return;
    const int companyId = m->lblPayerID->text().trimmed().toInt();
    const int persId = newRecipient ? 0 : m->lblRecipientID->text().trimmed().toInt();
    payees_ui::OpenPayeeScreen(companyId, persId, [m] { m->cmdEmpList->click(); }, m);
  };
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
  payers_ui::seams().Screens.ShowEntryScreen = [](const QString &formCode, int) {
    QMdiArea *area = workArea();
    if (!area) return;
    FormScreen *screen = forms::CreateEntryScreen(formCode, area);
    if (screen && !frmDataList::OpenForForm(area, formCode, screen)) screen->Window()->close();
  };
}

}  // namespace shell

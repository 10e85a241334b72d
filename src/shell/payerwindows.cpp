#include "shell/payerwindows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>

#include "dialogs/windows.h"
#include "payers/ui/formcommands.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/seams.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace shell {

namespace {

// A text of the main window: read and written while the window exists.
std::function<QString()> getter(QLabel *frmMain::*panel) {
  return [panel] {
    frmMain *m = frmMain::Instance();
    return m ? (m->*panel)->text() : QString();
  };
}
std::function<void(const QString &)> setter(QLabel *frmMain::*panel) {
  return [panel](const QString &text) {
    if (frmMain *m = frmMain::Instance()) (m->*panel)->setText(text);
  };
}

}  // namespace

void InstallPayerWindows() {
  payers_ui::RegisterMenuCommands(seams().MenuCommands);
  seams().CheckEfileAccount = [] { payers_ui::CheckEfileAccount(); };
  seams().ShowMasterPayers = [] { frmMasterPayers::Show(); };

  payers_ui::MainWindow &main = payers_ui::seams().Main;
  main.Instance = []() -> QWidget * { return frmMain::Instance(); };
  main.DataListPanel = getter(&frmMain::pnlDataList);
  main.SetDataListPanel = setter(&frmMain::pnlDataList);
  main.StatusPanel1 = [] {
    frmMain *m = frmMain::Instance();
    return m ? m->StatusBar1->currentMessage() : QString();
  };
  main.SetStatusPanel1 = [](const QString &text) {
    if (frmMain *m = frmMain::Instance()) m->StatusBar1->showMessage(text);
  };
  main.CloseWorkWindows = [] {
    if (frmMain *m = frmMain::Instance()) m->CloseWorkWindows();
  };
  main.PopupTaxFormsMenu = [] {
    frmMain *m = frmMain::Instance();
    if (!m) return;
    QWidget *area = m->WorkArea();
    const QPoint at(area->width() / 2 - dialogs::TwipsToPixels(8000), dialogs::TwipsToPixels(500));
    m->Menu(QStringLiteral("mnuTaxForm"))->popup(area->mapToGlobal(at));
  };
  main.SetMenuEnabled = [](const QString &name, bool enabled) {
    if (frmMain *m = frmMain::Instance())
      if (QAction *a = m->MenuItem(name)) a->setEnabled(enabled);
  };
}

}  // namespace shell

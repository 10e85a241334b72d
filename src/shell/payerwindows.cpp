/*
 * Links the payer windows and the shell by filling function slots on both sides: the shell's seams
 * get the payer commands, and the payer windows get access to the main window. The main window is
 * looked up at each call, so installing does not require it to exist yet.
 */
#include "shell/payerwindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "dialogs/windows.h"
#include "payers/ui/formcommands.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/seams.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace shell {

void InstallPayerWindows() {
  payers_ui::RegisterMenuCommands(seams().MenuCommands);
  seams().CheckEfileAccount = [] { payers_ui::CheckEfileAccount(); };
  seams().ShowMasterPayers = [] { frmMasterPayers::Show(); };

  payers_ui::MainWindow &main = payers_ui::seams().Main;
  main.Instance = []() -> QWidget * { return frmMain::Instance(); };
  main.PopupTaxFormsMenu = [] {
    frmMain *m = frmMain::Instance();
    if (!m) return;
    QWidget *area = m->WorkArea();
    // Places the menu's left edge 8000 twips left of the area's centre. At 15 twips a pixel that
    // is about 533 pixels, so an area 1400 wide gives x = 167.
    const QPoint at(area->width() / 2 - dialogs::TwipsToPixels(8000), dialogs::TwipsToPixels(500));
    m->Menu(QStringLiteral("mnuTaxForm"))->popup(area->mapToGlobal(at));
  };
  main.SetMenuEnabled = [](const QString &name, bool enabled) {
    // A missing main window or an unknown item name is ignored.
    if (frmMain *m = frmMain::Instance())
      if (QAction *a = m->MenuItem(name)) a->setEnabled(enabled);
  };
}

}  // namespace shell

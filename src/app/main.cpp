#include <QApplication>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "data/appinfo.h"
#include "forms/w2/frmw2.h"
#include "payees/ui/menucommands.h"
#include "platform/prompt.h"
#include "selection/frmdatalist.h"
#include "shell/frmmain.h"
#include "shell/seams.h"
#include "shell/startup.h"
#include "shell/supportinfo.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  QApplication::setApplicationVersion(supportinfo::ProgramVersion());
  prompt::setDefaultTitle(appinfo::kAppTitle);
  payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
  // Tax Forms > W-2: the selection window with the W-2 screen beside it.
  if (!shell::seams().MenuCommands.count(QStringLiteral("mnuW2")))
    shell::seams().MenuCommands[QStringLiteral("mnuW2")] = [] {
      frmMain *main = frmMain::Instance();
      if (!main || !main->WorkArea()) return;
      auto *screen = new frmW2;
      screen->setAttribute(Qt::WA_DeleteOnClose);
      QMdiSubWindow *frame = main->WorkArea()->addSubWindow(screen);
      frame->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(screen, &QObject::destroyed, frame, [frame] { frame->close(); });
      if (!frmDataList::OpenForForm(main->WorkArea(), QStringLiteral("W2"), screen)) frame->close();
    };
  return Globals::Main();
}

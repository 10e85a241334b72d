#include <QApplication>

#include "data/appinfo.h"
#include "forms/w2/menucommand.h"
#include "payees/ui/menucommands.h"
#include "platform/prompt.h"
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
  forms_w2::RegisterMenuCommands(shell::seams().MenuCommands, [] {
    frmMain *main = frmMain::Instance();
    return main ? main->WorkArea() : nullptr;
  });
  return Globals::Main();
}

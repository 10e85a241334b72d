#include <QApplication>

#include "data/appinfo.h"
#include "forms/1099misc/menucommand.h"
#include "forms/w2/menucommand.h"
#include "payees/ui/menucommands.h"
#include "platform/promptdialogs.h"
#include "shell/seams.h"
#include "shell/formwindows.h"
#include "shell/payerwindows.h"
#include "shell/startup.h"
#include "shell/supportinfo.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  QApplication::setApplicationVersion(supportinfo::ProgramVersion());
  prompt::setDefaultTitle(appinfo::kAppTitle);
  prompt::installDialogs();
  payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
  shell::InstallPayerWindows();
  shell::InstallFormWindows();
  forms_w2::RegisterScreen();
  forms_1099misc::RegisterScreen();
  return Globals::Main();
}

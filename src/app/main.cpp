#include <QApplication>

#include "data/appinfo.h"
#include "platform/prompt.h"
#include "shell/payerwindows.h"
#include "shell/startup.h"
#include "shell/supportinfo.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  QApplication::setApplicationVersion(supportinfo::ProgramVersion());
  prompt::setDefaultTitle(appinfo::kAppTitle);
  shell::InstallPayerWindows();
  return Globals::Main();
}

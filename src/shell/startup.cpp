#include "shell/startup.h"

#include <QApplication>
#include <memory>

#include "data/dbobj.h"
#include "data/vbconst.h"
#include "platform/process.h"
#include "shell/frmmain.h"

namespace Globals {

void WaitForUpdateClient(int limitMs) {
  // Only the child started here is waited for, never a process found by
  // its name.
  platform::runChildAndWait(VBConst::AppPath() + kUpdateClient, {}, limitMs);
}

int Main() {
  WaitForUpdateClient();

  auto mainWindow = std::make_unique<frmMain>();
  int rc = 0;
  if (mainWindow->MDIForm_Load()) {
    mainWindow->showMaximized();
    rc = QApplication::exec();
  }
  mainWindow.reset();
  DBObj::DestroyInstance();
  return rc;
}

}  // namespace Globals

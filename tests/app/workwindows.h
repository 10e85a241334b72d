#pragma once
// The work windows behind the main window's menus, installed as the
// program installs them: the payer and payee screens, the selection window
// with its form commands, and every type's entry screen.
#include "app/registerscreens.h"
#include "shell/formwindows.h"
#include "shell/payerwindows.h"

inline void InstallWorkWindows() {
  shell::InstallPayerWindows();
  shell::InstallFormWindows();
  app::RegisterScreens();
}

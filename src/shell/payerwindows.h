#pragma once
// Connects the payer windows and the form commands to the main window:
// the commands of the "Tax Forms" and "Payers & Recipients" menus, the
// e-file account check, and the main window's panels the payer windows
// read and write.
namespace shell {

void InstallPayerWindows();

}  // namespace shell

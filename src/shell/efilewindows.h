#pragma once
// Connects the e-file windows to the main window's E-File menu: the e-file
// screen, the account wizard, the guide and the browser window, and the
// progress dialog of web requests.
namespace shell {

void InstallEfileWindows();

}  // namespace shell

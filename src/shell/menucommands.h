#pragma once
// The commands of the "Payers && Recipients", "Print Forms", "E-File",
// "Reports", "Utilities" and "Help" menus that open windows of other parts
// of the program, by the item's control name. Each closes the windows its
// work needs closed, sets the program-wide values that window reads and
// opens it through the shell's seams. A command registered in
// seams().MenuCommands takes the place of the one here.
#include <QString>
#include <functional>
#include <map>

namespace shell {

const std::map<QString, std::function<void()>> &DefaultMenuCommands();

// The partner page "Submit Forms In Progress" of a stored partner address:
// the address cut before its first "secure/", then before "Secure/", with
// "Secure/FormsInProgress.aspx" appended.
QString FormsInProgressPage(const QString &partnerAddress);

// Leaves the work on screen for e-filing (the choice "E-File" made in the
// notice after a Copy A print): closes every window but the main window's
// helpers, shows the e-file guide, then the e-file screen when an e-file
// account exists and the account window when not.
void OpenEfileScreens();

}  // namespace shell

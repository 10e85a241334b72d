#pragma once
// The main window's toolbar and status box: tool tips, pictures and the
// two buttons that run no menu command (the Tax Forms pop-up and Find),
// and the key-state indicators. Both panels stay hidden while the program
// runs; nothing shows the View menu that would show them.
class frmMain;

namespace shell {

void SetUpToolbar(frmMain &main);

}  // namespace shell

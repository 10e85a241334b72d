#pragma once
// Puts the shell's own windows behind the seams through which the main
// window and the windows of earlier layers reach them: the user guide,
// the quick-help panel, the help topics, the open and repair window, the
// instructions window and the menu tool tips.
namespace shell {

struct Seams;
void InstallWindows(Seams &seams);

}  // namespace shell

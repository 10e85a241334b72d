#pragma once

namespace shell {

// Connects the Tax Forms commands to the selection window and the entry
// screens that exist (forms::RegisterEntryScreen).
void InstallFormWindows();

}  // namespace shell

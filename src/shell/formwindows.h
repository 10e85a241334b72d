#pragma once

#include <QString>

namespace shell {

// Connects the Tax Forms commands to the selection window and the entry
// screens that exist (forms::RegisterEntryScreen).
void InstallFormWindows();

// Opens the screen of a form code and the selection window at its left.
void OpenWithSelection(const QString &formCode);

}  // namespace shell

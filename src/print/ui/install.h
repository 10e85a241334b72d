#pragma once
// Hooks the print screen into the windows around it: the selection
// window's hand-over and its search over the print screen's lists.
namespace print_ui {

// Opens the print screen (the menu command and the entry and 1096
// screens' Print buttons).
void ShowTaxPrint();
// Installs the selection window's hooks that concern the print screen.
void InstallPrintScreen();

}  // namespace print_ui

#pragma once
// What the program sets up before its main window opens: its name and
// version, the prompts' dialogs, the schema a repair remakes tables from,
// the windows the menus open (payers, forms, e-file, print screen and runs,
// search) and the entry screens. The program's start calls it; so does the
// benchmark that measures the running program, so both start alike.
namespace app {

void InstallProgram();

}  // namespace app

#pragma once
// Values the whole process shares between windows and modules. They live
// for the run; each is written by the windows that own it and read by the
// common routines.
#include <QString>

namespace Globals {

// True while the SSN in question is a W-2 employee's: the invalid-SSN
// message then adds the SSA lines, and clears it again.
inline bool W2SsnCheck = false;

// --- Values the selection window shares with the main window, the entry
// screens, the print screen, the payer and payee screens and the search
// window. Flags the program stores as -1/0 are plain bools here.

// Set by an entry screen's SaveNewEmp: its update then shows no notice.
inline bool bNewEmpSave = false;
// Set by an entry screen once it has written the return shown.
inline bool bFormSaved = false;
// Tick counter and last result of the entry screens' notice timer.
inline int intFlashCount = 0;
inline long lngFlashResult = 0;

}  // namespace Globals

// Values of the program shell: start-up, the main window, the database
// open and backup, the user guide.
namespace Globals {

// Path of the database file last set for opening.
inline QString DatabasePath;
// A backup or restore has been made in this run (closing then asks nothing).
inline bool BackupDone = false;
// The program's help file, set when the database has been opened.
inline QString HelpFile;
// The user guide is not open.
inline bool TutorialClosed = true;

}  // namespace Globals

#pragma once
// Values the whole process shares between windows and modules. They live
// for the run; each is written by the windows that own it and read by the
// common routines.
#include <QString>

namespace Globals {

// True while the SSN in question is a W-2 employee's: the invalid-SSN
// message then adds the SSA lines, and clears it again.
inline bool W2SsnCheck = false;

}  // namespace Globals

// Values of the program shell: start-up, the main window, the database
// open and backup, the user guide.
namespace Globals {

// Path of the database file last set for opening.
inline QString DatabasePath;
// A backup or restore has been made in this run (closing then asks nothing).
inline bool BackupDone = false;
// The user guide is not open.
inline bool TutorialClosed = true;
// The user closed the guide in this run: it is offered no more unasked.
inline bool TutorialDismissed = false;
// The user closed the e-file guide in this run: it comes beside the e-file
// windows no more.
inline bool EfileGuideDismissed = false;

}  // namespace Globals

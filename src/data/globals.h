#pragma once
// Values the whole process shares between windows and modules. They live
// for the run; each is written by the windows that own it and read by the
// common routines.
#include <QString>

namespace Globals {

// True while the SSN in question is a W-2 employee's: the invalid-SSN
// message then adds the SSA lines, and clears it again.
inline bool W2SsnCheck = false;

// Form code chosen on the print or e-file screen ("W2", "1099MISC", ...).
// In an IRS e-file run the payee records of the run are in "IRS_" + this.
inline QString CurrentFormCode;

// Sequence number of the state-totals record last numbered in an IRS run.
inline QString KRecordSequence;

// Form code of the return type in work ("W2", "1099MISC" ...), empty when
// none; set by the selection, print and e-file windows. The instructions
// window ticks its document.
inline QString SelectedFormCode;

// Which list window the search window works on: the selection window's
// (a payer is chosen in it) or the print and e-file screens'.
inline bool SelectionListActive = false;
inline bool PrintListActive = false;

// False while the payer list window is the caller of the payer screen.
inline bool MasterPayersClosed = true;
// False while the selection window is loaded.
inline bool DataListClosed = true;

// The address the embedded browser window shows when it loads.
inline QString BrowserStartAddress;

}  // namespace Globals

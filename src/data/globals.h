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

// Filing method of the 1096 work: "P" paper, "E" e-file, "A" all filings.
// Set by the 1096 screen and the main window's 1096 command; the 1096 views
// and the print screen read it.
inline QString FilingMethod1096;

}  // namespace Globals

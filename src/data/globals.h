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

}  // namespace Globals

namespace Globals {

// The payer text of the selection window last used (its last nine
// characters hold the payer key), the form code and form link of the
// selection window last closed.
inline QString strCurrentPayer;
inline QString strCurrentForm;
inline QString strCurrentLink;
// The selection window shows a chosen payer.
inline bool bPayerSelected = false;
// Filing method shown on the 1096 and W-3 screens: "P" paper, "E" e-file,
// "A" all.
inline QString strFilingMethod1096;
inline QString strFilingMethodW3;

}  // namespace Globals

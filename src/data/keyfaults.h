#pragma once
// What the open found in the file that the program's keys cannot hold:
// recipients and returns whose payer the file does not hold, two
// recipient rows of one payer's number. The file opens (the rows are kept
// as they are, and the repair cannot tell whose they are); a command that
// would otherwise name a symptom ("There is no W-2 to e-file", "the
// returns changed while the file was made") names these instead.
#include <QString>
#include <QStringList>

// Each finding in words ("500 W2 returns name a payer the file does not
// hold"); empty when none, or no file is open.
QStringList KeyFaults();
// The findings as one sentence for a refusal, or "" when none.
QString KeyFaultsSaid();

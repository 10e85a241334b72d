#pragma once
// Quote passes of the print runs. Stored names and addresses hold a double
// quote where the user typed an apostrophe; a W-2, W-3, W-3c or 1096 run
// prints them with the apostrophe. The passes work on the run's print copy
// (a work table), never on the stored returns or transmittals, so a run
// that stops half-way changes nothing stored. Each pass is one statement.
// (The W-2's, W-3's and 1096's are declared with their modules.)
#include <QString>

namespace modW3C {

// A W-3c print copy (TempW3C or TempPrintW3C): name, address, contact and the two
// explanation lines.
bool RestoreQuotesW3C(const QString &printCopy = QStringLiteral("TempW3C"));

}  // namespace modW3C

#pragma once
// The transmittals' print rows: the W-3 (TempPrintW3), the W-3c
// (TempPrintW3C) and the 1096 (TempPrint1096). Each builder empties its
// work table and fills it for one payer; the stored transmittal rows and
// returns are only read. One transaction each; false (logged) when anything
// failed.
//
// The state line of a W-3 or W-3c is that of the chosen state (its state
// and the payer's ID number there from the payer's state IDs, and the
// number of forms that name the state on either line), or, with no state
// chosen, the sums over every state. Void forms count in no total.
#include <QString>
#include <vector>

#include "data/keys.h"
#include "print/printbuild.h"

namespace print {

// A transmittal's filing method: the returns filed on paper (EFILE "N"),
// the e-filed ones ("Y"), or all.
enum class Filing { Paper, Efile, All };

// The payer's stored W-3 of the method (with All: the sums of its paper and
// e-file rows, one row unless the two differ in a box that is not summed).
// The state line covers the payer's counting W-2s of the same method.
[[nodiscard]] bool BuildPrintW3(PayerId payer, Filing method, const QString &state);

// A W-3 worked out from the chosen W-2s of the payer: PrintW2 and TempW3
// are emptied, PrintW2 takes the chosen W-2s (as their print build does,
// without closing rows), and TempPrintW3 their totals, with the kind boxes
// of the payer's stored W-3 (its paper row first).
[[nodiscard]] bool BuildChosenW3(PayerId payer, const std::vector<ReturnKey> &w2s, const QString &state);

// The payer's W-3c of a year corrected as its row holds it; for a state
// chosen, with the state line worked out from its counting W-2c forms of
// that year: state wages and taxes as previously reported and as corrected
// (both blank when both are zero).
[[nodiscard]] bool BuildPrintW3C(PayerId payer, const QString &yearCorrected, const QString &state);

// The payer's 1096 of the method and return type (a form code with a
// 1096; any other code, or an empty one, takes every type), each the row
// the 1096 screen's view of the method shows (MOD1096::Load1096Type: the
// stored row, or where none is stored the row the method's returns make,
// which nothing stores here), summed over both methods with All.
[[nodiscard]] bool BuildPrint1096(PayerId payer, Filing method, const QString &formCode);

}  // namespace print

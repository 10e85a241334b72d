#pragma once
// The print set of a 1096 that covers part of a payer's returns: the
// returns of chosen payees (of the filing method) or the payer's corrected
// returns, copied whole into their type's print table, and the 1096 row of
// exactly those returns in TempPrint1096. W-2 and W-2c returns go with the
// W-3, never here.
#include <QString>
#include <vector>

#include "data/keys.h"
#include "print/printbuild.h"
#include "print/transmittals.h"

namespace print {

// Empties the print tables of the 24 types a 1096 transmits.
[[nodiscard]] bool ClearPrintSet();

// Adds the payer's returns of the type named by the keys: those of the
// filing method's EFILE value (every one with All), or only corrected
// ones. A key that names no such return adds nothing.
enum class SetKind { ByMethod, Corrected };
[[nodiscard]] bool GatherReturns(const QString &formCode, PayerId payer, const std::vector<ReturnKey> &keys, SetKind kind,
                                 Filing method = Filing::All);
// Adds every corrected return of the payer of the type.
[[nodiscard]] bool GatherCorrectedByPayer(const QString &formCode, PayerId payer);

// TempPrint1096 emptied and given the payer's 1096 row of the gathered
// returns of the type: count, federal tax and total amount of the returns
// that are not void, the payer's name lines and city line as the returns
// carry them, address, contact, phone and TINs from the payer record, fax
// and e-mail from the payer's stored 1096 of the type when it has one (else
// as the 1096 screen's view shows them where none is stored), and
// with corrected the stored 1096's final-return mark. No row when nothing
// counts.
[[nodiscard]] bool BuildPrintSet1096(const QString &formCode, PayerId payer, bool corrected);

}  // namespace print

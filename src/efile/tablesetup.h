#pragma once
// Brings the e-file record tables into their starting state each time the
// e-file screen opens: the per-run tables are dropped and made afresh, the
// others are made when missing and keep their rows, the state codes are
// written anew and the submitter and transmitter rows are rebuilt from the
// settings. EfileLog, EfileAccount and EfileUpload are never dropped.
#include <QStringList>

#include "data/result.h"

namespace efile {

// The tables each opening drops: SSA_RW, SSA_RE and the payee pairs of
// the 1099 forms (the 1098 and 1098-T pairs are kept), twins included.
const QStringList &DroppedAtOpening();
// The IRS payee pair of a form code ("1099MISC" -> IRS_1099MISC and its
// twin); empty for a code without one.
QStringList PayeeTables(const QString &formCode);

// The three steps of the set-up, in their order. Each runs in one
// transaction; a failure is logged and thrown as sql::Error (the last two)
// or leaves nothing half-done (the first).
void DropEfileTables();
void CreateIRSEfileTables();
void CreateSSAEfileTables();

// All three steps in one transaction. A failure changes nothing and is
// answered with the message to show; a setting too long for its field is
// refused with a message naming it.
result::Result SetUpEfileTables();

// Makes the payee pair of a form when it is missing (the form choice of
// the e-file screen); an existing pair keeps its rows. Both or neither:
// false when the file refused them.
[[nodiscard]] bool CreatePayeeTables(const QString &formCode);

}  // namespace efile

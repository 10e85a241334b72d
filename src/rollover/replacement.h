#pragma once
// A recipient of this year replaced by last year's names and address (the
// roll-over's "Replace with last year's"): last year's file often holds
// less than this year's data (no state or ZIP, no city), and a box last
// year left empty is no reason to empty this year's.
#include <QString>

#include "payees/payeerecord.h"

namespace rollover {

// This year's recipient with each name and address box that last year's
// holds a value in taken from last year's; the others stay. Last year's
// address in the states (a state or ZIP, no country) takes the recipient
// back to the states.
payees::PayeeRecord WithLastYears(const payees::PayeeRecord &here, const payees::PayeeRecord &last);

// Why `replaced` must not take the place of `here`, in words naming the
// boxes: it empties a box this year's holds, or the recipient screen's
// address check or the IRS e-file's payee record refuses what this year's
// passes. Empty when it may.
QString ReplacementRefused(const payees::PayeeRecord &here, const payees::PayeeRecord &replaced);

}  // namespace rollover

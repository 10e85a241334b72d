#pragma once
// The W-3c totals of a payer and year corrected, made from the payer's W-2c
// forms: the forms counted (completed, YEAR 'X', and not void) are summed
// into the W-3c's amount boxes through the work table TempW3C, and the
// payer's W3C row of the year is written from it (made when it is missing,
// its summed boxes renewed when it is there), or removed when no form is
// counted. The employer lines are the first counted form's; the contact
// lines and the kind-of-payer and kind-of-employer marks are the payer's.
// Only TempW3C and this payer's row of the year change.
#include <QString>
#include <QStringList>

#include "data/dbbatch.h"
#include "data/keys.h"

namespace totals {

// The columns a build writes into a W3C row; the others are the user's.
QStringList BuiltColumnsW3C();
// Runs in the caller's batch; false once anything in it has failed (the
// caller's transaction then keeps nothing, W3C included).
bool BuildW3C(DBBatch &batch, PayerId companyId, const QString &year);
// The same totals into TempW3C alone, for a screen to show a year whose
// row the file lacks: W3C is left as it is.
bool ShowW3C(DBBatch &batch, PayerId companyId, const QString &year);

}  // namespace totals

#pragma once

#include <QString>

#include "data/keys.h"

namespace shell {

// Connects the Tax Forms commands to the selection window and the entry
// screens that exist (forms::RegisterEntryScreen).
void InstallFormWindows();

// Opens the screen of a form code and the selection window at its left.
void OpenWithSelection(const QString &formCode);

// Opens the screen of a return type on the payer's return of that key, as
// the Tax Forms menu opens the type (the W-3: the payer's W-3, as its
// command does), keeping the e-file problems list open: the road that list
// mends a return's problem by.
void OpenReturnToMend(PayerId payer, const QString &payerName, const QString &formCode, const ReturnKey &key);

}  // namespace shell

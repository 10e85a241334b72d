#pragma once
// What a transmittal's screen shows of a payer once he is chosen, built in
// the work tables its figures need (no stored row is written) and read with
// nothing shown: the W-3's employees, totals over all his W-2s and boxes c
// and 16 to 19; the 1096's view of the type it totals; the W-3c's years (the rows its
// W-2cs call for built first where the file lacks them). One build of each transmittal: the
// command that opens one builds it before the screen shown is left, the
// screen's own payer box before the payer is put in work, and the screen
// shows what was built (a build made ahead is taken once, by the screen
// that sets itself up for that transmittal and payer next).
#include <QString>
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/statelines.h"

namespace totals {

struct W3Built {
  QStringList employees;  // the selection window's list beside the W-3
  modW3::Shown shown = modW3::Shown::NoPayer;
  StateFigures figures;  // boxes c and 16 to 19 over every counted W-2
};

struct Built {
  QString code;    // "W3", "W3C" or "1096"
  PayerId payer = 0;
  QString summed;  // the type the 1096 totals (empty: none chosen)
  W3Built w3;
  MOD1096::View view1096 = MOD1096::View::NoPayer;
  QStringList w3cYears;
};

// The one build of the transmittal (code) of the payer; nothing when the
// file refused a step (what the step wrote is undone; the caller tells the
// user). A payer key of 0, or a 1096 with no type chosen, builds nothing.
std::optional<Built> BuildTransmittal(const QString &code, PayerId payer, const QString &summed = {});

// A build made ahead of a switch, kept for the screen that shows it; taken
// once, where it is of that transmittal, payer and type (nothing else).
void KeepAhead(Built built);
std::optional<Built> TakeAhead(const QString &code, PayerId payer, const QString &summed = {});
// Drops a build made ahead that no screen took.
void DropAhead();

}  // namespace totals

#pragma once
// The Tax Forms menu's transmittal commands: 1096, W-3 and W-3c, run once
// the work on screen was left. Each puts in the work context the transmittal,
// the payer in work (whatever return type was in work) and, for the 1096,
// the type in work where its paper form totals it, and opens the selection
// window again beside its screen; the window opens on that payer. The
// command sets the screen up for him and, when the screen then shows his
// figures, has the context offer the window's Save.
#include <QString>
#include <functional>
#include <map>

#include "data/keys.h"

namespace shell {

void Run1096Command();
void RunW3Command();
// The W-3 command on a payer chosen by another window (the e-file problems
// list): the selection window opens on him.
void RunW3CommandFor(PayerId payer, const QString &payerText);
void RunW3CCommand();

// The payer a transmittal (code "1096", "W3" or "W3C") opened over the
// form left (FormLeft) takes over from the work: the payer in work.
PayerId TransmittalPayer(const QString &code, const QString &formLeft, PayerId inWork);
// The transmittal's one build for the payer (totals/transmittalbuild.h; 0:
// nothing to build), made before the screen shown is left and kept for
// the screen, which shows it as it sets itself up for him. False when the
// file refused it: the user was told what failed, in one message, and
// nothing shown has changed.
[[nodiscard]] bool BuildTransmittalAhead(const QString &code, PayerId payer, const QString &formLeft);

// Adds the three commands to a menu-command table keyed by control name.
void RegisterTransmittalCommands(std::map<QString, std::function<void()>> &commands);

}  // namespace shell

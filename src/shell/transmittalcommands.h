#pragma once
// The Tax Forms menu's transmittal commands: 1096, W-3 and W-3c. Each
// closes the working windows and opens the selection window again beside
// its screen, on the payer of the return type that was in work when the
// transmittal totals that type (the 1096 a type it totals, the W-3 the
// W-2, the W-3c the W-2c), and sets the screen up for him.
#include <QString>
#include <functional>
#include <map>

namespace shell {

void Run1096Command();
void RunW3Command();
void RunW3CCommand();

// Adds the three commands to a menu-command table keyed by control name.
void RegisterTransmittalCommands(std::map<QString, std::function<void()>> &commands);

}  // namespace shell

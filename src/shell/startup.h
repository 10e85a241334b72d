#pragma once
// The program's start: the update client runs to its end, then the main
// window loads and shows.
#include <QString>

namespace Globals {

// The update client beside the program, started at every start.
inline const QString kUpdateClient = QStringLiteral("VT2014UpdateClient.exe");
// How long the start waits for it; a client still running then is left to
// finish on its own.
inline constexpr int kUpdateClientWaitMs = 5 * 60 * 1000;

// Starts the update client from the program folder and waits until that
// child has ended (or the time limit passed); a missing client is no error.
void WaitForUpdateClient(int limitMs = kUpdateClientWaitMs);

// Runs the program; the exit code of its event loop.
int Main();

}  // namespace Globals

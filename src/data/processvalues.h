#pragma once
// The wait that lets the windows go on answering; the shared values are in
// data/globals.h.
#include "data/globals.h"

namespace Globals {

// Waits at least ms milliseconds while the windows go on answering.
void Pause(int ms);

}  // namespace Globals

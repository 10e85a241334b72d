/*
 * Hands the wait straight to platform::pause and keeps no state.
 */
#include "data/processvalues.h"

#include "platform/process.h"

namespace Globals {

void Pause(int ms) { platform::pause(ms); }

}  // namespace Globals

#pragma once
// The program's Qt dialogs for the prompts of platform/prompt.h.
#include "platform/prompt.h"

namespace prompt {

// Makes the Qt dialogs the default handler: called once at start-up, after
// the QApplication is made.
void installDialogs();

}  // namespace prompt

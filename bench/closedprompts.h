#pragma once
// Answers every prompt as if its window had been closed, so that a run
// never waits for a person.
#include "platform/prompt.h"

class ClosedPrompts : public prompt::Handler {
 public:
  prompt::Reply ask(const prompt::Request &) override { return prompt::Reply{prompt::Cancel, false, {}}; }
};

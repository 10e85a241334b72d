#pragma once
// The window of a long piece of work (platform/steps.h): its caption, a
// busy bar and the step it is at. It comes up only once the work has run
// for showAfterMs, so a quick one does not flash, and goes with the work.
// The work runs on the window's own thread, each step told painting it,
// but for what it hands to a thread of its own (Shown::waitFor): the
// window's event loop runs while that waits.
namespace steps {

// Installs the window as the shower of steps (once, at start-up).
void installStepDialog(int showAfterMs = 1000);

}  // namespace steps

#pragma once
// A modal window run to its end. QDialog::exec() shows the window and then
// waits in its own loop for the window to end; a window that ends while it
// is being shown (its showEvent finds nothing to do, says so and closes)
// is hidden before that loop runs, and exec() then waits for ever on a
// window no one sees, every other window blocked. RunModal shows the
// window modally first and waits only for a window still open: one that
// ended as it opened answers at once, with its result.
//
// Every modal window of the program is run through it (the platform's own
// prompts, Qt's standard boxes, aside): tests/layers/modalwindows_test.cpp
// fails naming a source that calls exec() on a window itself.
class QDialog;

namespace platform {

int RunModal(QDialog &dialog);

}  // namespace platform

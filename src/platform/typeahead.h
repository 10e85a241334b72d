#pragma once
// Keys typed while a modal dialog opens. The window system hands the
// keyboard to a new window only once it is mapped and focused; until then
// what the user types goes on to the window he typed into, and Qt drops
// every key meant for a window that a modal dialog blocks. A dialog that
// the user opens by typing and goes on typing into would lose the keys
// typed while it was built and shown.
//
// ExecTakingTypedKeys runs the dialog modally as QDialog::exec() does, and
// while it opens holds the keys meant for the other windows of the program;
// once the dialog has the keyboard they go to it, ahead of any typed after
// them, in the order typed. Where the window system gives no such gap (or
// the program runs without one, offscreen) nothing is held.
class QDialog;

namespace platform {

int ExecTakingTypedKeys(QDialog &dialog);

}  // namespace platform

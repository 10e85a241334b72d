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

// A question that comes up while the user types (a box left with Tab asks
// about what was typed) must not be answered by the keys that follow: the
// user has not read it. ExecLeavingTypedKeys runs the question modally and
// gives it none of the keys of the typing under way as it opens (each typed
// within a moment of the one before): under X they go, once it is answered,
// to the window they were typed at, in the order typed and ahead of any
// typed after. A key typed after a pause answers the question as a click
// does (Enter its default button, Escape its escape button): it has been read.
int ExecLeavingTypedKeys(QDialog &question);
// Starts noting the time of each key typed, which tells a question whether
// typing was under way as it came (the program calls it at start-up).
void WatchTypedKeys();

}  // namespace platform

#pragma once
// A click on a button that takes the focus from a box whose leaving shows a
// message: the message box is shown while the mouse button is down, takes
// its release, and the click is lost (a Save click saved nothing). Once the
// message is answered, the click goes on when the focus stayed on the
// button; a box that refused its text and took the focus back stops it.
class QApplication;

namespace clickthrough {

// Watches the application's focus changes and presses; called once, after
// the QApplication is made (the prompts' dialogs install it).
void install();

}  // namespace clickthrough

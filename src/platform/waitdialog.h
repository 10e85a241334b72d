#pragma once
// The window shown while a web request runs: the caption, a bar (busy, or
// the share of the body sent once the request tells it), a line of what
// was sent, and Cancel, which ends the request (Escape and the close box
// too). It stays up, waiting on the answer, after the whole body left.
namespace web {

// Installs the dialog as the web requests' waiter (once, at start-up).
void installWaitDialog();

}  // namespace web
